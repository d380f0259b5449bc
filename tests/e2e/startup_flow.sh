#!/usr/bin/env bash
# Start-up end to end: the procedure order, the launch and preload log lines in both table forms,
# and a broken data table stopping a headless run with status 3. Usage: startup_flow.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
source_assets=$(cd "$(dirname "$0")/../../assets" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "startup_flow: $*" >&2
    exit 1
}

tables=(BillingInfo DictionaryInfo EntityInfo LevelInfo PayNumInfo PropInfo SceneInfo Sound TriggerInfo UIFormInfo)

# Runs 10 headless frames with the given extra flags; the trace goes to $work/$name.jsonl.
run() {
    local name=$1
    shift
    "$build/zorvek" --headless --unpaced --frames 10 --trace "$work/$name.jsonl" --data-dir "$work/data-$name" \
        "$@" 2>"$work/$name.err"
}

# Whether the trace has a log line with this exact text.
has_log() {
    jq -s -e --arg text "$2" 'any(.[]; .kind == "log" and .text == $text)' "$1" >/dev/null
}

check_start_up() {
    local trace=$1
    local procedures
    procedures=$(jq -r 'select(.kind == "procedure") | .name' "$trace" | paste -sd ' ')
    [[ $procedures == "ProcedureLaunch ProcedureSplash ProcedureCheckVersion ProcedurePreload ProcedureMain" ]] ||
        fail "$trace: procedures were '$procedures'"
    local line
    for line in "Init language settings complete, current language is 'English'." "Init current variant complete." \
        "Init quality settings complete." "Init sound settings complete." "Init resources complete."; do
        has_log "$trace" "$line" || fail "$trace: no log line '$line'"
    done
    local table
    for table in "${tables[@]}"; do
        has_log "$trace" "Load data table '$table' OK." || fail "$trace: table $table was not loaded"
    done
    if jq -s -e 'any(.[]; .kind == "log" and .level == "error")' "$trace" >/dev/null; then
        fail "$trace: errors were logged: $(jq -c 'select(.level == "error")' "$trace")"
    fi
}

run bytes || fail "default run exited $?"
check_start_up "$work/bytes.jsonl"

run text --load-type 0 || fail "--load-type 0 run exited $?"
check_start_up "$work/text.jsonl"

# The text tables alone (the source assets, no compiled tables) are enough with --load-type 0,
# and not enough for the default binary form.
mkdir -p "$work/text-only"
cp -r "$source_assets/." "$work/text-only/"
run text-only --load-type 0 --assets "$work/text-only" || fail "text tables alone: exited $?"
check_start_up "$work/text-only.jsonl"
status=0
run text-only-bytes --assets "$work/text-only" || status=$?
[[ $status -eq 3 ]] || fail "text tables alone with the binary form: exit status $status, not 3"

# A copy of the assets with the "Sound" table broken in both forms.
broken="$work/assets"
mkdir -p "$broken"
cp -r "$source_assets/." "$broken/"
cp -r "$build/assets/GameMain/GMResources/DataTables/Bytes" "$broken/GameMain/GMResources/DataTables/"
printf '\n\t7\tbroken\n' >>"$broken/GameMain/GMResources/DataTables/Txt/Sound.txt"
printf '\x10' >>"$broken/GameMain/GMResources/DataTables/Bytes/Sound.bytes"

for load_type in 0 3; do
    status=0
    run "broken-$load_type" --assets "$broken" --load-type "$load_type" || status=$?
    [[ $status -eq 3 ]] || fail "broken table with --load-type $load_type: exit status $status, not 3"
    grep -q "Can not load data table 'Sound' from '.*' with error message" "$work/broken-$load_type.err" ||
        fail "broken table with --load-type $load_type: no message on stderr"
    procedures=$(jq -r 'select(.kind == "procedure") | .name' "$work/broken-$load_type.jsonl" | paste -sd ' ')
    [[ $procedures == *ProcedurePreload ]] || fail "broken table: procedures were '$procedures'"
done

echo "startup_flow: ok"
