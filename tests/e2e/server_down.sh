#!/usr/bin/env bash
# With the game server down the login times out; the loading screen shows the network message,
# logs in again, and still opens the battle screen. Usage: server_down.sh BUILD_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "$0")" && pwd) exec python3 - "$1" <<'PY'
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from zorvek_e2e import check, closed_port, main, run_game

# The command time-out is 5000 ms: 300 frames of 1/60 s.
TIME_OUT_FRAMES = 300


def test(build, work):
    server = f"http://127.0.0.1:{closed_port()}/"
    trace = run_game(build, work, "down", ["wait 700"], args=["--server", server])
    logins = [line["frame"] for line in trace.of("http") if line["url"] == server + "playerLogin.action"]
    dialogs = [line["frame"] for line in trace.forms_opened("MsgDialog.json")]
    # One retry: the second time-out comes after the loading screen has closed and stopped listening.
    check(len(logins) == 2, f"login requests at frames {logins}")
    check(len(dialogs) == 1, f"message dialogs at frames {dialogs}")
    check(logins[1] - logins[0] >= TIME_OUT_FRAMES, f"the login was retried after {logins[1] - logins[0]} frames")
    check(abs(dialogs[0] - logins[1]) <= 1, f"the message (frame {dialogs[0]}) and the retry (frame {logins[1]})")
    check(not trace.analytics("400105"), "a login was reported as successful")

    # The bar waited at 60 for the first reply and then went on to the battle screen.
    finished = trace.analytics("400103")
    check(len(finished) == 1 and finished[0]["frame"] >= logins[1], f"loading end: {finished}")
    check(trace.forms_opened("BattleLayer.json"), "the battle screen did not open")
    check(trace.analytics("201001", "1"), "level 1 did not start")


main("server_down", test)
PY
