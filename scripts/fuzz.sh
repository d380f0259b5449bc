#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang, ASan, UBSan, libFuzzer) in build-fuzz and runs each one
# for SECONDS (default 60), as many at a time as there are cores: scripts/fuzz.sh [SECONDS]
# With FUZZ_RUNS=N in the environment a target also stops after N runs (for long runs).
# Each starts from its seeds in fuzz/corpus/<target>/ and what earlier runs found, kept in
# build-fuzz/corpus/<target>/. A crash, a leak, a broken check or an input slower than 10 s fails
# the run; its input is saved in build-fuzz/artifacts/<target>/. The table of runs is also written to
# build-fuzz/summary.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build-fuzz"

CC=clang-14 CXX=clang++-14 "$root/scripts/build.sh" build-fuzz -DZORVEK_FUZZ=ON -DZORVEK_WINDOW=OFF \
  -DZORVEK_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only"

run_target() {
    local target=$1 seconds=$2 build=$3 root=$4
    mkdir -p "$build/corpus/$target" "$build/artifacts/$target"
    if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -runs="${FUZZ_RUNS:--1}" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$target/" \
        "$build/corpus/$target" "$root/fuzz/corpus/$target" >"$build/logs/$target.log" 2>&1; then
        echo ok >"$build/logs/$target.result"
    else
        echo failed >"$build/logs/$target.result"
    fi
}
export -f run_target

rm -rf "$build/logs"
mkdir -p "$build/logs"
targets=$(cd "$root/fuzz" && ls -- *.cpp | sed 's/\.cpp$//')
printf '%s\n' $targets | xargs -P "$(nproc)" -I{} bash -c 'run_target "$@"' _ {} "$seconds" "$build" "$root"

failed=0
summary() {
    printf '%-20s %12s %10s %8s  %s\n' "$@" | tee -a "$build/summary.txt"
}
rm -f "$build/summary.txt"
summary target runs "runs/s" seconds result
for target in $targets; do
    log="$build/logs/$target.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
    result=$(cat "$build/logs/$target.result")
    if [[ $result != ok ]]; then
        failed=1
        result="FAILED (log: $log, input: $(ls -t "$build/artifacts/$target" | head -1))"
    fi
    rate="?"
    if [[ -n $runs && ${took:-0} -gt 0 ]]; then rate=$((runs / took)); fi
    summary "$target" "${runs:-?}" "$rate" "${took:-?}" "$result"
done
exit "$failed"
