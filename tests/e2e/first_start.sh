#!/usr/bin/env bash
# A first start: loading, login to the built-in server and the battle screen at level 1, with the
# loading events and the game start's daily reset; then a native message from the phone. Usage: first_start.sh BUILD_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "$0")" && pwd) exec python3 - "$1" <<'PY'
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from zorvek_e2e import check, main, run_game


def test(build, work):
    trace = run_game(build, work, "first", ["wait 140", "native EnterForeground resumed", "wait 40"])
    started, finished = trace.analytics("400106"), trace.analytics("400103")
    check(len(started) == 1 and len(finished) == 1, f"loading events: {started} {finished}")
    check(finished[0]["frame"] - started[0]["frame"] == 99,
          f"the bar stopped on the way: 400106 at {started[0]['frame']}, 400103 at {finished[0]['frame']}")
    check(trace.of("native", call="HideLogo"), "the launch logo was not hidden")
    check(trace.analytics("400105"), "no successful login (400105)")
    logins = trace.logins()
    check(len(logins) == 1 and logins[0]["mPlayerId"] == "", f"logins: {logins}")
    check(trace.logged("[Zorvek] 重置数据"), "the first start did not set the starting values")

    battle = trace.forms_opened("BattleLayer.json")
    check(len(battle) == 1, f"battle screen opened {len(battle)} times")
    check(trace.analytics("201001", "1"), "level 1 was not loaded")
    boards = trace.boards()
    check(boards and boards[0]["level"] == 1 and len(boards[0]["types"]) == 10 and
          all(len(column) == 10 and min(column) >= 0 for column in boards[0]["types"]),
          "no full 10 x 10 board at level 1")

    # "StartGame" came after 400103: the new day's lists are emptied and the day is marked.
    after = [values for frame, values in trace.dictionary_saves() if frame >= finished[0]["frame"]]
    check(after and after[-1].get("PowerEntryData") == "" and after[-1].get("TaskKnob") == "" and
          after[-1].get("DayTime"), f"no daily reset at the game start: {after[-1:] }")
    check(after[-1].get("DataVersion") == "2", "the data-version mark was not moved on")
    record = trace.stored_records()[-1][1]
    check(record["mPlayerId"].startswith("P") and record["mLevel"] == 1, f"saved record: {record}")
    # Back in front: the native side's message brings the interstitial, which the headless stand-in
    # of the native service shows and closes after its short delay.
    check(trace.of("native", call="ShowAd", args=[3, "3002", 0, 0]), "no interstitial on EnterForeground")
    check(trace.logged("[Zorvek] OnVideoAdReward:3#8#3002") and trace.logged("[Zorvek] OnVideoAdReward:3#1#3002"),
          "the interstitial was not shown and closed")
    errors = [line["text"] for line in trace.of("log", level="error")]
    check(not errors, f"errors were logged: {errors}")


main("first_start", test)
PY
