#!/usr/bin/env bash
# Play from a first start: every tap on a group adds 5 x n² to the saved score and moves the board
# as the rules say; the passed level opens the pop-up, whose skip button starts level 2. Reports the
# peak memory of the run. Usage: play_levels.sh BUILD_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "$0")" && pwd) exec python3 - "$1" <<'PY'
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from zorvek_e2e import (BOARD_READY_FRAME, PASS_LEVEL_FRAMES, PASS_LEVEL_PANEL, check, first_board, main,
                        play_plan, play_taps, sanitized)

SEED = 5
PEAK_MEMORY_MB = 150


def test(build, work):
    first = first_board(build, work, SEED)
    plan = play_plan(first)
    gains = [5 * n * n for _, _, n, _ in plan]
    check(sum(gains) >= 800, f"seed {SEED}: the planned play scores {sum(gains)}, below level 1's target")

    trace = play_taps(build, work, "play", plan, [f"wait {BOARD_READY_FRAME}"],
                      [f"wait {PASS_LEVEL_FRAMES}", f"click {PASS_LEVEL_PANEL}CloseButton", "wait 120"], seed=SEED)
    boards = trace.boards()
    check(boards[0]["types"] == first.columns, "the first board differs from the probe's")
    for i, (x, y, n, after) in enumerate(plan):
        check(i + 1 < len(boards) and boards[i + 1]["types"] == after.columns,
              f"tap {i + 1} at ({x}, {y}) of a group of {n} left another board")

    scores = [0]
    for _, record in trace.stored_records():
        if record["mScore"] != scores[-1]:
            scores.append(record["mScore"])
    expected = [0]
    for gain in gains:
        expected.append(expected[-1] + gain)
    check(scores == expected, f"saved scores {scores}, expected {expected}")

    passed = trace.analytics("201003", "1")
    popup = trace.forms_opened("PassLevelLayer.json")
    check(len(passed) == 1 and len(popup) == 1, f"level end: 201003 {passed}, pop-up {popup}")
    check(not trace.analytics("201002"), "a passed level reported a failure")
    closed = trace.of("form", op="close", asset=popup[0]["asset"])
    check(closed and closed[0]["frame"] < trace.lines[-1]["frame"], "the skip button did not close the pop-up")
    check(trace.of("native", call="ShowAd", args=[3, "3003", 0, 0]), "no interstitial after skipping")
    level2 = trace.analytics("201001", "2")
    check(level2 and level2[0]["frame"] >= closed[0]["frame"], "level 2 did not start after the pop-up")
    check(boards[-1]["level"] == 2, f"the last board is of level {boards[-1]['level']}")
    check(trace.stored_records()[-1][1]["mLevel"] == 2, "level 2 was not saved")
    check(any(line["url"].endswith("/uploadData.action") for line in trace.of("http")),
          "the passed level was not uploaded")

    peak_mb = trace.max_rss_kb / 1024
    print(f"play_levels: peak memory {peak_mb:.1f} MB over {trace.lines[-1]['frame']} frames"
          + (" (sanitizer build, not checked)" if sanitized(build) else ""))
    check(sanitized(build) or peak_mb < PEAK_MEMORY_MB,
          f"peak memory {peak_mb:.1f} MB, goal below {PEAK_MEMORY_MB} MB")


main("play_levels", test)
PY
