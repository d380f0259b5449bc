// The game server on its two stores, a SQLite file and a PostgreSQL database (the one
// ZORVEK_TEST_POSTGRES names; run through scripts/postgres_cluster.sh run): logins, grants and
// withdrawals per second through 1, 2 and 4 zorvek-server processes on one store, the clients spread
// over the processes as a load balancer would; and the operator's audit against the size of the store.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "gameserver/audit.h"
#include "gameserver/body_codec.h"
#include "gameserver/server_fixture.h"
#include "gameserver/server_process.h"
#include "gameserver/test_store.h"
#include "http_load.h"

namespace {

using gameserver::test::ServerOnLoopback;
using gameserver::test::ServerProcess;
using gameserver::test::TestStore;

constexpr int kClientThreads = 16;
constexpr int kRequestsPerThread = 2500;
constexpr auto kTimeLimit = std::chrono::seconds(10);
// One player a request, so that every withdrawal is the player's first of the day and every grant
// far below the day's caps.
constexpr int kPlayers = kClientThreads * kRequestsPerThread;
constexpr std::int64_t kFunds = 1000000;  // cents, enough for any withdrawal

enum class Command { Login, AddCash, OutCash };

std::string Device(int player) {
    return fmt::format("bench-device-{}", player);
}

std::string OpenId(int player) {
    return fmt::format("bench-open-{}", player);
}

std::string PlayerId(int player) {
    return fmt::format("P{:016X}", player);
}

// `count` players, bound and funded through the ledger, each then with `withdrawals` withdrawals, one a
// game day, every one with a credit before it.
void AddPlayers(gameserver::PlayerStore& store, int count, int withdrawals = 0) {
    const std::int64_t now = std::time(nullptr);
    store.Transact([&](gameserver::PlayerTransaction& transaction) {
        for (int player = 0; player < count; ++player) {
            gameserver::PlayerRow row;
            row.mPlayerId = PlayerId(player);
            row.mDeviceId = Device(player);
            row.mOpenId = OpenId(player);
            row.mCreatedAt = now;
            transaction.InsertPlayer(row);
            // Credited long before today, so the day's caps are whole.
            transaction.ApplyCheckedBalanceChange(
                {row.mPlayerId, kFunds, gameserver::LedgerKind::Grant, "bench", 0});
            for (int day = 0; day < withdrawals; ++day) {
                transaction.ApplyCheckedBalanceChange(
                    {row.mPlayerId, 30, gameserver::LedgerKind::Grant, "bench", now});
                gameserver::WithdrawalRow withdrawal;
                withdrawal.mPlayerId = row.mPlayerId;
                withdrawal.mAmountId = 1;
                withdrawal.mAmount = 30;
                withdrawal.mGameDay = day;
                withdrawal.mCreatedAt = now;
                const std::int64_t id = transaction.InsertWithdrawal(withdrawal);
                transaction.ApplyCheckedBalanceChange(
                    {row.mPlayerId, -30, gameserver::LedgerKind::Withdrawal, std::to_string(id), now});
            }
        }
    });
}

std::string Request(Command command, int player) {
    switch (command) {
        case Command::Login:
            return ServerOnLoopback::Envelope("playerLogin", 2,
                                              gameserver::test::Record{.openId = OpenId(player)}.Json(),
                                              Device(player), "");
        case Command::AddCash:
            return ServerOnLoopback::Envelope("addCash", 2, R"({"error":0,"value":3})", Device(player),
                                              PlayerId(player));
        case Command::OutCash:
            return ServerOnLoopback::Envelope("outCash", 2, R"({"error":0,"value":5})", Device(player),
                                              PlayerId(player));
    }
    return {};
}

const char* Path(Command command) {
    switch (command) {
        case Command::Login:
            return "/playerLogin.action";
        case Command::AddCash:
            return "/addCash.action";
        case Command::OutCash:
            return "/outCash.action";
    }
    return "";
}

void RunProcesses(benchmark::State& state, bool postgres, int processes, Command command) {
    for (auto _ : state) {
        std::unique_ptr<TestStore> store;
        try {
            store = std::make_unique<TestStore>(postgres);
            AddPlayers(*store->Open(), kPlayers);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
        zorvek::test::TempDir dir;
        std::vector<std::unique_ptr<ServerProcess>> servers;
        std::vector<int> ports;
        for (int i = 0; i < processes; ++i) {
            servers.push_back(std::make_unique<ServerProcess>(
                std::vector<std::string>{"--listen", "127.0.0.1:0", "--db", store->DbArgument()},
                dir.File(fmt::format("err{}", i))));
            ports.push_back(servers.back()->WaitListening());
            if (ports.back() == 0) {
                state.SkipWithError(servers.back()->Stderr().c_str());
                return;
            }
        }
        bench::HttpLoad::Run(ports, kClientThreads, kRequestsPerThread, kTimeLimit,
                             [command](int thread, int index) {
                                 return std::pair{std::string(Path(command)),
                                                  gameserver::EncodeRequestBody(
                                                      Request(command, thread * kRequestsPerThread + index))};
                             })
            .Report(state);
    }
}

// A store of state.range(0) withdrawals of a few players, years of them each, as the audit of a
// long-running server meets them.
void RunAudit(benchmark::State& state, bool postgres) {
    constexpr int kAuditedPlayers = 10;
    std::unique_ptr<TestStore> store;
    std::unique_ptr<gameserver::PlayerStore> opened;
    try {
        store = std::make_unique<TestStore>(postgres);
        opened = store->Open();
        AddPlayers(*opened, kAuditedPlayers, static_cast<int>(state.range(0)) / kAuditedPlayers);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    for (auto _ : state) {
        if (!gameserver::Audit(*opened).Clean()) {
            state.SkipWithError("the audit found problems");
        }
    }
    state.SetComplexityN(state.range(0));
}

const bool kRegistered = [] {
    for (const auto& [store, postgres] : {std::pair{"sqlite", false}, std::pair{"postgresql", true}}) {
        benchmark::RegisterBenchmark(fmt::format("BM_Audit/{}", store).c_str(), RunAudit, postgres)
            ->Arg(2000)
            ->Arg(8000)
            ->Arg(32000)
            ->Complexity(benchmark::oN)
            ->Unit(benchmark::kMillisecond);
        for (const auto& [name, command] :
             {std::pair{"Login", Command::Login}, std::pair{"AddCash", Command::AddCash},
              std::pair{"OutCash", Command::OutCash}}) {
            for (const int processes : {1, 2, 4}) {
                benchmark::RegisterBenchmark(
                    fmt::format("BM_{}/{}/processes:{}", name, store, processes).c_str(), RunProcesses,
                    postgres, processes, command)
                    ->Iterations(1)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    return true;
}();

}  // namespace
