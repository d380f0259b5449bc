// zorvek-server: the reference game server as a program; runs until SIGINT or SIGTERM. Its operator
// subcommands (payouts, audit) run once and exit.
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "gameserver/game_server.h"
#include "gameserver/grant_rules.h"
#include "gameserver/open_player_store.h"
#include "gameserver/operator_command.h"
#include "gameserver/server_command_line.h"

// Parses the command line, then shows the help, reports an error, runs an operator subcommand or
// serves the game until a stop signal. The serving path fills the options, loads the grant rules,
// blocks the stop signals and starts the server, after which the main thread only waits. The exit
// code is 0 for help or an ordinary stop, 2 for a bad command line and 1 when the rules do not
// load or the server does not start; subcommands return their own.
int main(int argc, char** argv) {
    using gameserver::ServerCommandLine;
    const ServerCommandLine line = ServerCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    // Holds line by reference, so line must outlive every user of the opener. The server and the
    // subcommands share it and therefore open the same store.
    const gameserver::StoreOpener openStore = [&line](const gameserver::StoreSettings& settings) {
        return gameserver::OpenPlayerStore(line.mStore, settings);
    };
    if (line.mStore.HasPassword()) {
        std::fputs(
            "zorvek-server: warning: the --db address holds a password, which every user of this "
            "machine can read in the process list; give it in PGPASSWORD or a password file instead\n",
            stderr);
    }
    switch (line.mAction) {
        case ServerCommandLine::Action::ShowHelp:
            std::fputs(ServerCommandLine::Usage().c_str(), stdout);
            return 0;
        case ServerCommandLine::Action::Fail:
            std::fprintf(stderr, "zorvek-server: %s\n%s", line.mError.c_str(),
                         ServerCommandLine::Usage().c_str());
            return 2;
        case ServerCommandLine::Action::Payouts:
        case ServerCommandLine::Action::Audit:
            return gameserver::OperatorCommand::Run(line, openStore, std::cout, std::cerr);
        case ServerCommandLine::Action::Run:
            break;
    }

    gameserver::GameServerOptions options;
    options.mOpenStore = openStore;
    // An option not given on the command line keeps the default already in GameServerOptions.
    options.mHttpLimits.mMaxConnections = line.mMaxConnections.value_or(options.mHttpLimits.mMaxConnections);
    options.mNewPlayersPerMinute = line.mNewPlayersPerMinute.value_or(options.mNewPlayersPerMinute);
    // Each connection is a descriptor: the usual soft limit of 1024 would stop accepting long
    // before the connection cap.
    rlimit files{};
    // A process may raise its soft limit up to the hard one without privileges: 1024 with a hard
    // limit of 4096 becomes 4096. If the call fails, the old limit stays and the server starts
    // anyway.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    if (!line.mGrantRulesPath.empty()) {
        std::string error;
        const std::optional<gameserver::GrantRules> rules =
            gameserver::GrantRules::Load(line.mGrantRulesPath, error);
        // A rules file that was asked for but does not load ends the program, rather than letting
        // it serve with the default rules.
        if (!rules) {
            std::fprintf(stderr, "zorvek-server: grant rules '%s': %s\n", line.mGrantRulesPath.c_str(),
                         error.c_str());
            return 1;
        }
        options.mGrantRules = *rules;
    }

    // Blocked before any thread starts, so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask, so it has to be set before the server creates any. A signal
    // that arrives during the start stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    gameserver::GameServer server(options);
    const gameserver::StartResult started = server.Start(line.mHost, line.mPort);
    if (!started.Ok()) {
        std::fprintf(stderr, "zorvek-server: %s\n", started.mError.c_str());
        return 1;
    }
    std::printf("zorvek-server listening on %s\n", server.BaseUrl().c_str());
    // Output to a pipe or file is buffered in blocks, so without the flush a script waiting for
    // this line would not see it while the server runs.
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    return 0;
}
