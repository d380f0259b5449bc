"""Helpers of the end-to-end scripts: headless runs of the game, their traces, and a board model
that plans taps and predicts what each tap does."""
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.parse
from pathlib import Path

# Frames until the loading screen has handed over to the battle screen and the board takes taps.
BOARD_READY_FRAME = 130
# Frames between two taps: the removal takes 0.05 s per block, the falling and closing follow.
TAP_SETTLE_FRAMES = 60
FORMS = "Assets/GameMain/GMResources/UI/UIForms/"
# Where the forms' buttons are, for `click`.
FORM_INSTANCES = "Start/UI/UI Form Instances/"
PAUSE_BUTTON = FORM_INSTANCES + "Main/BattleLayer(Clone)/Top/PauseButton"
BONUS_PANEL = FORM_INSTANCES + "Third/BonusLayer(Clone)/Panel/"
PASS_LEVEL_PANEL = FORM_INSTANCES + "Third/PassLevelLayer(Clone)/Panel/"
WITHDRAWAL_PAGES = FORM_INSTANCES + "Second/PauseLayer(Clone)/Panel/Pages/"
# The bonus pop-up's close button, and the frames it stays hidden after the pop-up opens.
BONUS_CLOSE = BONUS_PANEL + "CloseButton"
BONUS_COUNT_DOWN_FRAMES = 320
# Frames from the last tap of a passed board until its pop-up has opened.
PASS_LEVEL_FRAMES = 400
# The desktop stand-in of the native service: its rewarded video's close button, and the frames
# it takes to answer by itself (half a second and a frame of delivery).
VIDEO_CLOSE = "NativeService/RewardVideo/CloseButton"
NATIVE_ANSWER_FRAMES = 35


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def main(name, test):
    """Runs test(build_dir, work_dir) with the build folder of the command line; a Failure
    becomes exit status 1, with the work folder kept for a look."""
    build = Path(sys.argv[1]).resolve()
    work = Path(tempfile.mkdtemp(prefix=f"zorvek-{name}-"))
    try:
        test(build, work)
    except Failure as failure:
        print(f"{name}: FAILED: {failure} (files in {work})", file=sys.stderr)
        sys.exit(1)
    shutil.rmtree(work, ignore_errors=True)
    print(f"{name}: ok")


