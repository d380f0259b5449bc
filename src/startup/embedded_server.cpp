/*
 * Starts the game server in-process and hands its address to the configuration. The returned
 * object owns the server, so its lifetime is the server's.
 */
#include "startup/embedded_server.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "engine/data_dir.h"
#include "engine/log.h"
#include "gameserver/game_server.h"
#include "startup/config_component.h"

namespace zorvek {

std::unique_ptr<EmbeddedServer> EmbeddedServer::Start(ConfigComponent& config) {
    gameserver::GameServerOptions options;
    options.mDatabasePath = (engine::DataDir::Path() / "zorvek-server.db").string();
    // The workers' request lines go to stderr: the game's log writes the trace, whose lines
    // belong to the main thread's frames.
    options.mLogger = [](engine::LogLevel level, std::string_view line) {
        // A string_view need not end in a null character, so the length is passed along with the
        // data.
        std::fprintf(stderr, "[zorvek-server %s] %.*s\n", engine::LogLevelName(level),
                     static_cast<int>(line.size()), line.data());
    };
    auto server = std::make_unique<gameserver::GameServer>(std::move(options));
    // Port 0 lets the system pick a free port, which is why the address is read back only after
    // the start succeeds.
    const gameserver::StartResult started = server->Start("127.0.0.1", 0);
    if (!started.Ok()) {
        engine::Log::Error("The built-in game server could not start: {0}", started.mError);
        return nullptr;
    }
    config.ServerUrl = server->BaseUrl();
    engine::Log::Info("Built-in game server at {0}", config.ServerUrl);
    // The constructor is private, so make_unique can not reach it.
    return std::unique_ptr<EmbeddedServer>(new EmbeddedServer(std::move(server)));
}

EmbeddedServer::EmbeddedServer(std::unique_ptr<gameserver::GameServer> server) : mServer(std::move(server)) {}

// Defined here because the unique_ptr needs the complete GameServer type, which the header only
// declares.
EmbeddedServer::~EmbeddedServer() = default;

}  // namespace zorvek
