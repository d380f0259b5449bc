// The game server in-process: HTTP on a loopback (or given) address over a player store (SQLite by
// default).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "gameserver/clock.h"
#include "gameserver/grant_rules.h"
#include "gameserver/http_exchange.h"
#include "gameserver/http_limits.h"
#include "gameserver/player_commands.h"
#include "gameserver/player_store.h"
#include "gameserver/random_source.h"

namespace gameserver {

class CashCommands;
class CommandProcessor;
class HttpServer;

// One line per request (command, player, outcome); never holds secrets.
using RequestLogger = std::function<void(engine::LogLevel level, std::string_view line)>;

struct GameServerOptions {
    // The SQLite file of players and ledger, unless mOpenStore is set.
    std::string mDatabasePath = "zorvek-server.db";
    // Opens another store at Start (zorvek-server's --db: SQLite or PostgreSQL); empty: the SQLite
    // file at mDatabasePath. Given the busy time-out and a connection for each request worker.
    StoreOpener mOpenStore;
    Clock mClock = SystemClock();
    // Grant amounts, caps, the doubling window and the withdrawal amounts.
    GrantRules mGrantRules = GrantRules::Defaults();
    // Where grant amounts are drawn from within their band's range.
    RandomSource mRandom = SystemRandom();
    // Request workers: each runs one command at a time and may wait on the store. SQLite takes one
    // writer at a time, so more only add hand-offs; enough that a few commands waiting for another
    // process's writer leave the others going. A PostgreSQL store keeps a connection per worker.
    int mThreads = 4;
    // Threads that read requests and write replies for every connection.
    int mIoThreads = 1;
    HttpLimits mHttpLimits;
    // Logins that create a player, per minute; past it they are refused with 112. 0: no limit.
    int mNewPlayersPerMinute = PlayerCommands::kDefaultNewPlayersPerMinute;
    // How long a command waits for another writer of the SQLite file, or for a PostgreSQL row another
    // transaction holds, before it fails with 105.
    std::chrono::milliseconds mBusyTimeout = StoreSettings::kDefaultBusyTimeout;
    // Empty: the engine log. Called from the server's threads, one call at a time.
    RequestLogger mLogger;
};

struct StartResult {
    int mPort = 0;       // the bound port on success
    std::string mError;  // why it failed; empty on success

    bool Ok() const { return mError.empty(); }
};

class GameServer {
  public:
    explicit GameServer(GameServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Opens the store and serves on host:port (0 picks a free port) from background threads.
    // Fails when already running, when the store cannot be opened or written, or the address not
    // bound.
    StartResult Start(const std::string& host, int port);
    // Stops serving, waits for the workers and closes the store. Harmless when not running.
    void Stop();

    bool IsRunning() const { return m_Http != nullptr; }
    // "http://HOST:PORT/" while running (a wildcard host is given as 127.0.0.1); else empty.
    std::string BaseUrl() const;

  private:
    // A request read whole: a POST to <command>.action goes to the commands, anything else is 404.
    HttpResponse Serve(const HttpRequest& request);
    // The reply body to a request the HTTP layer refused, which is logged.
    std::string RefusalBody(HttpRefusal refusal, std::string_view target);
    void Log(engine::LogLevel level, std::string_view line);
    // Drops the HTTP server, the handlers and the store, in that order.
    void Release();

    GameServerOptions m_Options;
    std::unique_ptr<PlayerStore> m_Store;
    std::unique_ptr<PlayerCommands> m_Commands;
    std::unique_ptr<CashCommands> m_CashCommands;
    std::unique_ptr<CommandProcessor> m_Processor;
    std::unique_ptr<HttpServer> m_Http;
    std::mutex m_LogMutex;
    std::string m_Host;
    int m_Port = 0;
};

}  // namespace gameserver
