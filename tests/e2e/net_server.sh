#!/usr/bin/env bash
# The game's server connection end to end: without --server the reference server runs inside the
# game on a loopback port, storing beside the player's data; with --server it does not.
# Usage: net_server.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "net_server: $*" >&2
    exit 1
}

# Runs 20 headless frames with the given extra flags; the trace goes to $work/$name.jsonl.
run() {
    local name=$1
    shift
    "$build/zorvek" --headless --unpaced --frames 20 --trace "$work/$name.jsonl" --data-dir "$work/data-$name" \
        "$@" 2>"$work/$name.err" || fail "$name run exited $?: $(cat "$work/$name.err")"
}

# The address of the built-in server as logged by the game; empty when it did not start.
built_in_address() {
    jq -r 'select(.kind == "log" and (.text | startswith("Built-in game server at "))) | .text[24:]' "$1"
}

run built-in
address=$(built_in_address "$work/built-in.jsonl")
[[ $address =~ ^http://127\.0\.0\.1:[0-9]+/$ ]] || fail "built-in server address was '$address'"
[[ -s "$work/data-built-in/zorvek-server.db" ]] || fail "no server store in the player's data directory"
# Every command of the run went to it.
if jq -s -e --arg base "$address" 'any(.[]; .kind == "http" and (.url | startswith($base) | not))' \
    "$work/built-in.jsonl" >/dev/null; then
    fail "a request did not go to the built-in server"
fi

run given --server "http://127.0.0.1:1/"
[[ -z $(built_in_address "$work/given.jsonl") ]] || fail "the built-in server started although --server was given"
[[ ! -e "$work/data-given/zorvek-server.db" ]] || fail "a server store was made although --server was given"
