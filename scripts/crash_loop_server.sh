#!/usr/bin/env bash
# Kills zorvek-server with kill -9 at random moments while clients write, ROUNDS times (default 20),
# and checks after each kill that every write the server acknowledged is in the store and that
# `zorvek-server audit` is clean: scripts/crash_loop_server.sh [ROUNDS]
# ZORVEK_SERVER names the program (default build/zorvek-server), ZORVEK_DB the store (its --db; default
# a new SQLite file). On PostgreSQL, 50 rounds on a cluster of their own:
#   scripts/postgres_cluster.sh run sh -c 'ZORVEK_DB=$ZORVEK_TEST_POSTGRES scripts/crash_loop_server.sh 50'
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
server=${ZORVEK_SERVER:-$root/build/zorvek-server}
rounds=${1:-20}
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
db=${ZORVEK_DB:-sqlite:$work/crash.db}
# Device names of this run's own, as a database may hold earlier runs' players.
run=$(basename "$work")

fail() {
  echo "crash loop: round $round: $*" >&2
  exit 1
}

# Starts the server on a free port; sets pid and port.
start_server() {
  # Emptied here, not by the background redirection: that may come after the first look, which
  # would then find the port of the server killed before.
  : > "$work/out"
  "$server" --listen 127.0.0.1:0 --db "$db" > "$work/out" 2> "$work/err" &
  pid=$!
  port=""
  for _ in $(seq 1 600); do
    port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/out" 2>/dev/null)
    [ -n "$port" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  fail "the server did not start: $(cat "$work/err")"
}

cat > "$work/client.py" <<'PY'
# write PORT ACKS NAME: logs in new players, uploads levels and asks for bonuses on 4 threads until
# the server goes, appending every acknowledged write to ACKS.
# check PORT ACKS: every acknowledged write is in the store.
import json, sys, threading, urllib.parse, urllib.request

def send(port, command, data, device, player):
    envelope = json.dumps({"command": command, "timestamp": "1", "data": data,
                           "deviceId": device, "playerId": player}, separators=(",", ":"))
    body = ("requestMsg=" + urllib.parse.quote(envelope, safe="")).encode()
    request = urllib.request.Request(f"http://127.0.0.1:{port}/{command}.action", data=body)
    with urllib.request.urlopen(request, timeout=30) as reply:
        message = json.loads(reply.read())["responseMsg"]["data"]
    if "error" in message:
        raise RuntimeError(f"{command} refused: {message}")
    return message

RECORD = {"mNickName": "", "mIconUrl": "", "mOpenId": "", "mGuideStep": 0, "mScore": 0, "mLevel": 1}
lock = threading.Lock()

def write(port, acks, name):
    try:
        for player_number in range(1000):
            device = f"{name}-{player_number}"
            player = send(port, "playerLogin", RECORD, device, "")["mPlayerId"]
            ack(acks, "player", player, device, 1)
            for level in range(2, 12):
                send(port, "uploadData", {"mType": "1", "mData": dict(RECORD, mLevel=level)}, device, player)
                ack(acks, "level", player, device, level)
                cents = send(port, "addCash", {"error": 0, "value": 3}, device, player)["mMoney"]
                ack(acks, "cents", player, device, cents)
    except Exception:
        pass  # the server was killed

def ack(acks, kind, player, device, value):
    with lock:
        acks.write(f"{kind} {player} {device} {value}\n")
        acks.flush()

def check(port, path):
    players = {}
    for line in open(path):
        kind, player, device, value = line.split()
        entry = players.setdefault(player, {"device": device, "level": 1, "cents": 0})
        if kind == "level":
            entry["level"] = max(entry["level"], int(value))
        elif kind == "cents":
            entry["cents"] += int(value)
    for player, entry in players.items():
        found = send(port, "findData", {}, entry["device"], player)
        # A write sent but not yet answered when the server died may be there too.
        if found["mLevel"] < entry["level"] or found["mMoney"] < entry["cents"]:
            sys.exit(f"player {player}: acknowledged level {entry['level']} and {entry['cents']} cents, "
                     f"stored level {found['mLevel']} and {found['mMoney']} cents")
    print(f"{len(players)} players checked")

if sys.argv[1] == "write":
    with open(sys.argv[3], "a") as acks:
        threads = [threading.Thread(target=write, args=(int(sys.argv[2]), acks, f"{sys.argv[4]}-t{t}"))
                   for t in range(4)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
else:
    check(int(sys.argv[2]), sys.argv[3])
PY

for round in $(seq 1 "$rounds"); do
  start_server
  python3 "$work/client.py" write "$port" "$work/acks" "$run-r$round" &
  writer=$!
  sleep "0.$((RANDOM % 9 + 2))"
  kill -9 "$pid" || fail "the server ended before the kill: $(cat "$work/err")"
  wait "$pid" 2>/dev/null || true
  wait "$writer" || fail "the writer failed"
  start_server
  python3 "$work/client.py" check "$port" "$work/acks" > "$work/checked" 2>&1 ||
    fail "a write was lost: $(cat "$work/checked")"
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "the server stopped with $status: $(cat "$work/err")"
  pid=""
  "$server" audit --db "$db" > "$work/audit" || fail "$(cat "$work/audit")"
  echo "round $round: $(cat "$work/checked"), $(cat "$work/audit")"
done
echo "crash loop: $rounds rounds, every acknowledged write kept, audit clean"
