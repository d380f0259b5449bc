#!/usr/bin/env bash
# Installs what the build needs, builds, and runs every test: once in an optimised build (with
# the Android source checks) and once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)

"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release
(cd "$root/build" && ctest --output-on-failure -j "$jobs")
# The Android app's Java sources and the game's JNI code, with the JDK (no Android SDK here).
"$root/android/check-sources.sh" "$root/build"

# Line tables are enough for the sanitizers' reports and keep the unoptimised build quick.
"$root/scripts/build.sh" build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DZORVEK_SANITIZE=ON -DZORVEK_BENCH=OFF
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs")
