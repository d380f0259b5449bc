// zorvek-server: the reference game server as a program; runs until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "gameserver/game_server.h"
#include "gameserver/server_command_line.h"

int main(int argc, char** argv) {
    const gameserver::ServerCommandLine line =
        gameserver::ServerCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (line.mAction == gameserver::ServerCommandLine::Action::ShowHelp) {
        std::fputs(gameserver::ServerCommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (line.mAction == gameserver::ServerCommandLine::Action::Fail) {
        std::fprintf(stderr, "zorvek-server: %s\n%s", line.mError.c_str(),
                     gameserver::ServerCommandLine::Usage().c_str());
        return 2;
    }

    // Blocked before any thread starts, so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    gameserver::GameServerOptions options;
    options.mDatabasePath = line.mDatabasePath;
    gameserver::GameServer server(options);
    const gameserver::StartResult started = server.Start(line.mHost, line.mPort);
    if (!started.Ok()) {
        std::fprintf(stderr, "zorvek-server: %s\n", started.mError.c_str());
        return 1;
    }
    std::printf("zorvek-server listening on %s\n", server.BaseUrl().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    return 0;
}
