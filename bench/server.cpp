// Logins and uploads per second against the game server on loopback, with a SQLite file.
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
#include <thread>
#include <vector>

#include "gameserver/body_codec.h"
#include "gameserver/game_server.h"

namespace {

constexpr int kPlayers = 512;
constexpr int kClientThreads = 4;
constexpr int kRequestsPerThread = 5000;
constexpr auto kTimeLimit = std::chrono::seconds(10);

std::string Record(int level) {
    return fmt::format(
        R"({{"mPlayerId":"","mNickName":"bench","mIconUrl":"","mGuideStep":1,"mMoney":0,"mTotalMoney":0,)"
        R"("mNewPlayerCash":0,"mPassLevelBonus":0,"mScore":{},"mLevel":{},"mOpenId":""}})",
        level * 100, level);
}

std::string Body(const std::string& command, int serial, const std::string& data, const std::string& device,
                 const std::string& player) {
    return gameserver::EncodeRequestBody(fmt::format(
        R"({{"command":"{}","timestamp":"{}","channelId":"","data":{},"deviceId":"{}","playerId":"{}","version":"1.0.2"}})",
        command, serial, data, device, player));
}

// One server on a fresh file with kPlayers known players, shared by the benchmarks.
struct LoopbackServer {
    LoopbackServer() {
        path =
            (std::filesystem::temp_directory_path() / fmt::format("zorvek-bench-{}.db", ::getpid())).string();
        gameserver::GameServerOptions options;
        options.mDatabasePath = path;
        options.mThreads = 2 * kClientThreads;
        options.mLogger = [](engine::LogLevel, std::string_view) {};
        server = std::make_unique<gameserver::GameServer>(options);
        port = server->Start("127.0.0.1", 0).mPort;
        httplib::Client client("127.0.0.1", port);
        for (int i = 0; i < kPlayers; ++i) {
            const std::string device = fmt::format("bench-device-{}", i);
            const auto reply =
                client.Post("/playerLogin.action", Body("playerLogin", 1, Record(1), device, ""),
                            "application/x-www-form-urlencoded");
            devices.push_back(device);
            ids.push_back(
                reply ? nlohmann::json::parse(reply->body)["responseMsg"]["data"].value("mPlayerId", "")
                      : std::string());
        }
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
    std::vector<std::string> devices;
    std::vector<std::string> ids;
};

LoopbackServer& Server() {
    static LoopbackServer server;
    return server;
}

// Several keep-alive clients, each sending up to a fixed count of requests, all stopping at the
// time limit. Returns the requests answered with success and the wall time taken.
struct LoadResult {
    std::int64_t mOk = 0;
    std::int64_t mFailed = 0;
    double mSeconds = 0;
};

using RequestMaker = std::function<std::pair<std::string, std::string>(int thread, int index)>;

LoadResult RunLoad(const RequestMaker& make) {
    std::atomic<std::int64_t> ok{0};
    std::atomic<std::int64_t> failed{0};
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + kTimeLimit;
    std::vector<std::thread> threads;
    for (int t = 0; t < kClientThreads; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", Server().port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            for (int i = 0; i < kRequestsPerThread && std::chrono::steady_clock::now() < deadline; ++i) {
                const auto [path, body] = make(t, i);
                const auto reply = client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
                const bool good = reply && reply->status == 200 &&
                                  reply->body.find("\"data\":{\"error\":") == std::string::npos;
                (good ? ok : failed).fetch_add(1, std::memory_order_relaxed);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {ok.load(), failed.load(), elapsed.count()};
}

void Report(benchmark::State& state, const LoadResult& result) {
    state.SetIterationTime(result.mSeconds);
    state.counters["requests_per_s"] = static_cast<double>(result.mOk) / result.mSeconds;
    state.counters["requests"] = static_cast<double>(result.mOk);
    if (result.mFailed > 0) {
        state.SkipWithError(fmt::format("{} requests failed", result.mFailed).c_str());
    }
}

int Player(int thread, int index) {
    return (thread * kRequestsPerThread + index) % kPlayers;
}

void BM_LoginKnownPlayers(benchmark::State& state) {
    LoopbackServer& server = Server();
    for (auto _ : state) {
        Report(state, RunLoad([&](int thread, int index) {
                   const int player = Player(thread, index);
                   return std::pair{
                       std::string("/playerLogin.action"),
                       Body("playerLogin", index + 2, Record(1), server.devices[player], server.ids[player])};
               }));
    }
}

void BM_UploadRecords(benchmark::State& state) {
    LoopbackServer& server = Server();
    for (auto _ : state) {
        Report(state, RunLoad([&](int thread, int index) {
                   const int player = Player(thread, index);
                   return std::pair{std::string("/uploadData.action"),
                                    Body("uploadData", index + 2,
                                         R"({"mType":"1","mData":)" + Record(index % 900 + 1) + "}",
                                         server.devices[player], server.ids[player])};
               }));
    }
}

BENCHMARK(BM_LoginKnownPlayers)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadRecords)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
