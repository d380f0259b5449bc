// The reference game server run inside the game when no server address is given on the command line.
#pragma once

#include <memory>

namespace gameserver {
class GameServer;
}

namespace zorvek {

class ConfigComponent;

// Serves on a free loopback port with its store "zorvek-server.db" in the player's data
// directory, and stops with the game.
class EmbeddedServer {
  public:
    // Starts the server and points config.ServerUrl at it; null (error logged, the configured
    // address kept) when it can not start.
    static std::unique_ptr<EmbeddedServer> Start(ConfigComponent& config);

    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

  private:
    explicit EmbeddedServer(std::unique_ptr<gameserver::GameServer> server);

    std::unique_ptr<gameserver::GameServer> mServer;
};

}  // namespace zorvek
