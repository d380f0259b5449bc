#!/usr/bin/env bash
# A throw-away PostgreSQL 15 cluster for the game server's tests and benchmarks, in a directory of
# its own:
#   scripts/postgres_cluster.sh start DIR     initialises and starts one in DIR (empty or missing)
#                                             and prints its connection URI
#   scripts/postgres_cluster.sh stop DIR      stops it; the caller removes DIR
#   scripts/postgres_cluster.sh run CMD...    runs CMD with ZORVEK_TEST_POSTGRES set: to the cluster
#                                             it already names, else to one started for CMD alone
#                                             and stopped (and removed) after it
# As root the cluster belongs to the unprivileged user nobody, as PostgreSQL refuses to run as root.
# It listens on 127.0.0.1 and a socket in DIR only, on a free port, trusting those connections; its
# superuser and database are both "zorvek". ZORVEK_POSTGRES_SETTINGS adds server options (the tests
# give "-c fsync=off": they kill server processes, never the machine).
set -euo pipefail
bin=/usr/lib/postgresql/15/bin
owner=nobody

fail() {
  echo "postgres cluster: $*" >&2
  exit 1
}

# Runs a PostgreSQL program as the cluster's owner, from a directory that owner may enter.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    (cd "$dir" && runuser -u "$owner" -- "$@")
  else
    (cd "$dir" && "$@")
  fi
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

start() {
  [ -x "$bin/initdb" ] || fail "PostgreSQL 15 is not installed in $bin (scripts/install-deps.sh installs postgresql-15)"
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown "$owner" "$dir"
  as_owner "$bin/initdb" -D "$dir/data" -U zorvek --auth=trust -E UTF8 --locale=C > "$dir/initdb.log" 2>&1 ||
    fail "initdb failed: $(cat "$dir/initdb.log")"
  # A port found free may be taken before the server binds it: a few tries.
  for _ in 1 2 3; do
    port=$(free_port)
    if as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-p $port -k $dir -c listen_addresses=127.0.0.1 ${ZORVEK_POSTGRES_SETTINGS:-}" start > /dev/null; then
      as_owner "$bin/createdb" -h "$dir" -p "$port" -U zorvek zorvek ||
        fail "cannot create the database: $(tail -n 5 "$dir/server.log")"
      echo "postgresql://zorvek@127.0.0.1:$port/zorvek"
      return 0
    fi
  done
  fail "PostgreSQL did not start: $(tail -n 20 "$dir/server.log" 2>/dev/null)"
}

stop() {
  [ -d "$dir/data" ] && as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop > /dev/null 2>&1 || true
}

case "${1:-}" in
  start | stop)
    [ $# -eq 2 ] || fail "usage: $0 start|stop DIR"
    dir=$2
    "$1"
    ;;
  run)
    shift
    [ $# -gt 0 ] || fail "usage: $0 run COMMAND..."
    if [ -n "${ZORVEK_TEST_POSTGRES:-}" ]; then
      exec "$@"
    fi
    dir=$(mktemp -d "${TMPDIR:-/tmp}/zorvek-postgres.XXXXXX")
    trap 'stop; rm -rf "$dir"' EXIT
    ZORVEK_TEST_POSTGRES=$(start)
    export ZORVEK_TEST_POSTGRES
    "$@"
    ;;
  *)
    fail "usage: $0 start DIR | stop DIR | run COMMAND..."
    ;;
esac
