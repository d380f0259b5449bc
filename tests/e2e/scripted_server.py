"""A game server for the end-to-end scripts: the game's command protocol on a free loopback port,
players kept in memory, and the cash commands (addCash, doubleCash, outCash, getCash) granted by
fixed rules, so a script can watch money move without the reference server."""
import json
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

# Withdrawal amounts in cents by amount row id (the PayNumInfo table).
WITHDRAWAL_CENTS = {1: 30, 2: 100, 3: 10000, 4: 20000, 5: 50000}
# Refusal codes the game knows.
NOT_ENOUGH_MONEY = 3
NOT_BOUND = 4
UNKNOWN = 9


class Player:
    def __init__(self, player_id, record, money):
        self.player_id = player_id
        self.record = dict(record)
        self.money = money
        self.withdrawals = 0
        self.pass_level_bonus = 0
        self.wallets = {}
        self.doubled = set()
        self.log = []

    def reply(self, new_user):
        r = self.record
        return {"mPlayerId": self.player_id, "mDailyCash": 0, "mLastLoginTime": 0, "mNewUser": new_user,
                "mMoney": self.money, "mOpenId": r.get("mOpenId", ""), "mNewPlayerCash": self.withdrawals,
                "mPassLevelBonus": self.pass_level_bonus, "mScore": r.get("mScore", 0), "mLevel": r.get("mLevel", 1),
                "mNickName": r.get("mNickName", ""), "mIconUrl": r.get("mIconUrl", "")}


class ScriptedServer:
    """Every bonus grants `bonus` cents; a new player starts with `starting_money` cents."""

    def __init__(self, bonus=25, starting_money=0):
        self.bonus = bonus
        self.starting_money = starting_money
        self.players = {}
        self.requests = []
        self.lock = threading.Lock()
        server = self

        class Handler(BaseHTTPRequestHandler):
            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0))).decode()
                reply = server.answer(self.path, body)
                self.send_response(200 if reply is not None else 400)
                payload = (reply or "").encode()
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(payload)))
                self.end_headers()
                self.wfile.write(payload)

            def log_message(self, *args):
                pass

        self.http = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.http.server_address[1]}/"
        threading.Thread(target=self.http.serve_forever, daemon=True).start()

    def __enter__(self):
        return self

    def __exit__(self, *args):
        self.http.shutdown()
        self.http.server_close()

    def commands(self, name):
        """The request data of every request of the command, in order."""
        with self.lock:
            return [data for command, data in self.requests if command == name]

    def answer(self, path, body):
        text = urllib.parse.unquote_plus(body)
        if not text.startswith("requestMsg="):
            return None
        envelope = json.loads(text[len("requestMsg="):])
        command = envelope["command"]
        if path != f"/{command}.action":
            return None
        with self.lock:
            self.requests.append((command, envelope["data"]))
            data = self.run(command, envelope)
        # Compact: the game tells a refusal by the text '"data":{"error":' at the start of the data.
        return json.dumps({"responseMsg": {"command": command, "timestamp": envelope["timestamp"], "data": data}},
                          ensure_ascii=False, separators=(",", ":"))

    def run(self, command, envelope):
        data = envelope["data"]
        if command == "time":
            return {"value": str(int(time.time()))}
        if command == "playerLogin":
            player = self.players.get(envelope["playerId"])
            if player is None:
                player_id = "P%016X" % (len(self.players) + 1)
                player = self.players[player_id] = Player(player_id, data, self.starting_money)
                return player.reply(True)
            player.record.update({k: data[k] for k in ("mNickName", "mIconUrl", "mOpenId") if k in data})
            return player.reply(False)
        player = self.players.get(envelope["playerId"])
        if player is None:
            return {"error": UNKNOWN}
        if command == "uploadData":
            player.record.update(json.loads(data["mData"]) if isinstance(data["mData"], str) else data["mData"])
            return {"value": 1}
        if command == "findData":
            return player.reply(False)
        if command == "addCash":
            wallet = f"W{sum(len(p.wallets) for p in self.players.values()) + 1}"
            player.wallets[wallet] = self.bonus
            player.money += self.bonus
            if data.get("value") in (1, 2):
                player.pass_level_bonus += 1
            return {"mMoney": self.bonus, "mPassLevelBonus": player.pass_level_bonus, "mWalletId": wallet}
        if command == "doubleCash":
            wallet = data.get("value")
            if wallet not in player.wallets or wallet in player.doubled:
                return {"error": UNKNOWN}
            player.doubled.add(wallet)
            player.money += player.wallets[wallet]
            return {"mMoney": player.wallets[wallet], "mPassLevelBonus": player.pass_level_bonus,
                    "mWalletId": wallet}
        if command == "outCash":
            cents = WITHDRAWAL_CENTS.get(data.get("value"))
            if cents is None:
                return {"error": UNKNOWN}
            if not player.record.get("mOpenId"):
                return {"error": NOT_BOUND}
            if player.money < cents:
                return {"error": NOT_ENOUGH_MONEY}
            player.money -= cents
            player.withdrawals += 1
            player.log.insert(0, {"mMoney": cents, "mType": 0, "mOutTime": "2024-01-01 12:00"})
            return {"value": cents}
        if command == "getCash":
            return {"bId": 0, "value": list(player.log)}
        return {"error": UNKNOWN}
