// Logins, grants and withdrawals per second through 1, 2 and 4 zorvek-server processes on one store,
// a SQLite file or a PostgreSQL database (the one ZORVEK_TEST_POSTGRES names; run through
// scripts/postgres_cluster.sh run), the clients spread over the processes as a load balancer would.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gameserver/body_codec.h"
#include "gameserver/server_fixture.h"
#include "gameserver/server_process.h"
#include "gameserver/test_store.h"

namespace {

using gameserver::test::ServerOnLoopback;
using gameserver::test::ServerProcess;
using gameserver::test::TestStore;

// Measures how many requests per second a store takes when one or several server processes work on
// it at once. Registration before main creates a benchmark for each mix of store, command and
// process count. RunProcesses carries out each one: it fills a new store, starts the servers,
// sends the load from client threads and reports the rate. Players are plain numbers, and the same
// functions turn a number into ids both when the store is filled and when a request is made, so
// the two agree. Only the stretch from starting the client threads to joining them is timed.
constexpr int kClientThreads = 16;
constexpr int kRequestsPerThread = 1000;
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

// Sixteen upper-case hex digits with leading zeros follow the P: player 255 is P00000000000000FF.
std::string PlayerId(int player) {
    return fmt::format("P{:016X}", player);
}

// kPlayers players, bound and funded through the ledger.
void AddPlayers(gameserver::PlayerStore& store) {
    const std::int64_t now = std::time(nullptr);
    // All players go in through one transaction rather than 16,000 separate ones.
    store.Transact([&](gameserver::PlayerTransaction& transaction) {
        for (int player = 0; player < kPlayers; ++player) {
            gameserver::PlayerRow row;
            row.mPlayerId = PlayerId(player);
            row.mDeviceId = Device(player);
            row.mOpenId = OpenId(player);
            row.mCreatedAt = now;
            transaction.InsertPlayer(row);
            // Comes after InsertPlayer because the change names the player by the id of that row.
            transaction.ApplyCheckedBalanceChange({row.mPlayerId, kFunds, gameserver::LedgerKind::Refund, "bench", now});
        }
    });
}

// A login carries the device and open id with an empty player id; the other two commands name the
// player by id as well.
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
    // Reached only by a value outside the enumerators; a new command needs its case here and in
    // Path.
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
        // Declared before the directory and the servers, so it is destroyed after them: the server
        // objects go first, then the directory with their error output, then the store.
        std::unique_ptr<TestStore> store;
        try {
            store = std::make_unique<TestStore>(postgres);
            // The opened store is a temporary that ends with this statement, so the benchmark's
            // own handle is gone before the servers start.
            AddPlayers(*store->Open());
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
        zorvek::test::TempDir dir;
        std::vector<std::unique_ptr<ServerProcess>> servers;
        std::vector<int> ports;
        for (int i = 0; i < processes; ++i) {
            // Port 0 lets the system pick a free port, which WaitListening returns. Each server is
            // waited for before the next one starts.
            servers.push_back(std::make_unique<ServerProcess>(
                std::vector<std::string>{"--listen", "127.0.0.1:0", "--db", store->DbArgument()},
                dir.File(fmt::format("err{}", i))));
            ports.push_back(servers.back()->WaitListening());
            // A port of 0 means the server did not come up, so its error output becomes the
            // benchmark's message.
            if (ports.back() == 0) {
                state.SkipWithError(servers.back()->Stderr().c_str());
                return;
            }
        }
        std::atomic<std::int64_t> ok{0};
        std::atomic<std::int64_t> failed{0};
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + kTimeLimit;
        std::vector<std::thread> threads;
        for (int t = 0; t < kClientThreads; ++t) {
            // t is captured by value because the loop goes on changing it; the rest may be
            // captured by reference because the threads are joined before those variables go out
            // of scope.
            threads.emplace_back([&, t] {
                // A client stays with one process: with 4 processes, clients 1, 5, 9 and 13 all
                // speak to the second.
                httplib::Client client("127.0.0.1", ports[static_cast<std::size_t>(t % processes)]);
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                // The deadline is checked between requests, so one already sent is still finished
                // and counted, and the run can last slightly longer than the limit.
                for (int i = 0; i < kRequestsPerThread && std::chrono::steady_clock::now() < deadline; ++i) {
                    // Each client has its own block of 1,000 players: client 3 at request 7 acts
                    // for player 3007, and the highest is 15 * 1000 + 999 = 15999, the last one
                    // added.
                    const auto reply =
                        client.Post(Path(command), gameserver::EncodeRequestBody(Request(command, t * kRequestsPerThread + i)),
                                    "application/x-www-form-urlencoded");
                    // A refusal can arrive with status 200 and an error as the first field of its
                    // data, so the status alone does not show success.
                    const bool good = reply && reply->status == 200 &&
                                      reply->body.find("\"data\":{\"error\":") == std::string::npos;
                    (good ? ok : failed).fetch_add(1, std::memory_order_relaxed);
                }
            });
        }
        // Joining comes before the clock and the counters are read, so the time covers the slowest
        // client and the relaxed additions are all visible.
        for (std::thread& thread : threads) {
            thread.join();
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        // The benchmarks are registered with UseManualTime, so this value is the reported time,
        // and filling the store and starting the servers stay out of it.
        state.SetIterationTime(elapsed.count());
        // Successes only: 16,000 of them in 4 seconds give 4,000.
        state.counters["requests_per_s"] = static_cast<double>(ok.load()) / elapsed.count();
        state.counters["requests"] = static_cast<double>(ok.load());
        if (failed.load() > 0) {
            state.SkipWithError(fmt::format("{} requests failed", failed.load()).c_str());
        }
    }
}

// The initialiser runs before main, so the benchmarks are registered by the time the library looks
// for them; the value itself carries nothing.
const bool kRegistered = [] {
    for (const auto& [store, postgres] : {std::pair{"sqlite", false}, std::pair{"postgresql", true}}) {
        for (const auto& [name, command] : {std::pair{"Login", Command::Login}, std::pair{"AddCash", Command::AddCash},
                                            std::pair{"OutCash", Command::OutCash}}) {
            for (const int processes : {1, 2, 4}) {
                // Gives names such as "BM_AddCash/sqlite/processes:2", 2 * 3 * 3 = 18 in all. The
                // arguments after RunProcesses must follow the order of its parameters after the
                // state.
                benchmark::RegisterBenchmark(fmt::format("BM_{}/{}/processes:{}", name, store, processes).c_str(),
                                             RunProcesses, postgres, processes, command)
                    ->Iterations(1)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    return true;
}();

}  // namespace
