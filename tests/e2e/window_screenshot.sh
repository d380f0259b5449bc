#!/usr/bin/env bash
# The window build under Xvfb: a screenshot after loading shows the battle screen, not the loading
# screen; one after pressing the bonus pop-up's double button shows the native service's rewarded
# video over the pop-up. Skipped (exit 77) without Xvfb or without the window backend. Usage: window_screenshot.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
if ! command -v xvfb-run >/dev/null || ! command -v convert >/dev/null; then
    echo "window_screenshot: skipped (no xvfb-run or no ImageMagick)"
    exit 77
fi
if ! grep -q '^ZORVEK_WINDOW:BOOL=ON' "$build/CMakeCache.txt"; then
    echo "window_screenshot: skipped (built without the window backend)"
    exit 77
fi
E2E_DIR=$(cd "$(dirname "$0")" && pwd) exec python3 - "$build" <<'PY'
import os, subprocess, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from zorvek_e2e import BOARD_READY_FRAME, BONUS_PANEL, board_bonus_script, check, main, run_game

SEED = 5


def mean_colour(picture, crop):
    """Mean red, green and blue (0..1) of a region of the picture, as ImageMagick measures it."""
    text = subprocess.run(["convert", str(picture), "-crop", crop, "+repage", "-format",
                           "%[fx:mean.r] %[fx:mean.g] %[fx:mean.b] %[fx:standard_deviation]", "info:"],
                          check=True, capture_output=True, text=True).stdout
    return [float(value) for value in text.split()]


def test(build, work):
    picture = work / "battle.png"
    trace = run_game(build, work, "window", [f"wait {BOARD_READY_FRAME}", f"screenshot {picture}", "wait 2"],
                     window=True, args=["--window", "540x960"])
    check(picture.exists(), "no screenshot was written")
    size = subprocess.run(["identify", "-format", "%w %h", str(picture)], check=True, capture_output=True,
                          text=True).stdout.split()
    check(size == ["540", "960"], f"screenshot of {size}, not of the 540 x 960 window")
    check(trace.forms_opened("BattleLayer.json"), "the battle screen did not open")
    # The loading screen is red; the battle screen's background is blue and its board colourful.
    top_r, _, top_b, _ = mean_colour(picture, "540x120+0+0")
    check(top_b > top_r, f"the top of the screen is not the battle screen's (red {top_r:.2f}, blue {top_b:.2f})")
    *_, board_spread = mean_colour(picture, "500x500+20+350")
    check(board_spread > 0.2, f"the board area is nearly flat (deviation {board_spread:.3f})")

    # The video covers the bonus pop-up until it is closed; a person closes it in a window.
    video = work / "video.png"
    script = board_bonus_script(build, work, SEED) + ["wait 30", f"click {BONUS_PANEL}GetButtons/Double", "wait 30",
                                                       f"screenshot {video}", "wait 2"]
    trace = run_game(build, work, "video", script, seed=SEED, window=True, args=["--window", "540x960"])
    check(video.exists(), "no screenshot of the video was written")
    check(trace.forms_opened("BonusLayer.json") and not trace.closed_while_running("BonusLayer.json"),
          "the bonus pop-up was not open under the video")
    check([text for text in trace.delivered("OnVideoAdReward") if text.startswith("4#")] == ["4#8#1002"],
          "the video was not shown, or did not wait for its close button")
    # The video's picture is orange, its close button green, the rest of the screen shaded.
    red, green, blue, _ = mean_colour(video, "300x150+120+375")
    check(red > 0.8 and 0.2 < green < 0.5 and blue < 0.3, f"no video picture ({red:.2f}, {green:.2f}, {blue:.2f})")
    red, green, blue, _ = mean_colour(video, "50x30+455+40")
    check(green > red and green > blue, f"no close button ({red:.2f}, {green:.2f}, {blue:.2f})")
    shade = mean_colour(video, "540x60+0+880")
    check(max(shade[:3]) < 0.3, f"the game below the video is not shaded ({shade[:3]})")


main("window_screenshot", test)
PY
