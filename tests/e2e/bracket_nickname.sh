#!/usr/bin/env bash
# A nickname with "]" through the real server and back: the game writes every "]" of its envelope
# as "#[", the standalone server turns it back, keeps the name and answers the login with it
# unchanged, and the game saves it so. Usage: bracket_nickname.sh BUILD_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "$0")" && pwd) exec python3 - "$1" <<'PY'
import json, os, sqlite3, sys, urllib.parse
sys.path.insert(0, os.environ["E2E_DIR"])
from zorvek_e2e import GameServer, check, main, run_game

NAME = "小]明[x]"


def set_nickname(data_dir, name):
    """Puts the name into the saved player record, as a WeChat binding would."""
    with sqlite3.connect(data_dir / "store.db") as store:
        (text,) = store.execute("SELECT value FROM kv WHERE key = 'UserData'").fetchone()
        record = json.loads(text)
        record["mNickName"] = name
        store.execute("UPDATE kv SET value = ? WHERE key = 'UserData'",
                      (json.dumps(record, ensure_ascii=False, separators=(",", ":")),))


def test(build, work):
    data = work / "player"
    with GameServer(build, work, "server") as server:
        first = run_game(build, work, "first", ["wait 140"], data_dir=data, args=["--server", server.url])
        check(first.stored_records() and first.stored_records()[-1][1]["mPlayerId"], "the first start did not log in")
        set_nickname(data, NAME)
        again = run_game(build, work, "again", ["wait 140"], data_dir=data, args=["--server", server.url])

    sent = again.logins()
    check(len(sent) == 1 and sent[0]["mNickName"] == NAME.replace("]", "#["), f"the login sent {sent}")
    bodies = [urllib.parse.unquote(line["body"]) for line in again.requests("playerLogin")]
    check(len(bodies) == 1 and '"mNickName":"小#[明[x#["' in bodies[0] and "]" not in bodies[0],
          f"the posted login body was {bodies}")
    replies = again.replies("playerLogin")
    check(len(replies) == 1 and replies[0]["mNickName"] == NAME, f"the server answered {replies}")
    check(again.stored_records()[-1][1]["mNickName"] == NAME, f"saved {again.stored_records()[-1][1]}")


main("bracket_nickname", test)
PY
