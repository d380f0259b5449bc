#!/usr/bin/env bash
# The level-passed pop-up's video through the desktop stand-in of the native service: closed before
# its end it grants nothing and the pop-up stays; failed, it shows "广告播放失败" and the pop-up stays;
# watched to its end it closes the pop-up and the bonus is granted. Usage: native_pass_level_video.sh BUILD_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "$0")" && pwd) exec python3 - "$1" <<'PY'
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from zorvek_e2e import (BOARD_READY_FRAME, NATIVE_ANSWER_FRAMES, PASS_LEVEL_FRAMES, PASS_LEVEL_PANEL, VIDEO_CLOSE,
                        check, first_board, main, play_plan, play_taps)

SEED = 5
VIDEO = [4, "1001", 0, 0]


def play_to_the_pop_up(build, work, name, after, args):
    """Plays the first board to its end on the built-in server, then `after` on the level-passed
    pop-up; the trace and the kinds of the bonuses claimed."""
    plan = play_plan(first_board(build, work, SEED))
    trace = play_taps(build, work, name, plan, [f"wait {BOARD_READY_FRAME}"],
                      [f"wait {PASS_LEVEL_FRAMES}", f"click {PASS_LEVEL_PANEL}OpenButton"] + after, seed=SEED,
                      args=args)
    return trace, [data["value"] for data in trace.sent("addCash")]


def check_video_answers(trace, expected):
    answers = [text for text in trace.delivered("OnVideoAdReward") if text.startswith("4#")]
    check(answers == expected, f"video answers {answers}, expected {expected}")


def check_pop_up_stays(trace, grants, asked):
    popup = trace.forms_opened("PassLevelLayer.json")
    check(len(popup) == 1, f"the level-passed pop-up opened {len(popup)} times")
    check(not trace.closed_while_running("PassLevelLayer.json"), "the level-passed pop-up was closed")
    late = [line for line in trace.forms_opened("BonusLayer.json") if line["frame"] >= asked]
    check(not late, f"a bonus pop-up opened after the video: {late}")
    check(1 not in grants, f"a pass-level bonus was claimed: {grants}")


def test(build, work):
    # Closed before the end of its count-down.
    trace, grants = play_to_the_pop_up(build, work, "cancel", ["wait 30", f"click {VIDEO_CLOSE}", "wait 60"],
                                       ["--ads", "watch"])
    asked = trace.frame_of_call("ShowAd", VIDEO)
    check_video_answers(trace, ["4#8#1001", "4#4#1001"])
    check_pop_up_stays(trace, grants, asked)
    check(trace.analytics("100101", "1001"), "the cancelled video was not reported")
    check(not [line for line in trace.forms_opened("MsgDialog.json") if line["frame"] >= asked],
          "a cancelled video showed a message")

    # A video that fails.
    trace, grants = play_to_the_pop_up(build, work, "fail", [f"wait {NATIVE_ANSWER_FRAMES}", "wait 10"],
                                       ["--ads", "fail"])
    asked = trace.frame_of_call("ShowAd", VIDEO)
    check_video_answers(trace, ["4#2#1001"])
    check_pop_up_stays(trace, grants, asked)
    check([line for line in trace.logged("[Zorvek] Message:广告播放失败") if line["frame"] > asked],
          "the failed video showed no \"广告播放失败\"")

    # Watched to its end: the pop-up gives way to the pass-level bonus, which the server grants.
    trace, grants = play_to_the_pop_up(build, work, "watched", ["wait 70", f"click {VIDEO_CLOSE}", "wait 60"],
                                       ["--ads", "watch", "--ad-seconds", "1"])
    asked = trace.frame_of_call("ShowAd", VIDEO)
    check_video_answers(trace, ["4#8#1001", "4#1#1001"])
    check(trace.closed_while_running("PassLevelLayer.json"), "the watched video left the pop-up open")
    check([line for line in trace.forms_opened("BonusLayer.json") if line["frame"] > asked],
          "no bonus pop-up after the watched video")
    check(1 in grants, f"no pass-level bonus was claimed: {grants}")
    check(trace.stored_records()[-1][1]["mPassLevelBonus"] == 1, "the pass-level bonus was not granted")


main("native_pass_level_video", test)
PY
