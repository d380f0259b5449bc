#!/usr/bin/env bash
# The login end to end, as the loading screen makes it: "time" and "playerLogin" with serials 1
# and 2 and their exact form bodies, the player id from the built-in server, the same player on a
# second start, and against a server that is down a login that fails by the 5000 ms time-out, so
# the retries follow at that pace. Usage: net_login.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "net_login: $*" >&2
    exit 1
}

# Runs headless frames with the given data directory name and extra flags; trace in $work/$name.jsonl.
run() {
    local name=$1 data=$2 frames=$3
    shift 3
    "$build/zorvek" --headless --unpaced --frames "$frames" --trace "$work/$name.jsonl" --data-dir "$work/$data" \
        "$@" 2>"$work/$name.err" || fail "$name run exited $?: $(cat "$work/$name.err")"
}

# The form encoding of the game's requests, here for ASCII texts.
encode='def hex: [(. / 16 | floor), (. % 16)] | map("0123456789abcdef"[.:. + 1]) | join("");
        explode | map(if . <= 32 or . > 126 or ([.] | implode | inside("@&;:<>=?\"'"'"'/\\!#%+$,{}|^[]`"))
                      then "%" + hex else [.] | implode end) | join("")'
body() {
    jq -rn --arg text "requestMsg=$1" "\$text | $encode"
}
envelope() {
    local command=$1 serial=$2 data=$3 player=$4
    printf '{"command":"%s","timestamp":"%s","channelId":"","data":%s,"deviceId":"%s","playerId":"%s","version":"1.0.0"}' \
        "$command" "$serial" "$data" "$device" "$player"
}
record() {
    printf '{"mPlayerId":"%s","mNickName":"","mIconUrl":"","mGuideStep":0,"mMoney":0,"mTotalMoney":0,"mNewPlayerCash":0,"mPassLevelBonus":0,"mScore":0,"mLevel":1,"mOpenId":""}' "$1"
}
# Field $2 of the $3-th (0-based) http request of trace $1 whose url ends with $4.
request() {
    jq -s -r --arg suffix "$4" --argjson index "$3" --arg field "$2" \
        '[.[] | select(.kind == "http" and (.url | endswith($suffix)))][$index][$field] // empty' "$1"
}
player_id() {
    jq -r 'select(.kind == "log" and (.text | startswith("[Zorvek] UserData.PlayerId:"))) | .text[27:]' "$1"
}

run first player 40
device=$(cat "$work/player/device_id")
[[ $(request "$work/first.jsonl" frame 0 /time.action) == 7 ]] || fail "time was not sent at frame 7"
[[ $(request "$work/first.jsonl" body 0 /time.action) == "$(body "$(envelope time 1 '{}' '')")" ]] ||
    fail "time body was $(request "$work/first.jsonl" body 0 /time.action)"
[[ $(request "$work/first.jsonl" frame 0 /playerLogin.action) == 8 ]] || fail "the login was not sent at frame 8"
[[ $(request "$work/first.jsonl" body 0 /playerLogin.action) == "$(body "$(envelope playerLogin 2 "$(record '')" '')")" ]] ||
    fail "login body was $(request "$work/first.jsonl" body 0 /playerLogin.action)"
id=$(player_id "$work/first.jsonl")
[[ $id =~ ^P[0-9A-F]{16}$ ]] || fail "the login gave player id '$id'"

run second player 40
[[ $(request "$work/second.jsonl" body 0 /playerLogin.action) == "$(body "$(envelope playerLogin 2 "$(record "$id")" "$id")")" ]] ||
    fail "second login body was $(request "$work/second.jsonl" body 0 /playerLogin.action)"
[[ $(player_id "$work/second.jsonl") == "$id" ]] || fail "the second start logged in as '$(player_id "$work/second.jsonl")'"

# Port 1 (a privileged port no service of a desktop listens on) refuses the connection.
run down lonely 700 --server "http://127.0.0.1:1/"
jq -s -e 'any(.[]; .kind == "log" and (.text | startswith("[Zorvek] 请求失败")))' "$work/down.jsonl" >/dev/null ||
    fail "no failed request was logged"
[[ -z $(player_id "$work/down.jsonl") ]] || fail "a login succeeded against a server that is down"
sent=$(request "$work/down.jsonl" frame 0 /playerLogin.action)
again=$(request "$work/down.jsonl" frame 1 /playerLogin.action)
[[ -n $sent && -n $again ]] || fail "the failed login was not sent again"
# 5000 ms are 300 frames of 1/60 s; the failure is handled on the next tick past it and the loading
# screen sends again when it hears of it.
waited=$((again - sent))
((waited >= 300 && waited <= 304)) || fail "the login was sent again $waited frames after the first"
