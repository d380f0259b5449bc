#!/usr/bin/env bash
# The money loop from a first start, on the real reference server: a red-packet block grants the
# server's amount, which the video doubles once and which survives a restart; a passed level's
# video bonus leads on to level 2; a withdrawal with a bound account is listed as pending, a
# second one that day is refused, and a balance one cent short asks nothing of the server.
# Usage: cash_flow.sh BUILD_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "$0")" && pwd) exec python3 - "$1" <<'PY'
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from zorvek_e2e import (BOARD_READY_FRAME, BONUS_CLOSE, BONUS_COUNT_DOWN_FRAMES, BONUS_PANEL, PASS_LEVEL_PANEL,
                        PAUSE_BUTTON, WITHDRAWAL_PAGES, Board, GameServer, check, close_bonus, grant_rules, main,
                        play_plan, play_taps, run_game)

SEED = 5
# The withdrawal screen's buttons.
BIND = WITHDRAWAL_PAGES + "Main/BindingRow"
WITHDRAW = WITHDRAWAL_PAGES + "Main/GetCashButton"
# Long enough for a reply and for the message pop-up (1.2 s) to go again.
SETTLE = "wait 90"


def granted(trace, command):
    return [reply["mMoney"] for reply in trace.replies(command) if "mMoney" in reply]


def money(trace):
    return trace.stored_records()[-1][1]["mMoney"]


def board_bonus_doubled(build, work, plan):
    """The first red packet of the board is doubled through the video, then the balance is kept."""
    def double_first(nth):
        if nth > 0:
            return close_bonus(nth)
        return ["wait 10", f"click {BONUS_PANEL}GetButtons/Double", "wait 10",
                f"wait {BONUS_COUNT_DOWN_FRAMES}", f"click {BONUS_CLOSE}", "wait 2"]

    data = work / "board-player"
    trace = play_taps(build, work, "board", plan, [f"wait {BOARD_READY_FRAME}"], ["wait 60"], on_bonus=double_first,
                      seed=SEED, data_dir=data)
    grants = granted(trace, "addCash")
    doubles = granted(trace, "doubleCash")
    check(grants and all(line["body"].find("%22value%22%3a3") > 0 for line in trace.requests("addCash")),
          f"no board bonus was granted: {trace.replies('addCash')}")
    check(len(doubles) == 1 and doubles[0] == grants[0], f"double of {grants[0]}: {trace.replies('doubleCash')}")
    total = sum(grants) + sum(doubles)
    check(money(trace) == total, f"saved balance {money(trace)}, granted {grants} and doubled {doubles}")

    again = run_game(build, work, "board-again", ["wait 140"], seed=SEED, data_dir=data)
    logins = again.replies("playerLogin")
    check(logins and logins[-1]["mMoney"] == total, f"the server's balance after a restart: {logins}")
    check(money(again) == total, f"saved balance after a restart: {money(again)}, expected {total}")


def pass_level_bonus(build, work, plan):
    """The passed level's video leads to the kind-1 bonus; leaving it starts level 2."""
    after = ["wait 400", f"click {PASS_LEVEL_PANEL}OpenButton", "wait 20", f"wait {BONUS_COUNT_DOWN_FRAMES}",
             f"click {BONUS_CLOSE}", "wait 120"]
    trace = play_taps(build, work, "pass", plan, [f"wait {BOARD_READY_FRAME}"], after, seed=SEED)
    kinds = [line["body"] for line in trace.requests("addCash")]
    check(any("%22value%22%3a1" in body for body in kinds), "no pass-level bonus was asked for")
    check(trace.boards()[-1]["level"] == 2, f"the last board is of level {trace.boards()[-1]['level']}")
    check(trace.analytics("201001", "2"), "level 2 did not start")
    check(trace.stored_records()[-1][1]["mPassLevelBonus"] == 1, "the pass-level bonus was not counted")


def withdrawals(build, work, plan):
    """A withdrawal of the new-player amount goes through and is listed as pending; a second one the
    same day is refused by the server. The taps end with the one that opens the first red packet,
    which the server's rules make large enough."""
    plan = plan[:1 + first_bonus_tap(build, work, plan)]
    with GameServer(build, work, "rich", grant_rules(20000)) as server:
        after = ["wait 30", f"click {PAUSE_BUTTON}", SETTLE, f"click {BIND}", SETTLE, f"click {WITHDRAW}", SETTLE,
                 f"click {WITHDRAW}", SETTLE]
        trace = play_taps(build, work, "rich", plan, [f"wait {BOARD_READY_FRAME}"],
                          after, seed=SEED, args=["--server", server.url])
        texts = [text for _, text in trace.messages()]
        check(texts == ["已发起提现", "一天只可提现一次，请明天再来"], f"messages {texts}")
        outs = trace.replies("outCash")
        check(outs[0] == {"value": 30} and outs[1] == {"error": 1}, f"outCash replies {outs}")
        logs = [reply["value"] for reply in trace.replies("getCash")]
        check(logs and len(logs[-1]) == 1 and logs[-1][0]["mMoney"] == 30 and logs[-1][0]["mType"] == 0,
              f"the log after the withdrawal: {logs}")
        check(money(trace) == 20000 - 30, f"saved balance {money(trace)}")
        status, listed = server.operator("payouts", "list")
        check(status == 0 and "\t30\t" in listed, f"pending withdrawals: {listed}")
        status, audit = server.operator("audit")
        check(status == 0, f"audit: {audit}")

    with GameServer(build, work, "short", grant_rules(29)) as server:
        after = ["wait 30", f"click {PAUSE_BUTTON}", SETTLE, f"click {BIND}", SETTLE, f"click {WITHDRAW}", SETTLE]
        trace = play_taps(build, work, "short", plan, [f"wait {BOARD_READY_FRAME}"],
                          after, seed=SEED, args=["--server", server.url])
        check([text for _, text in trace.messages()] == ["金钱不足"], f"messages {trace.messages()}")
        check(not trace.requests("outCash"), "a withdrawal was asked for one cent short")
        check(money(trace) == 29, f"saved balance {money(trace)}")


def first_bonus_tap(build, work, plan):
    """The index of the plan's tap that opens the first bonus pop-up."""
    trace = play_taps(build, work, "find", plan, [f"wait {BOARD_READY_FRAME}"], seed=SEED)
    frames = [board["frame"] for board in trace.boards()]
    opened = trace.forms_opened("BonusLayer.json")
    check(opened, f"seed {SEED}: no tap opened a bonus pop-up")
    return sum(1 for frame in frames if frame < opened[0]["frame"]) - 1


def test(build, work):
    probe = run_game(build, work, "probe", [f"wait {BOARD_READY_FRAME}"], seed=SEED)
    plan = play_plan(Board(probe.boards()[0]["types"]))
    board_bonus_doubled(build, work, plan)
    pass_level_bonus(build, work, plan)
    withdrawals(build, work, plan)


main("cash_flow", test)
PY
