#!/usr/bin/env bash
# WeChat binding on the withdrawal screen through the desktop stand-in of the native service: the
# stand-in's account is bound, the player logs in again with it and a withdrawal goes through; a
# failed login shows nothing, binds nothing and the withdrawal is refused on the device.
# Usage: native_wechat_login.sh BUILD_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "$0")" && pwd) exec python3 - "$1" <<'PY'
import json, os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from scripted_server import ScriptedServer
from zorvek_e2e import (BATTLE_PAUSE, BOARD_READY_FRAME, NATIVE_ANSWER_FRAMES, WITHDRAWAL_PAGE, check, main,
                        run_game)

# Enough for the smallest amount, 0.3 yuan for new players.
STARTING_CENTS = 100
SCRIPT = [f"wait {BOARD_READY_FRAME}", f"click {BATTLE_PAUSE}", "wait 10", f"click {WITHDRAWAL_PAGE}BindingRow",
          f"wait {NATIVE_ANSWER_FRAMES + 10}", f"click {WITHDRAWAL_PAGE}GetCashButton", "wait 20"]


def bind(build, work, name, args=()):
    """A first start, then a second one that binds and withdraws: the starting values of a first
    start replace the balance the server gave, a later start keeps it."""
    with ScriptedServer(starting_money=STARTING_CENTS) as server:
        data = work / f"{name}-data"
        run_game(build, work, f"{name}-first", [f"wait {BOARD_READY_FRAME}"], data_dir=data,
                 args=["--server", server.url])
        first_logins = len(server.commands("playerLogin"))
        trace = run_game(build, work, name, SCRIPT, data_dir=data, args=["--server", server.url] + list(args))
        return (trace, server.commands("playerLogin")[first_logins:], server.commands("outCash"),
                server.commands("uploadData"))


def test(build, work):
    trace, logins, withdrawals, uploads = bind(build, work, "bound")
    account = json.loads((work / "bound-data" / "wechat_account.json").read_text())
    check(account["openid"].startswith("o") and len(account["openid"]) == 28, f"stand-in account {account}")
    check(trace.delivered("LoginData") == [json.dumps(account, ensure_ascii=False, separators=(",", ":"))],
          f"login answers {trace.delivered('LoginData')}")
    check(trace.analytics("400102"), "the binding was not reported")
    check(len(logins) == 2 and logins[1]["mOpenId"] == account["openid"] and logins[1]["mNickName"] == "微信用户",
          f"logins {logins}")
    check(len(uploads) == 1 and uploads[0]["mData"]["mOpenId"] == "", f"the old binding was not uploaded: {uploads}")
    check(trace.stored_records()[-1][1]["mOpenId"] == account["openid"], "the binding was not saved")
    check([data["value"] for data in withdrawals] == [1], f"withdrawals {withdrawals}")
    check(trace.logged("[Zorvek] Message:已发起提现") and trace.analytics("500102", "1"),
          "the withdrawal did not go through")

    trace, logins, withdrawals, uploads = bind(build, work, "refused", ["--login", "fail"])
    asked = trace.frame_of_call("Login", [1])
    check(trace.delivered("LoginData") == [""], f"login answers {trace.delivered('LoginData')}")
    check(len(logins) == 1 and not uploads and not trace.analytics("400102"), "a failed login changed the binding")
    check(not (work / "refused-data" / "wechat_account.json").exists(), "a failed login made an account")
    check(all(record["mOpenId"] == "" for _, record in trace.stored_records()), "a failed login saved a binding")
    messages = [line["text"] for line in trace.of("log") if line["frame"] > asked and "Message:" in line["text"]]
    check(messages == ["[Zorvek] Message:未绑定"], f"messages after the failed login: {messages}")
    check(not withdrawals, f"withdrawals {withdrawals}")


main("native_wechat_login", test)
PY
