#!/usr/bin/env bash
# A board that ends below its level's target restarts the same level and reports 201002. The
# starting values of a copied asset folder put a new player at level 30, whose target no single
# board reaches. Usage: failed_board.sh BUILD_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "$0")" && pwd) SOURCE_ASSETS=$(cd "$(dirname "$0")/../../assets" && pwd) \
    exec python3 - "$1" <<'PY'
import os, re, shutil, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from zorvek_e2e import BOARD_READY_FRAME, Board, check, main, play_plan, play_taps, run_game

SEED = 11
LEVEL = 30


def test(build, work):
    assets = work / "assets"
    shutil.copytree(os.environ["SOURCE_ASSETS"], assets)
    table = assets / "GameMain/GMResources/DataTables/Txt/DictionaryInfo.txt"
    text, count = re.subn(r"(\tLevel\t)1\n", rf"\g<1>{LEVEL}\n", table.read_text())
    check(count == 1, "the starting level row was not found")
    table.write_text(text)
    args = ["--assets", str(assets), "--load-type", "0"]

    probe = run_game(build, work, "probe", [f"wait {BOARD_READY_FRAME}"], seed=SEED, args=args)
    check(probe.boards() and probe.boards()[0]["level"] == LEVEL, "the player did not start at level 30")
    plan = play_plan(Board(probe.boards()[0]["types"]))

    trace = play_taps(build, work, "play", plan, [f"wait {BOARD_READY_FRAME}"], ["wait 400"], seed=SEED, args=args)
    failed = trace.analytics("201002", str(LEVEL))
    check(len(failed) == 1, f"201002 for level {LEVEL}: {failed}")
    check(not trace.analytics("201003"), "the board was reported as passed")
    check(not trace.forms_opened("PassLevelLayer.json"), "the pass-level pop-up opened")
    loads = trace.analytics("201001", str(LEVEL))
    check(len(loads) == 2 and loads[1]["frame"] >= failed[0]["frame"],
          f"level {LEVEL} was not loaded again after the failure: {loads}")
    restarted = [board for board in trace.boards() if board["frame"] >= failed[0]["frame"]]
    check(restarted and all(board["level"] == LEVEL for board in restarted), "no new board of the same level")
    fresh = Board(restarted[0]["types"])
    check(all(min(column) >= 0 for column in fresh.columns) and fresh.groups(),
          "the restarted board is not a full board with moves")
    check(trace.stored_records()[-1][1]["mLevel"] == LEVEL, "the saved level changed")


main("failed_board", test)
PY
