// Logins, uploads, grants and withdrawals per second against the game server on loopback, with a
// SQLite file.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gameserver/body_codec.h"
#include "gameserver/game_server.h"
#include "gameserver/sqlite_player_store.h"
#include "http_load.h"

namespace {

constexpr int kPlayers = 512;
constexpr int kClientThreads = 4;
constexpr int kRequestsPerThread = 5000;
constexpr auto kTimeLimit = std::chrono::seconds(10);

// Every player is bound, so its withdrawals are not refused for want of an open id.
std::string Record(int level, const std::string& openId) {
    return fmt::format(
        R"({{"mPlayerId":"","mNickName":"bench","mIconUrl":"","mGuideStep":1,"mMoney":0,"mTotalMoney":0,)"
        R"("mNewPlayerCash":0,"mPassLevelBonus":0,"mScore":{},"mLevel":{},"mOpenId":"{}"}})",
        level * 100, level, openId);
}

std::string Body(const std::string& command, int serial, const std::string& data, const std::string& device,
                 const std::string& player) {
    return gameserver::EncodeRequestBody(fmt::format(
        R"({{"command":"{}","timestamp":"{}","channelId":"","data":{},"deviceId":"{}","playerId":"{}","version":"1.0.2"}})",
        command, serial, data, device, player));
}

// One server on a fresh file with kPlayers known players, bound and with money enough for every
// withdrawal, shared by the benchmarks.
struct LoopbackServer {
    LoopbackServer() {
        path =
            (std::filesystem::temp_directory_path() / fmt::format("zorvek-bench-{}.db", ::getpid())).string();
        gameserver::GameServerOptions options;
        options.mDatabasePath = path;
        options.mLogger = [](engine::LogLevel, std::string_view) {};
        // The new-player benchmark creates far more than a real minute's worth.
        options.mNewPlayersPerMinute = 0;
        // Every reading of the clock is a new game day, so neither the one withdrawal a day nor the
        // daily cap of grants refuses the load; the checks still run.
        options.mClock = [this] { return kFirstDay + kDay * days.fetch_add(1, std::memory_order_relaxed); };
        server = std::make_unique<gameserver::GameServer>(options);
        port = server->Start("127.0.0.1", 0).mPort;
        httplib::Client client("127.0.0.1", port);
        for (int i = 0; i < kPlayers; ++i) {
            const std::string device = fmt::format("bench-device-{}", i);
            const std::string openId = fmt::format("bench-open-{}", i);
            const auto reply =
                client.Post("/playerLogin.action", Body("playerLogin", 1, Record(1, openId), device, ""),
                            "application/x-www-form-urlencoded");
            devices.push_back(device);
            openIds.push_back(openId);
            ids.push_back(
                reply ? nlohmann::json::parse(reply->body)["responseMsg"]["data"].value("mPlayerId", "")
                      : std::string());
        }
        gameserver::SqlitePlayerStore store(path);
        store.Transact([&](gameserver::PlayerTransaction& transaction) {
            for (const std::string& id : ids) {
                transaction.ApplyCheckedBalanceChange(
                    {id, kFunds, gameserver::LedgerKind::Grant, "bench", kFirstDay});
            }
        });
    }
    ~LoopbackServer() {
        server->Stop();
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(path + suffix);
        }
    }

    std::string path;
    std::unique_ptr<gameserver::GameServer> server;
    int port = 0;
    static constexpr std::int64_t kFirstDay = 1700000000;
    static constexpr std::int64_t kDay = 86400;
    static constexpr std::int64_t kFunds = 2000000000;  // cents; 200,000 of the largest withdrawal
    std::atomic<std::int64_t> days{0};
    std::vector<std::string> devices;
    std::vector<std::string> openIds;
    std::vector<std::string> ids;
};

LoopbackServer& Server() {
    static LoopbackServer server;
    return server;
}

int Player(int thread, int index) {
    return (thread * kRequestsPerThread + index) % kPlayers;
}

// Who sends a request: its device and player id.
using Sender = std::function<std::pair<std::string, std::string>(int thread, int index)>;

// The known players in turn.
std::pair<std::string, std::string> KnownPlayer(int thread, int index) {
    const int player = Player(thread, index);
    return {Server().devices[player], Server().ids[player]};
}

// One command for every request, from `sender`; its data made for the request's player (when known)
// and index.
void RunCommand(benchmark::State& state, const std::string& command,
                const std::function<std::string(int player, int index)>& data,
                const Sender& sender = KnownPlayer) {
    for (auto _ : state) {
        bench::HttpLoad::Run({Server().port}, kClientThreads, kRequestsPerThread, kTimeLimit,
                             [&](int thread, int index) {
                                 const auto [device, player] = sender(thread, index);
                                 return std::pair{"/" + command + ".action",
                                                  Body(command, index + 2, data(Player(thread, index), index),
                                                       device, player)};
                             })
            .Report(state);
    }
}

void BM_LoginKnownPlayers(benchmark::State& state) {
    RunCommand(state, "playerLogin", [](int player, int) { return Record(1, Server().openIds[player]); });
}

// Every request a device never seen before: the lookup by device, a new player id and its row.
void BM_LoginNewPlayers(benchmark::State& state) {
    static std::atomic<int> runs{0};
    const int run = runs.fetch_add(1);
    RunCommand(
        state, "playerLogin", [](int, int) { return Record(1, ""); },
        [run](int thread, int index) {
            return std::pair{fmt::format("new-device-{}-{}-{}", run, thread, index), std::string()};
        });
}

void BM_UploadRecords(benchmark::State& state) {
    RunCommand(state, "uploadData", [](int player, int index) {
        return R"({"mType":"1","mData":)" + Record(index % 900 + 1, Server().openIds[player]) + "}";
    });
}

// Board bonuses: the band, the day's credits and grants, a new wallet id, the grant and its ledger row.
void BM_AddCash(benchmark::State& state) {
    RunCommand(state, "addCash", [](int, int) { return std::string(R"({"error":0,"value":3})"); });
}

// Withdrawals of the largest regular amount, every one accepted: the day's row, the balance, the
// withdrawal row and its ledger row.
void BM_OutCash(benchmark::State& state) {
    RunCommand(state, "outCash", [](int, int) { return std::string(R"({"error":0,"value":5})"); });
}

BENCHMARK(BM_LoginKnownPlayers)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginNewPlayers)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadRecords)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddCash)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutCash)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
