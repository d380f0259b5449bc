#!/usr/bin/env bash
# The saved player record across starts: a restart keeps it and logs in as the same player; a
# start with a higher data version drops it once and starts from the starting values.
# Usage: record_restart.sh BUILD_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "$0")" && pwd) exec python3 - "$1" <<'PY'
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from zorvek_e2e import BOARD_READY_FRAME, Board, check, main, play_plan, play_taps, run_game

SEED = 3
RESET = "[Zorvek] 重置数据"


def data_version(trace):
    return trace.dictionary_saves()[-1][1].get("DataVersion")


def test(build, work):
    probe = run_game(build, work, "probe", [f"wait {BOARD_READY_FRAME}"], seed=SEED)
    taps = play_plan(Board(probe.boards()[0]["types"]))[:3]
    data = work / "player"

    first = play_taps(build, work, "first", taps, [f"wait {BOARD_READY_FRAME}"], seed=SEED, data_dir=data)
    check(first.logged(RESET) and data_version(first) == "2", "the first start did not reset the record")
    saved = first.stored_records()[-1][1]
    check(saved["mPlayerId"] and saved["mScore"] == sum(5 * n * n for _, _, n, _ in taps) and
          saved["mGuideStep"] == 1, f"record after three taps: {saved}")

    again = run_game(build, work, "again", ["wait 140"], seed=SEED, data_dir=data)
    check(not again.logged(RESET), "a restart reset the record")
    check(again.logins() == [saved], f"the restart logged in with {again.logins()}, not the saved {saved}")
    check(again.stored_records()[-1][1]["mPlayerId"] == saved["mPlayerId"], "the server saw another player")
    check(data_version(again) == "2", "the data-version mark moved on a restart")

    newer = run_game(build, work, "newer", ["wait 140"], seed=SEED, data_dir=data, args=["--data-version", "2"])
    check(newer.logged(RESET) and data_version(newer) == "3", "a higher data version did not reset the record")
    sent = newer.logins()
    check(len(sent) == 1 and sent[0]["mPlayerId"] == "" and sent[0]["mScore"] == 0,
          f"after the reset the login sent {sent}")
    record = newer.stored_records()[-1][1]
    # The server knows the device again; the starting values replace what its reply brought.
    check(record["mPlayerId"] and record["mScore"] == 0 and record["mLevel"] == 1 and record["mGuideStep"] == 0,
          f"record after the reset: {record}")


main("record_restart", test)
PY
