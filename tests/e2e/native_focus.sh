#!/usr/bin/env bash
# Losing the window's focus and getting it back is the app's return to the foreground: the desktop
# stand-in of the native service sends EnterForeground and the game shows the interstitial "3002",
# which stays until it is closed. Focus gained without a loss is no return. Usage: native_focus.sh BUILD_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "$0")" && pwd) exec python3 - "$1" <<'PY'
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from zorvek_e2e import BOARD_READY_FRAME, NATIVE_ANSWER_FRAMES, check, main, run_game

INTERSTITIAL = [3, "3002", 0, 0]


def test(build, work):
    trace = run_game(build, work, "focus",
                     [f"wait {BOARD_READY_FRAME}", "focus gained", "wait 5", "focus lost", "wait 5", "focus gained",
                      f"wait {3 * NATIVE_ANSWER_FRAMES}", "click NativeService/Interstitial/CloseButton", "wait 5"],
                     args=["--ads", "watch"])
    check(len(trace.delivered("EnterForeground")) == 1, f"returns {trace.delivered('EnterForeground')}")
    check(len(trace.of("native", call="ShowAd", args=INTERSTITIAL)) == 1, "no single interstitial on the return")
    answers = [text for text in trace.delivered("OnVideoAdReward") if text.endswith("#3002")]
    check(answers == ["3#8#3002", "3#1#3002"], f"interstitial answers {answers}")
    shown, closed = (trace.of("native", call="OnVideoAdReward", args=[text])[0]["frame"] for text in answers)
    check(closed - shown > 2 * NATIVE_ANSWER_FRAMES, f"the interstitial went by itself after {closed - shown} frames")


main("native_focus", test)
PY
