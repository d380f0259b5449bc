#!/usr/bin/env bash
# Crash loop of the headless game: ROUNDS times (default 200) it starts on the same data directory,
# taps the board (which saves the player record after every scoring tap) and is killed with SIGKILL
# at a random moment. After each kill the saved record must load, hold at least the score of the
# last save the game reported, and be what the next start logs in with.
# Usage: scripts/crash_loop_game.sh [ROUNDS] [BUILD_DIR]   (BUILD_DIR defaults to build)
# The taps and kill delays come from a seed the run prints; CRASH_LOOP_SEED=N draws them again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-200}
build=$(cd "${2:-$root/build}" && pwd)
E2E_DIR="$root/tests/e2e" exec python3 - "$build" "$rounds" <<'PY'
import json, os, random, signal, sqlite3, subprocess, sys, time
sys.path.insert(0, os.environ["E2E_DIR"])
from zorvek_e2e import BOARD_READY_FRAME, FORM_INSTANCES, check, main

ROUNDS = int(sys.argv[2])
# The taps go on for longer than the latest kill (4 s unpaced, much more under the sanitizers); the
# pop-ups a level end or a red packet opens are closed now and then, so that the taps go on scoring.
TAPS = 20000
LATEST_KILL_SECONDS = 3.0
CLOSE = [f"click {FORM_INSTANCES}Third/PassLevelLayer(Clone)/Panel/CloseButton",
         f"click {FORM_INSTANCES}Third/BonusLayer(Clone)/Panel/CloseButton"]


def tap_script(rng):
    lines = [f"wait {BOARD_READY_FRAME}"]
    for i in range(TAPS):
        lines += [f"tap {rng.randrange(10)} {rng.randrange(10)}", "wait 12"]
        if i % 25 == 24:
            lines += CLOSE
    return "".join(line + "\n" for line in lines)


def trace_lines(path):
    """The trace up to the kill; the line being written when it came may be cut off, and a kill
    before the game opened its trace leaves none."""
    lines = []
    if not path.exists():
        return lines
    for text in path.read_text(errors="replace").splitlines():
        try:
            lines.append(json.loads(text))
        except json.JSONDecodeError:
            break
    return lines


def saved_records(lines):
    return [json.loads(line["value"]) for line in lines if line["kind"] == "store" and line.get("key") == "UserData"]


def logins(lines):
    return [json.loads(line["text"].split("requestMsg=", 1)[1])["data"] for line in lines
            if line["kind"] == "log" and "/playerLogin.action?requestMsg=" in line["text"]]


def stored_record(data_dir):
    """The record as the store holds it now; None when there is none yet."""
    store = data_dir / "store.db"
    if not store.exists():
        return None
    with sqlite3.connect(store) as db:
        row = db.execute("SELECT value FROM kv WHERE key = 'UserData'").fetchone()
    if row is None:
        return None
    record = json.loads(row[0])
    check(isinstance(record.get("mScore"), int) and isinstance(record.get("mLevel"), int),
          f"the saved record does not load: {row[0]}")
    return record


def test(build, work):
    seed = int(os.environ.get("CRASH_LOOP_SEED", time.time_ns() % 1_000_000))
    print(f"crash_loop_game: {ROUNDS} rounds, seed {seed}", flush=True)
    rng = random.Random(seed)
    data = work / "player"
    script = work / "taps.script"
    script.write_text(tap_script(rng))
    before = None  # the record in the store after the previous kill
    lowered = []  # rounds whose login reply took back saved score
    for round in range(1, ROUNDS + 1):
        trace = work / f"round-{round}.jsonl"
        with open(work / f"round-{round}.err", "w") as err:
            game = subprocess.Popen([str(build / "zorvek"), "--headless", "--unpaced", "--seed", str(round),
                                     "--data-dir", str(data), "--script", str(script), "--trace", str(trace)],
                                    stdout=subprocess.DEVNULL, stderr=err)
            time.sleep(rng.uniform(0.05, LATEST_KILL_SECONDS))
            check(game.poll() is None, f"round {round}: the game ended before it was killed (exit {game.poll()})")
            game.send_signal(signal.SIGKILL)
            game.wait()
        lines = trace_lines(trace)
        saved = saved_records(lines)
        after = stored_record(data)
        sent = logins(lines)
        if sent and before is not None:
            check(sent[0] == before, f"round {round}: the start logged in with {sent[0]}, not the saved {before}")
        # The trace has a save once it is committed, so the store holds that one or a later one.
        if saved:
            check(after is not None and after["mScore"] >= saved[-1]["mScore"],
                  f"round {round}: the store holds {after} after the last save of {saved[-1]}")
            if before is not None and saved[0]["mScore"] < before["mScore"]:
                lowered.append((round, before["mScore"], saved[0]["mScore"]))
        print(f"round {round}: {len(saved)} saves, score {after and after['mScore']}, level {after and after['mLevel']}",
              flush=True)
        before = after
        trace.unlink(missing_ok=True)
    # The login reply's progress is the server's (it holds what the last level end uploaded), so a kill
    # costs the score made since then; reported, as the server decides it.
    if lowered:
        worst = max(had - got for _, had, got in lowered)
        print(f"crash_loop_game: in {len(lowered)} of {ROUNDS} starts the login reply took back saved score "
              f"(the server's progress is that of the last level end; at most {worst} points)")


main("crash_loop_game", test)
PY
