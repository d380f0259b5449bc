// The game server in-process: HTTP on a loopback (or given) address over a SQLite player store.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/log.h"
#include "gameserver/clock.h"
#include "gameserver/grant_rules.h"
#include "gameserver/random_source.h"

namespace httplib {
class Server;
}

namespace gameserver {

class CashCommands;
class CommandProcessor;
class PlayerCommands;
class PlayerStore;

// One line per request (command, player, outcome); never holds secrets.
using RequestLogger = std::function<void(engine::LogLevel level, std::string_view line)>;

struct GameServerOptions {
    std::string mDatabasePath = "zorvek-server.db";
    Clock mClock = SystemClock();
    // Grant amounts, caps, the doubling window and the withdrawal amounts.
    GrantRules mGrantRules = GrantRules::Defaults();
    // Where grant amounts are drawn from within their band's range.
    RandomSource mRandom = SystemRandom();
    // Worker threads; each keep-alive connection holds one while it stays open.
    int mThreads = 16;
    // Empty: the engine log. Called from worker threads, one call at a time.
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

    // Opens the store and serves on host:port (0 picks a free port) from a background thread.
    // Fails when already running, when the store cannot be opened or the address not bound.
    StartResult Start(const std::string& host, int port);
    // Stops serving, waits for the workers and closes the store. Harmless when not running.
    void Stop();

    bool IsRunning() const { return m_Thread.joinable(); }
    // "http://HOST:PORT/" while running (a wildcard host is given as 127.0.0.1); else empty.
    std::string BaseUrl() const;

  private:
    void Log(engine::LogLevel level, std::string_view line);
    // Drops the HTTP server, the handlers and the store, in that order.
    void Release();

    GameServerOptions m_Options;
    std::unique_ptr<PlayerStore> m_Store;
    std::unique_ptr<PlayerCommands> m_Commands;
    std::unique_ptr<CashCommands> m_CashCommands;
    std::unique_ptr<CommandProcessor> m_Processor;
    std::unique_ptr<httplib::Server> m_Http;
    std::thread m_Thread;
    std::mutex m_LogMutex;
    std::string m_Host;
    int m_Port = 0;
};

}  // namespace gameserver
