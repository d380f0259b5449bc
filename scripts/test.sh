#!/usr/bin/env bash
# Installs what the build needs, builds, and runs every test: once in an optimised build (with
# the Android source checks) and once under AddressSanitizer and UndefinedBehaviorSanitizer. The game
# server's suite runs on both of its stores, SQLite and PostgreSQL.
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

"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release
(cd "$root/build" && ctest --output-on-failure -j "$jobs")
# The Android app's Java sources and the game's JNI code, with the JDK (no Android SDK here).
"$root/android/check-sources.sh" "$root/build"

# Line tables are enough for the sanitizers' reports and keep the unoptimised build quick.
"$root/scripts/build.sh" build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DZORVEK_SANITIZE=ON -DZORVEK_BENCH=OFF
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs")
