#!/usr/bin/env bash
# The settings panel behind the battle screen's gear button keeps its reduced-motion switch across a
# restart: turned on with the pointer in one run, the next run reads it back on and, played with the
# keys alone (Tab to the gear, Enter, Tab to the switch, Enter, Escape), turns it off again.
# Usage: settings_restart.sh BUILD_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "$0")" && pwd) exec python3 - "$1" <<'PY'
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from zorvek_e2e import BOARD_READY_FRAME, FORM_INSTANCES, check, main, run_game

GEAR = FORM_INSTANCES + "Main/BattleLayer(Clone)/Top/SettingButton"
MOTION_SWITCH = FORM_INSTANCES + "Second/SettingDialog(Clone)/Panel/MotionRow/Switch"
KEY = "ReducedMotionSwitch"


def switch_saves(trace):
    """The switch in every save of the dictionary store, in order."""
    return [values.get(KEY) for _, values in trace.dictionary_saves()]


def test(build, work):
    data = work / "player"
    first = run_game(build, work, "first", [f"wait {BOARD_READY_FRAME}", f"click {GEAR}", "wait 10",
                                            f"click {MOTION_SWITCH}", "wait 2"], data_dir=data)
    check(first.forms_opened("SettingDialog.json"), "the gear did not open the settings panel")
    saves = switch_saves(first)
    check(saves and saves[-1] == "1", f"the switch was not stored on: {saves}")

    keys = ["key tab", "key tab", "key enter", "wait 10"] + ["key tab"] * 4 + ["key enter", "wait 2", "key escape",
                                                                                "wait 5"]
    again = run_game(build, work, "again", [f"wait {BOARD_READY_FRAME}"] + keys, data_dir=data)
    check(again.forms_opened("SettingDialog.json"), "Tab, Tab, Enter did not open the settings panel")
    check(again.closed_while_running("SettingDialog.json"), "Escape did not close the settings panel")
    saves = switch_saves(again)
    # Read back on, the switch pressed once more stores it off (read as the default, off, it would
    # have stored it on).
    check(saves and saves[-1] == "0", f"the switch after the restart: {saves}")


main("settings_restart", test)
PY
