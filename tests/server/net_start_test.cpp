// A start of the game's connection as the loading screen makes it (frame 7: the command
// handler, frame 8: the login), each in a fresh process of this test binary, on a headless
// frame loop stepped by exactly 1/60 s, against the reference server run in-process or a
// server that is down. The process writes a trace that the tests read.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/data_dir.h"
#include "engine/frame_loop.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/trace.h"
#include "events/constant_notification.h"
#include "events/gm_event_args.h"
#include "events/gm_notification.h"
#include "framework/event/event_component.h"
#include "framework/event/event_handler.h"
#include "framework/framework_registry.h"
#include "framework/variable/variable_any.h"
#include "framework/web_request/web_request_component.h"
#include "net_test_support.h"
#include "server/command_handler.h"
#include "server/form_body_encoder.h"
#include "server/player_service.h"
#include "startup/config_component.h"
#include "startup/embedded_server.h"
#include "startup/framework_module.h"
#include "startup/game_entry.h"
#include "util/timer_manager.h"

extern char** environ;

namespace zorvek {
namespace {

constexpr const char* kStartVariable = "ZORVEK_NET_START";
// Frames a start may take before it gives up (game time; the network is waited for in real time).
constexpr int kFrameLimit = 900;

// Exit status of a start.
enum StartResult { kLoggedIn = 0, kLoginFailed = 1, kNoLoginFinish = 2 };

struct StartPlan {
    std::string dataDir;
    std::string tracePath;
    // Empty: the built-in server.
    std::string serverUrl;
};

// Runs the start described by `plan` and returns its exit status.
int RunStart(const StartPlan& plan) {
    engine::Trace::Open(plan.tracePath);
    engine::DataDir::Set(plan.dataDir);
    engine::FrameLoop loop(engine::FramePacing::Unpaced);
    TimerManager::UseFrameLoop(&loop);

    framework::FrameworkRegistry registry;
    auto& events = registry.Add<FrameworkModule<framework::EventComponent>>()->Get();
    auto& web = *registry.Add<framework::WebRequestComponent>(events);
    auto& config = *registry.Add<ConfigComponent>();
    engine::Node scene("Scene");
    GameEntry::Start(registry, scene);
    std::unique_ptr<EmbeddedServer> server;
    if (plan.serverUrl.empty()) {
        server = EmbeddedServer::Start(config);
    } else {
        config.ServerUrl = plan.serverUrl;
    }
    const engine::FrameLoop::Connection update = loop.Register(
        engine::FramePhase::FrameworkUpdate, [&registry] { registry.Update(1.0f / 60.0f, 1.0f / 60.0f); });

    std::optional<bool> loginFinish;
    struct Listener {
        std::optional<bool>* result;
        void OnLoading(const void*, const framework::GameEventArgs& e) {
            const auto& args = static_cast<const GMEventArgs&>(e);
            if (args.EventType == Constant::Notification::LoginFinish) {
                const bool success = framework::ReadBool(args.UserData).value_or(false);
                *result = success;
                engine::Log::Info("LoginFinish {0}", success ? "true" : "false");
            }
        }
    } listener{&loginFinish};
    GMNotification::AddNotification(Constant::Notification::EventId_Loading,
                                    framework::EventHandler(&listener, &Listener::OnLoading));

    for (int frame = 1; frame <= kFrameLimit && !loginFinish; ++frame) {
        // Game time stands still while a request is on the wire, so a reply is never late
        // because frames outran the network.
        while (web.WaitingCount() > 0) {
            web.Update(0.0f, 0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        loop.RunFrame();
        if (frame == 7) {
            CommandHandler::Instance().init();
        } else if (frame == 8) {
            PlayerService::Instance().RequestUserLogin(0);
        }
    }
    GMNotification::RemoveNotification(Constant::Notification::EventId_Loading,
                                       framework::EventHandler(&listener, &Listener::OnLoading));
    TimerManager::UseFrameLoop(nullptr);
    TimerManager::Destroy();
    registry.Shutdown();
    GameEntry::Clear();
    server.reset();
    engine::Trace::Close();
    return !loginFinish ? kNoLoginFinish : *loginFinish ? kLoggedIn : kLoginFailed;
}

// A process started with kStartVariable set is a start, not a test run: it runs before the
// tests are even listed and leaves with the start's status.
int RunStartIfAsked() {
    const char* request = std::getenv(kStartVariable);
    if (request == nullptr) {
        return 0;
    }
    const nlohmann::json plan = nlohmann::json::parse(request);
    std::_Exit(RunStart({plan.at("dataDir"), plan.at("trace"), plan.at("server")}));
}

[[maybe_unused]] const int kStartChild = RunStartIfAsked();

// Starts this binary as a start process and waits for its status.
int SpawnStart(const StartPlan& plan) {
    const std::string request =
        std::string(kStartVariable) + "=" +
        nlohmann::json{{"dataDir", plan.dataDir}, {"trace", plan.tracePath}, {"server", plan.serverUrl}}
            .dump();
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment.push_back(*entry);
    }
    environment.push_back(const_cast<char*>(request.c_str()));
    environment.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    char* argv[] = {self.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environment.data()) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<nlohmann::json> ReadTrace(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

std::vector<nlohmann::json> OfKind(const std::vector<nlohmann::json>& trace, const std::string& kind) {
    std::vector<nlohmann::json> found;
    for (const auto& line : trace) {
        if (line.at("kind") == kind) {
            found.push_back(line);
        }
    }
    return found;
}

// The first log line that starts with `prefix`; null when there is none.
nlohmann::json LogLine(const std::vector<nlohmann::json>& trace, const std::string& prefix) {
    for (const auto& line : OfKind(trace, "log")) {
        if (line.at("text").get<std::string>().starts_with(prefix)) {
            return line;
        }
    }
    return nullptr;
}

// The request text as the game must write it, made here independently of the game's code.
std::string Envelope(const std::string& command, int serial, const std::string& data,
                     const std::string& deviceId, const std::string& playerId) {
    return R"({"command":")" + command + R"(","timestamp":")" + std::to_string(serial) +
           R"(","channelId":"","data":)" + data + R"(,"deviceId":")" + deviceId + R"(","playerId":")" +
           playerId + R"(","version":"1.0.0"})";
}

std::string NewRecord(const std::string& playerId) {
    return R"({"mPlayerId":")" + playerId +
           R"(","mNickName":"","mIconUrl":"","mGuideStep":0,"mMoney":0,"mTotalMoney":0,"mNewPlayerCash":0,)"
           R"("mPassLevelBonus":0,"mScore":0,"mLevel":1,"mOpenId":""})";
}

int UnusedPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

class NetStartTest : public ::testing::Test {
  protected:
    NetStartTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvek-net-start-XXXXXX").string();
        mRoot = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        std::filesystem::create_directories(mRoot / "data");
    }
    ~NetStartTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(mRoot, ignored);
    }

    std::vector<nlohmann::json> Start(const std::string& name, int expectedStatus,
                                      const std::string& server = {}) {
        const std::string trace = (mRoot / (name + ".jsonl")).string();
        EXPECT_EQ(SpawnStart({(mRoot / "data").string(), trace, server}), expectedStatus) << name;
        return ReadTrace(trace);
    }
    std::string DeviceId() const {
        std::string id;
        std::ifstream(mRoot / "data" / "device_id") >> id;
        return id;
    }

    std::filesystem::path mRoot;
};

TEST_F(NetStartTest, LogsInToTheBuiltInServerAndAgainAsTheSamePlayer) {
    const std::vector<nlohmann::json> first = Start("first", kLoggedIn);
    const std::string device = DeviceId();
    ASSERT_EQ(device.size(), 32u);

    const std::vector<nlohmann::json> requests = OfKind(first, "http");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].at("frame"), 7);
    EXPECT_EQ(requests[0].at("method"), "POST");
    EXPECT_TRUE(requests[0].at("url").get<std::string>().ends_with("/time.action"));
    EXPECT_EQ(requests[0].at("body"),
              FormBodyEncoder::Encode("requestMsg=" + Envelope("time", 1, "{}", device, "")));
    EXPECT_EQ(requests[1].at("frame"), 8);
    EXPECT_TRUE(requests[1].at("url").get<std::string>().ends_with("/playerLogin.action"));
    EXPECT_EQ(requests[1].at("body"),
              FormBodyEncoder::Encode("requestMsg=" + Envelope("playerLogin", 2, NewRecord(""), device, "")));

    const nlohmann::json idLine = LogLine(first, "[Zorvek] UserData.PlayerId:");
    ASSERT_FALSE(idLine.is_null());
    const std::string playerId = idLine.at("text").get<std::string>().substr(27);
    EXPECT_EQ(playerId.size(), 17u);
    EXPECT_FALSE(LogLine(first, "LoginFinish true").is_null());

    const std::vector<nlohmann::json> second = Start("second", kLoggedIn);
    const std::vector<nlohmann::json> again = OfKind(second, "http");
    ASSERT_EQ(again.size(), 2u);
    // The stored record carries the id, and so does the envelope.
    EXPECT_EQ(again[1].at("body"),
              FormBodyEncoder::Encode("requestMsg=" +
                                      Envelope("playerLogin", 2, NewRecord(playerId), device, playerId)));
    const nlohmann::json idAgain = LogLine(second, "[Zorvek] UserData.PlayerId:");
    ASSERT_FALSE(idAgain.is_null());
    EXPECT_EQ(idAgain.at("text"), idLine.at("text"));
}

TEST_F(NetStartTest, LoginToAServerThatIsDownFailsByTimeOut) {
    const std::string down = "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/";
    const std::vector<nlohmann::json> trace = Start("down", kLoginFailed, down);

    const std::vector<nlohmann::json> requests = OfKind(trace, "http");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].at("url"), down + "playerLogin.action");
    EXPECT_FALSE(LogLine(trace, "[Zorvek] 请求失败").is_null());
    const nlohmann::json finish = LogLine(trace, "LoginFinish false");
    ASSERT_FALSE(finish.is_null());
    // 5000 ms is 300 frames of 1/60 s: the first tick past it fails the login, whose
    // notification is delivered by the bus at the next frame.
    const int waited = finish.at("frame").get<int>() - requests[1].at("frame").get<int>();
    EXPECT_GE(waited, 300);
    EXPECT_LE(waited, 303);
    EXPECT_TRUE(LogLine(trace, "[Zorvek] UserData.PlayerId:").is_null());
}

}  // namespace
}  // namespace zorvek
