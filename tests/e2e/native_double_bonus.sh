#!/usr/bin/env bash
# Doubling a board bonus through a rewarded video of the desktop stand-in of the native service:
# watched to its end, the double is claimed once and the balance rises once by the bonus again.
# Usage: native_double_bonus.sh BUILD_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "$0")" && pwd) exec python3 - "$1" <<'PY'
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from zorvek_e2e import BONUS_PANEL, VIDEO_CLOSE, board_bonus_script, check, main, run_game

SEED = 5
DOUBLE = BONUS_PANEL + "GetButtons/Double"


def test(build, work):
    # Double pressed twice: the second press lands on the video, which covers the pop-up, and counts
    # as a click on the ad; once more after the doubling, when the button is gone.
    script = board_bonus_script(build, work, SEED) + [
        "wait 30", f"click {DOUBLE}", "wait 10", f"click {DOUBLE}", "wait 60", f"click {VIDEO_CLOSE}", "wait 60",
        f"click {DOUBLE}", "wait 10"]
    trace = run_game(build, work, "double", script, seed=SEED, args=["--ads", "watch", "--ad-seconds", "1"])
    grants, doubles = trace.replies("addCash"), trace.replies("doubleCash")
    check(len(grants) == 1 and grants[0].get("mMoney", 0) > 0, f"claims {grants}")
    bonus = grants[0]["mMoney"]
    check([data["value"] for data in trace.sent("doubleCash")] == [grants[0]["mWalletId"]],
          f"doubling claims {trace.sent('doubleCash')}")
    check(len(doubles) == 1 and doubles[0]["mMoney"] == bonus, f"doubling replies {doubles}")
    check([text for text in trace.delivered("OnVideoAdReward") if text.startswith("4#")] ==
          ["4#8#1002", "4#9#1002", "4#1#1002"], f"video answers {trace.delivered('OnVideoAdReward')}")
    check(len(trace.analytics("100102", "1002")) == 1, "the watched video was not reported once")
    balances = [0]
    for _, record in trace.stored_records():
        if record["mMoney"] != balances[-1]:
            balances.append(record["mMoney"])
    check(balances == [0, bonus, 2 * bonus], f"saved balances {balances}")


main("native_double_bonus", test)
PY
