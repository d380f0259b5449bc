#!/usr/bin/env bash
# WeChat binding on the withdrawal screen through the desktop stand-in of the native service: the
# stand-in's account is bound, the player logs in again with it and a withdrawal goes through; a
# failed login shows nothing, binds nothing and the withdrawal is refused on the device.
# Usage: native_wechat_login.sh BUILD_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "$0")" && pwd) exec python3 - "$1" <<'PY'
import json, os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from zorvek_e2e import (BONUS_CLOSE, BONUS_COUNT_DOWN_FRAMES, NATIVE_ANSWER_FRAMES, PAUSE_BUTTON, WITHDRAWAL_PAGES,
                        GameServer, board_bonus_script, check, grant_rules, main, run_game)

SEED = 5
# The first red packet pays enough for the smallest withdrawal, 0.3 yuan for new players.
BONUS_CENTS = 100
PAGE = WITHDRAWAL_PAGES + "Main/"
BIND_AND_WITHDRAW = [f"wait {BONUS_COUNT_DOWN_FRAMES}", f"click {BONUS_CLOSE}", "wait 10", f"click {PAUSE_BUTTON}",
                     "wait 30", f"click {PAGE}BindingRow", f"wait {NATIVE_ANSWER_FRAMES + 30}",
                     f"click {PAGE}GetCashButton", "wait 30"]


def bind(build, work, name, args=()):
    with GameServer(build, work, name, grant_rules(BONUS_CENTS)) as server:
        return run_game(build, work, name, board_bonus_script(build, work, SEED) + BIND_AND_WITHDRAW, seed=SEED,
                        args=["--server", server.url] + list(args))


def test(build, work):
    trace = bind(build, work, "bound")
    account = json.loads((work / "bound-data" / "wechat_account.json").read_text())
    check(account["openid"].startswith("o") and len(account["openid"]) == 28, f"stand-in account {account}")
    check(trace.delivered("LoginData") == [json.dumps(account, ensure_ascii=False, separators=(",", ":"))],
          f"login answers {trace.delivered('LoginData')}")
    check(trace.analytics("400102"), "the binding was not reported")
    logins = trace.logins()
    check(len(logins) == 2 and logins[1]["mOpenId"] == account["openid"] and logins[1]["mNickName"] == "微信用户",
          f"logins {logins}")
    asked = trace.frame_of_call("Login", [1])
    uploads = [data["mData"] for line, data in zip(trace.requests("uploadData"), trace.sent("uploadData"))
               if line["frame"] > asked]
    check(len(uploads) == 1 and uploads[0]["mOpenId"] == "", f"the old binding was not uploaded: {uploads}")
    check(trace.stored_records()[-1][1]["mOpenId"] == account["openid"], "the binding was not saved")
    check([text for _, text in trace.messages()] == ["已发起提现"], f"messages {trace.messages()}")
    check([data["value"] for data in trace.sent("outCash")] == [1] and trace.analytics("500102", "1"),
          f"withdrawals {trace.sent('outCash')}")

    trace = bind(build, work, "refused", ["--login", "fail"])
    asked = trace.frame_of_call("Login", [1])
    check(trace.delivered("LoginData") == [""], f"login answers {trace.delivered('LoginData')}")
    check(len(trace.logins()) == 1 and not trace.analytics("400102"), "a failed login logged in again")
    check(not [line for line in trace.requests("uploadData") if line["frame"] > asked], "a failed login uploaded")
    check(not (work / "refused-data" / "wechat_account.json").exists(), "a failed login made an account")
    check(all(record["mOpenId"] == "" for _, record in trace.stored_records()), "a failed login saved a binding")
    check([text for frame, text in trace.messages() if frame > asked] == ["未绑定"],
          f"messages after the failed login: {trace.messages()}")
    check(not trace.requests("outCash"), f"withdrawals {trace.sent('outCash')}")


main("native_wechat_login", test)
PY
