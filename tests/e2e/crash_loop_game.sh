#!/usr/bin/env bash
# A few rounds of the game's crash loop (scripts/crash_loop_game.sh runs 200): killed at random
# moments while it taps and saves, the saved record loads and has every reported save.
# Usage: crash_loop_game.sh BUILD_DIR
set -euo pipefail
exec "$(dirname "$0")/../../scripts/crash_loop_game.sh" 3 "$1"
