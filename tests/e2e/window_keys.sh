#!/usr/bin/env bash
# The window tests that play the game with keys and a game controller, under Xvfb (the window test
# binary skips them without a display). Skipped without Xvfb or without the window backend.
# Usage: window_keys.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
if ! command -v xvfb-run >/dev/null; then
    echo "window_keys: skipped (no xvfb-run)"
    exit 0
fi
if ! grep -q '^ZORVEK_WINDOW:BOOL=ON' "$build/CMakeCache.txt"; then
    echo "window_keys: skipped (built without the window backend)"
    exit 0
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/sdl2_tests" --gtest_filter='WindowKeys.*'