def closed_port():
    """A loopback port nothing listens on."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def sanitized(build):
    """Whether the build runs under AddressSanitizer (its memory figures are not the game's)."""
    cache = build / "CMakeCache.txt"
    return cache.exists() and "ZORVEK_SANITIZE:BOOL=ON" in cache.read_text()


class Trace:
    def __init__(self, path, status, max_rss_kb):
        self.lines = [json.loads(line) for line in Path(path).read_text().splitlines() if line]
        self.status = status
        self.max_rss_kb = max_rss_kb

    def of(self, kind, **fields):
        return [line for line in self.lines
                if line["kind"] == kind and all(line.get(k) == v for k, v in fields.items())]

    def analytics(self, event_id, label=None):
        return [line for line in self.of("analytics", id=event_id) if label is None or line["label"] == label]

    def logged(self, text):
        return self.of("log", text=text)

    def delivered(self, message):
        """The texts of the native messages of that name the game received, in order."""
        return [line["args"][0] for line in self.of("native", call=message, answer=True)]

    def frame_of_call(self, call, args):
        """The frame of the first call into the native layer with these arguments."""
        calls = self.of("native", call=call, args=args)
        check(calls, f"no native call {call} {args}")
        return calls[0]["frame"]

    def forms_opened(self, asset):
        return self.of("form", op="open", asset=FORMS + asset)

    def closed_while_running(self, asset):
        """The closes of the form before the run's end (quitting closes every form)."""
        end = self.lines[-1]["frame"]
        return [line for line in self.of("form", op="close", asset=FORMS + asset) if line["frame"] < end]

    def boards(self):
        return self.of("board")

    def stored_records(self):
        """(frame, player record) of every save of "UserData"."""
        return [(line["frame"], json.loads(line["value"])) for line in self.of("store", key="UserData")]

    def dictionary_saves(self):
        """(frame, {key: value}) of every save of the dictionary store."""
        saves = []
        for line in self.of("store", key="GMDictionaryData"):
            entries = json.loads(line["value"])["mList"]
            saves.append((line["frame"], {entry["mKey"]: entry["mValue"] for entry in entries}))
        return saves

    def replies(self, command):
        """The data of every reply to a command, as the game logged them."""
        found = []
        for line in self.of("log"):
            text = line["text"]
            if text.startswith("[Zorvek] responseJson："):
                reply = json.loads(text.split("：", 1)[1])["responseMsg"]
                if reply.get("command") == command:
                    found.append(reply["data"])
        return found

    def messages(self):
        """(frame, text) of every message the message pop-up showed."""
        return [(line["frame"], line["text"][len("[Zorvek] Message:"):]) for line in self.of("log")
                if line["text"].startswith("[Zorvek] Message:")]

    def requests(self, command):
        """The http trace lines of a command's requests."""
        return [line for line in self.of("http") if line["url"].endswith(f"/{command}.action")]

    def sent(self, command):
        """The request data of every request of a command, as the game sent it."""
        return [json.loads(urllib.parse.unquote_plus(line["body"]).split("=", 1)[1])["data"]
                for line in self.requests(command)]

    def logins(self):
        """The player records sent with "playerLogin"."""
        records = []
        for line in self.of("log"):
            text = line["text"]
            if "/playerLogin.action?requestMsg=" in text:
                records.append(json.loads(text.split("requestMsg=", 1)[1])["data"])
        return records


def run_game(build, work, name, script=(), frames=None, seed=1, data_dir=None, args=(), window=False):
    """Runs the game once (headless unless `window`) and returns its trace."""
    trace = work / f"{name}.jsonl"
    script_file = work / f"{name}.script"
    script_file.write_text("".join(line + "\n" for line in list(script) + ["quit"]))
    command = [str(build / "zorvek"), "--unpaced", "--script", str(script_file), "--trace", str(trace),
               "--seed", str(seed), "--data-dir", str(data_dir or work / f"{name}-data")]
    environment = dict(os.environ)
    if window:
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + command
        # The display libraries under the window (D-Bus among them) keep allocations to the end
        # of the process; those are not the game's, whose leaks the headless runs check.
        environment["ASAN_OPTIONS"] = ":".join(filter(None, [environment.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    else:
        command.append("--headless")
    if frames is not None:
        command += ["--frames", str(frames)]
    command += list(args)
    with open(work / f"{name}.err", "w") as err:
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=err, env=environment)
        try:
            _, status, usage = os.wait4(process.pid, 0)
        except BaseException:
            process.kill()
            raise
    code = os.waitstatus_to_exitcode(status)
    check(code == 0, f"{name}: the game exited with {code} (see {work / (name + '.err')})")
    return Trace(trace, code, usage.ru_maxrss)


def grant_rules(cents):
    """Grant rules for GameServer that grant `cents` for every bonus, with room for many a day."""
    return {"bands": [{"fromTotal": 0, "amounts": {kind: [cents, cents] for kind in ("1", "2", "3")}}],
            "dailyCap": {"cents": 1000000, "grants": 1000}, "doubleWindowSeconds": 600,
            "withdrawalAmounts": [{"id": 1, "newPlayersOnly": True, "cents": 30},
                                  {"id": 2, "newPlayersOnly": True, "cents": 100},
                                  {"id": 3, "newPlayersOnly": False, "cents": 10000},
                                  {"id": 4, "newPlayersOnly": False, "cents": 20000},
                                  {"id": 5, "newPlayersOnly": False, "cents": 50000}]}


class GameServer:
    """zorvek-server on a free loopback port with a store of its own, for `with`; its address is
    `url`. rules: grant rules (a dict) instead of the built-in ones."""

    def __init__(self, build, work, name, rules=None):
        self.build, self.store = build, work / f"{name}.db"
        self.port = closed_port()
        self.url = f"http://127.0.0.1:{self.port}/"
        self.command = [str(build / "zorvek-server"), "--listen", f"127.0.0.1:{self.port}",
                        "--db", f"sqlite:{self.store}"]
        if rules is not None:
            rules_file = work / f"{name}-rules.json"
            rules_file.write_text(json.dumps(rules))
            self.command += ["--grant-rules", str(rules_file)]
        self.log = work / f"{name}-server.log"

    def __enter__(self):
        self.process = subprocess.Popen(self.command, stdout=subprocess.DEVNULL, stderr=open(self.log, "w"))
        for _ in range(500):
            check(self.process.poll() is None, f"the server exited (see {self.log})")
            with socket.socket() as probe:
                if probe.connect_ex(("127.0.0.1", self.port)) == 0:
                    return self
            time.sleep(0.01)
        raise Failure("the server did not start listening")

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait(timeout=10)

    def operator(self, command, *args):
        """(exit status, output) of an operator command ("audit", "payouts") on the store."""
        result = subprocess.run([str(self.build / "zorvek-server"), command, "--db", f"sqlite:{self.store}", *args],
                                capture_output=True, text=True)
        return result.returncode, result.stdout + result.stderr


class Board:
    """A board as the trace writes it: columns from the left, each bottom-up, -1 for empty."""

    def __init__(self, columns):
        self.columns = [list(column) for column in columns]

    def width(self):
        return len(self.columns)

    def height(self):
        return len(self.columns[0]) if self.columns else 0

    def at(self, x, y):
        if 0 <= x < self.width() and 0 <= y < self.height():
            return self.columns[x][y]
        return -1

    def group(self, x, y):
        kind = self.at(x, y)
        if kind < 0:
            return []
        seen, queue = {(x, y)}, [(x, y)]
        while queue:
            cx, cy = queue.pop()
            for nx, ny in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
                if (nx, ny) not in seen and self.at(nx, ny) == kind:
                    seen.add((nx, ny))
                    queue.append((nx, ny))
        return sorted(seen)

    def groups(self):
        """Every removable group as (first cell, size), in column order."""
        found, taken = [], set()
        for x in range(self.width()):
            for y in range(self.height()):
                if (x, y) in taken:
                    continue
                cells = self.group(x, y)
                taken.update(cells)
                if len(cells) >= 2:
                    found.append(((x, y), len(cells)))
        return found

    def tap(self, x, y):
        """The board after a tap: the group goes, blocks fall, empty columns close to the left."""
        cells = set(self.group(x, y))
        if len(cells) < 2:
            return Board(self.columns)
        columns = []
        for cx, column in enumerate(self.columns):
            kept = [kind for cy, kind in enumerate(column) if kind >= 0 and (cx, cy) not in cells]
            if kept:
                columns.append(kept + [-1] * (self.height() - len(kept)))
        columns += [[-1] * self.height() for _ in range(self.width() - len(columns))]
        return Board(columns)


def play_plan(board):
    """Taps of the largest group each time until the board is dead: [(x, y, n, board after)]."""
    plan = []
    while True:
        groups = board.groups()
        if not groups:
            return plan
        (x, y), n = max(groups, key=lambda group: group[1])
        board = board.tap(x, y)
        plan.append((x, y, n, board))


def first_start(build, work, name, script, seed):
    """A run of the script from a first start (a fresh data folder)."""
    shutil.rmtree(work / f"{name}-data", ignore_errors=True)
    return run_game(build, work, name, script, seed=seed)


def first_board(build, work, seed):
    """The first board a start with this seed draws (runs of one seed draw the same boards)."""
    probe = first_start(build, work, f"probe-{seed}", [f"wait {BOARD_READY_FRAME}"], seed)
    return Board(probe.boards()[0]["types"])


def close_bonus(_nth):
    """Script lines that close the bonus pop-up a tap has just opened, once its close button shows."""
    return [f"wait {BONUS_COUNT_DOWN_FRAMES}", f"click {BONUS_CLOSE}", "wait 2"]


def tap_script(plan, bonus_after=None, on_bonus=close_bonus):
    """The taps of a plan; after the taps that are keys of bonus_after (tap index -> the how-manyth
    bonus pop-up it opens), the lines of on_bonus(nth) deal with that pop-up."""
    bonus_after = bonus_after or {}
    lines = []
    for i, (x, y, n, _) in enumerate(plan):
        lines += [f"tap {x} {y}", f"wait {TAP_SETTLE_FRAMES + 3 * n}"]
        if i in bonus_after:
            lines += on_bonus(bonus_after[i])
    return lines


def bonus_taps(trace, plan):
    """The indices of the plan's taps that opened a bonus pop-up, in order."""
    board_frames = [board["frame"] for board in trace.boards()]
    opened_by = [sum(1 for frame in board_frames if frame < line["frame"]) - 1
                 for line in trace.forms_opened("BonusLayer.json")]
    return [tap for tap in opened_by if 0 <= tap < len(plan)]


def play_taps(build, work, name, plan, before, after=(), on_bonus=close_bonus, **run):
    """Runs before + the plan's taps + after, dealing with every bonus pop-up a tap opens (it covers
    the board; by default it is closed): a run shows which tap opened one, and the run is made
    again with on_bonus's lines after that tap until none is left open. Runs of one seed and script
    are the same, so this ends."""
    bonus_after = {}
    while True:
        shutil.rmtree(run.get("data_dir") or work / f"{name}-data", ignore_errors=True)
        script = list(before) + tap_script(plan, bonus_after, on_bonus) + list(after)
        trace = run_game(build, work, name, script, **run)
        left_open = [tap for tap in bonus_taps(trace, plan) if tap not in bonus_after]
        if not left_open:
            return trace
        bonus_after[left_open[0]] = len(bonus_after)


def board_bonus_script(build, work, seed):
    """The script of a start with this seed up to the first bonus pop-up a tap of the planned play
    opens. Fails when the play opens none."""
    plan = play_plan(first_board(build, work, seed))
    probe = first_start(build, work, f"bonus-probe-{seed}", [f"wait {BOARD_READY_FRAME}"] + tap_script(plan), seed)
    taps = bonus_taps(probe, plan)
    check(taps, f"seed {seed}: no tap of the planned play opens a bonus pop-up")
    return [f"wait {BOARD_READY_FRAME}"] + tap_script(plan[:taps[0] + 1])
