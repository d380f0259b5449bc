#!/usr/bin/env bash
# Installs what the build needs, builds, and runs every test: the test binaries (each also shuffled
# with three seeds and repeated) and the end-to-end scripts in an optimised build, with the Android
# source checks; the test binaries and scripts again under AddressSanitizer and
# UndefinedBehaviorSanitizer, both under a virtual display so that the window tests run; then each
# fuzz target for a few seconds. The game server's suite runs on both of its stores, SQLite and
# PostgreSQL. Ends with a summary that names whatever was skipped.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)

# One throw-away PostgreSQL cluster serves both builds' server suites (ctest's gameserver_postgres)
# and is stopped at the end. The tests kill server processes, never the machine: no fsync needed.
postgres=$(mktemp -d)
trap '"$root/scripts/postgres_cluster.sh" stop "$postgres"; rm -rf "$postgres"' EXIT
if ! ZORVEK_TEST_POSTGRES=$(ZORVEK_POSTGRES_SETTINGS="-c fsync=off" \
  "$root/scripts/postgres_cluster.sh" start "$postgres"); then
  echo "test.sh: the game server's tests need PostgreSQL 15, which could not start (see above)" >&2
  exit 1
fi
export ZORVEK_TEST_POSTGRES

# ctest in a build tree under Xvfb; its output is kept for the summary.
run_ctest() {
    local tree=$1
    shift
    (cd "$root/$tree" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs" "$@") |
        tee "$root/$tree/ctest.log"
}

"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release
run_ctest build
# The Android app's Java sources and the game's JNI code, with the JDK (no Android SDK here).
"$root/android/check-sources.sh" "$root/build"

# Line tables are enough for the sanitizers' reports and keep the unoptimised build quick. The
# shuffled and repeated runs are the optimised build's: they look for order, not memory, faults.
"$root/scripts/build.sh" build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DZORVEK_SANITIZE=ON -DZORVEK_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest build-asan --label-exclude order

"$root/scripts/fuzz.sh" 5

echo
echo "== Summary"
for tree in build build-asan; do
    log="$root/$tree/ctest.log"
    echo "$tree: $(grep -E '^[0-9]+% tests passed' "$log")"
    skipped=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$log" | paste -sd ' ' -)
    echo "  skipped: ${skipped:-none}"
done
echo "fuzz targets, 5 s each:"
cat "$root/build-fuzz/summary.txt"
