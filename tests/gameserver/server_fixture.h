// Test fixture: the game server on a loopback port over a fresh store (of the kind the run tests),
// spoken to as the game speaks, and audited when each test ends.
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gameserver/audit.h"
#include "gameserver/body_codec.h"
#include "gameserver/game_server.h"
#include "gameserver/json_value.h"
#include "gameserver/player_store.h"
#include "test_store.h"

namespace gameserver::test {

// The game's player record in its own compact form and key order.
struct Record {
    std::string nick{};
    std::string icon{};
    int guide = 0;
    int money = 0;
    int score = 0;
    int level = 1;
    std::string openId{};

    std::string Json() const {
        return fmt::format(
            R"({{"mPlayerId":"","mNickName":"{}","mIconUrl":"{}","mGuideStep":{},"mMoney":{},"mTotalMoney":{},)"
            R"("mNewPlayerCash":7,"mPassLevelBonus":9,"mScore":{},"mLevel":{},"mOpenId":"{}"}})",
            nick, icon, guide, money, money, score, level, openId);
    }
};

struct Reply {
    int status = 0;
    std::string body;
    gameserver::Json data;  // responseMsg.data when the body parses

    int Error() const { return data.is_object() && data.contains("error") ? data["error"].get<int>() : 0; }
};

class ServerOnLoopback : public ::testing::Test {
  public:
    // The envelope exactly as the game writes it, values inserted as they are.
    static std::string Envelope(const std::string& command, int serial, const std::string& data,
                                const std::string& device, const std::string& player) {
        return fmt::format(
            R"({{"command":"{}","timestamp":"{}","channelId":"","data":{},"deviceId":"{}","playerId":"{}","version":"1.0.2"}})",
            command, serial, data, device, player);
    }

    static Reply Post(httplib::Client& client, const std::string& path, const std::string& body) {
        const httplib::Result result = client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
        Reply reply;
        if (!result) {
            ADD_FAILURE() << "no HTTP reply for " << path << ": " << httplib::to_string(result.error());
            return reply;
        }
        reply.status = result->status;
        reply.body = result->body;
        const gameserver::Json root = gameserver::Json::parse(reply.body, nullptr, false);
        if (!root.is_discarded() && root.contains("responseMsg")) {
            reply.data = root["responseMsg"]["data"];
        }
        return reply;
    }

  protected:
    void SetUp() override { Start(); }

    // Every test leaves a store whose money adds up.
    void TearDown() override {
        server->Stop();
        for (const std::string& problem : Audit(*store.Open()).mProblems) {
            ADD_FAILURE() << "audit: " << problem;
        }
    }

    void Start() {
        GameServerOptions options;
        options.mOpenStore = store.Opener();
        options.mClock = [this] { return now.load(); };
        options.mGrantRules = rules;
        options.mRandom = random;
        options.mHttpLimits = httpLimits;
        options.mNewPlayersPerMinute = newPlayersPerMinute;
        options.mBusyTimeout = busyTimeout;
        options.mLogger = [this](engine::LogLevel, std::string_view line) {
            std::lock_guard lock(logMutex);
            logLines.emplace_back(line);
        };
        server = std::make_unique<GameServer>(options);
        const StartResult started = server->Start("127.0.0.1", 0);
        ASSERT_TRUE(started.Ok()) << started.mError;
        EXPECT_EQ(server->BaseUrl(), fmt::format("http://127.0.0.1:{}/", started.mPort));
        port = started.mPort;
    }

    void Restart() {
        server->Stop();
        Start();
    }

    Reply PostBody(const std::string& path, const std::string& body) {
        httplib::Client client("127.0.0.1", port);
        return Post(client, path, body);
    }

    Reply Send(const std::string& command, const std::string& data, const std::string& device,
               const std::string& player, int serial = 2) {
        return PostBody("/" + command + ".action",
                        EncodeRequestBody(Envelope(command, serial, data, device, player)));
    }

    // `clients` keep-alive connections, each on its own thread, all starting together and each
    // sending the same command `perClient` times. The replies in no particular order.
    std::vector<Reply> SendConcurrently(int clients, int perClient, const std::string& command,
                                        const std::string& data, const std::string& device,
                                        const std::string& player) {
        std::vector<std::vector<Reply>> replies(static_cast<std::size_t>(clients));
        std::latch ready(clients);
        std::vector<std::thread> threads;
        for (std::vector<Reply>& mine : replies) {
            threads.emplace_back([&, perClient] {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                // Headers and body go out in two writes; without this each request waits ~40 ms
                // for the server's delayed acknowledgement.
                client.set_tcp_nodelay(true);
                ready.arrive_and_wait();
                for (int i = 0; i < perClient; ++i) {
                    mine.push_back(Post(client, "/" + command + ".action",
                                        EncodeRequestBody(Envelope(command, i + 2, data, device, player))));
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        std::vector<Reply> all;
        for (std::vector<Reply>& mine : replies) {
            all.insert(all.end(), mine.begin(), mine.end());
        }
        return all;
    }

    Reply Login(const Record& record, const std::string& device, const std::string& player = "") {
        return Send("playerLogin", record.Json(), device, player);
    }
    Reply Upload(const Record& record, const std::string& device, const std::string& player) {
        return Send("uploadData", R"({"mType":"1","mData":)" + record.Json() + "}", device, player);
    }
    Reply Find(const std::string& device, const std::string& player) {
        return Send("findData", R"({"error":0,"value":1})", device, player);
    }

    // A new player on `device`, logged in at `now`.
    std::string NewPlayer(const Record& record = {}, const std::string& device = "D1") {
        const Reply reply = Login(record, device);
        EXPECT_EQ(reply.Error(), 0) << reply.body;
        return reply.data.value("mPlayerId", "");
    }

    TestStore store;
    std::atomic<std::int64_t> now{1700000000};
    // What the server starts with; a fixture may change them before SetUp.
    GrantRules rules = GrantRules::Defaults();
    RandomSource random = SeededRandom(7);
    HttpLimits httpLimits;
    int newPlayersPerMinute = PlayerCommands::kDefaultNewPlayersPerMinute;
    std::chrono::milliseconds busyTimeout = StoreSettings::kDefaultBusyTimeout;
    std::unique_ptr<GameServer> server;
    int port = 0;
    std::mutex logMutex;
    std::vector<std::string> logLines;
};

}  // namespace gameserver::test
