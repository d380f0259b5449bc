/*
 * Runs the network service against a real HTTP server on a loopback port and checks both what
 * reaches the server and what comes back to the command's handler. A test queues a command, then
 * pumps web requests, the shared bus and the command queue by hand until a condition holds. The
 * server answers on other threads, so its record of requests sits behind a mutex, while handler
 * results are gathered on the test thread. The fixture installs its own decoder, settings and web
 * component process-wide and takes them out again at the end.
 */
#include "server/net_service.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/form_codec.h"
#include "engine/trace.h"
#include "events/gm_notification.h"
#include "framework/web_request/web_request_component.h"
#include "net_test_support.h"
#include "server/command_delegate.h"
#include "server/command_service.h"
#include "server/net_int_value.h"
#include "server/net_string_value.h"
#include "server/server_settings.h"
#include "support/log_capture.h"

namespace zorvek {
namespace {

// "time" replies decode as text values, every other command's as integer values.
class TestDecoder : public CommandDelegate {
  public:
    bool ExecuteCommand(NetData& nd, std::string_view data) override {
        return nd.Command == "time" ? nd.DeSerialize<NetStringValue>(data)
                                    : nd.DeSerialize<NetIntValue>(data);
    }
};

struct Received {
    std::string path;
    std::string contentType;
    std::string body;
};

// The server's handler reads mStatus and mReply from another thread, so a test sets them before it
// sends. Their defaults, 200 and an empty body, make an answer that completes no command.
class NetServiceTest : public ::testing::Test {
  protected:
    NetServiceTest() : mWeb(test::SharedBus()) {
        mPreviousDecoder = CommandDelegate::Delegate();
        CommandDelegate::SetDelegate(&mDecoder);
        NetService::SetWebRequest(&mWeb);
        // The source copies mSettings at each call, so a flag changed between two sends takes
        // effect on the second one.
        mPreviousSettings = ServerSettings::SetSource([this] { return mSettings; });
        // The pattern must match the whole path, so both /addCash.action and /test/addCash.action
        // land here and are told apart by the recorded path. A request without a route gets 404.
        mServer.Post(R"(/.*\.action)", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(mMutex);
                mReceived.push_back({request.path, request.get_header_value("Content-Type"), request.body});
            }
            response.status = mStatus;
            response.set_content(mReply, "text/plain");
        });
        mServer.Get("/avatar.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("PNG", "image/png");
        });
        // One request per connection, so that stopping the server does not wait for idle ones.
        mServer.set_keep_alive_max_count(1);
        const int port = mServer.bind_to_any_port("127.0.0.1");
        mBase = "http://127.0.0.1:" + std::to_string(port) + "/";
        mSettings.ServerUrl = mBase;
        mSettings.TestServerUrl = mBase + "test/";
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        // The next command takes serial 1, which the reply text in the first test names to find
        // its command.
        NetData::m_currentIndex = 1;
        test::FailPendingCommands(mClock);
    }
    ~NetServiceTest() override {
        mServer.stop();
        mThread.join();
        // Handlers left in the queue hold this fixture's address, so they are failed while its
        // members still exist.
        test::FailPendingCommands(mClock);
        NetService::SetWebRequest(nullptr);
        ServerSettings::SetSource(std::move(mPreviousSettings));
        CommandDelegate::SetDelegate(mPreviousDecoder);
    }

    // Sends through the real queue; the handler's calls are recorded.
    void Send(const std::string& command) {
        CommandService::Instance().AddExecuteCommand(std::make_shared<NetData>(
            command, NetIntValue(3),
            [this](CallBackStatus status, const NetObject& data) {
                // Each handler call adds one entry to both lists, so equal indexes belong to the
                // same call. The copy lets a test read the reply after the call has returned.
                mStatuses.push_back(status);
                mData.push_back(data);
            },
            false, true));
    }
    // Frames until `done` holds: web requests, the bus, then the command tick.
    bool PumpUntil(const std::function<bool()>& done) {
        // The limit is real time, while the clock that times commands out is mClock, which this
        // loop never moves. A slow server therefore cannot turn into a command time-out here.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            mWeb.Update(0.0f, 0.0f);
            test::SharedBus().Update();
            CommandService::Instance().ExecuteCommand();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool PumpUntilHandled() {
        return PumpUntil([this] { return !mStatuses.empty(); });
    }
    // Until every request has its answer, and that answer has been through the queue.
    bool PumpUntilAnswered() {
        const bool answered = PumpUntil([this] { return mWeb.WaitingCount() == 0; });
        // Tests that expect no handler call depend on this extra pass: an answer still on the bus
        // or in the queue would otherwise look like one that was ignored.
        test::SharedBus().Update();
        CommandService::Instance().ExecuteCommand();
        return answered;
    }
    std::size_t ReceivedCount() {
        std::lock_guard lock(mMutex);
        return mReceived.size();
    }

    test::TempDataDir mDataDir;
    test::ManualMillis mClock;
    TestDecoder mDecoder;
    CommandDelegate* mPreviousDecoder = nullptr;
    framework::WebRequestComponent mWeb;
    ServerSettings mSettings;
    ServerSettings::Source mPreviousSettings;
    httplib::Server mServer;
    std::thread mThread;
    std::string mBase;
    std::mutex mMutex;
    std::vector<Received> mReceived;
    int mStatus = 200;
    std::string mReply;
    std::vector<CallBackStatus> mStatuses;
    std::vector<NetObject> mData;
};

TEST_F(NetServiceTest, PostsTheEncodedFormToTheCommandAddress) {
    std::vector<std::string> trace;
    engine::Trace::OpenSink([&trace](const std::string& line) { trace.push_back(line); });
    test::LogCapture log;
    mReply = R"({"responseMsg":{"command":"addCash","timestamp":"1","data":{"value":9}}})";
    Send("addCash");
    ASSERT_TRUE(PumpUntilHandled());
    engine::Trace::Close();

    ASSERT_EQ(ReceivedCount(), 1u);
    const Received& received = mReceived[0];
    EXPECT_EQ(received.path, "/addCash.action");
    EXPECT_EQ(received.contentType, "application/x-www-form-urlencoded");
    // The server decodes the body before it splits off the form field.
    const std::string decoded = httplib::detail::decode_url(received.body, false);
    ASSERT_TRUE(decoded.starts_with(R"(requestMsg={"command":"addCash","timestamp":"1",)")) << decoded;
    // Decoding loses which characters were escaped and how. Encoding the text again and comparing
    // fixes the exact bytes that were sent.
    EXPECT_EQ(received.body, engine::FormCodec::Encode(decoded));
    EXPECT_TRUE(log.Contains("info:[Zorvek] " + mBase + "addCash.action?" + decoded));

    // The fragment runs on from the address into the body, so one search proves that both stand in
    // the same trace line, with the body in its encoded form.
    const std::string traced =
        R"("kind":"http","method":"POST","url":")" + mBase + R"(addCash.action","body":")";
    bool found = false;
    for (const std::string& line : trace) {
        found = found || line.find(traced + received.body + "\"") != std::string::npos;
    }
    EXPECT_TRUE(found);

    ASSERT_EQ(mStatuses.size(), 1u);
    EXPECT_EQ(mStatuses[0], CallBackStatus::CALL_SUCCESS);
    EXPECT_EQ(mData[0].Get<NetIntValue>()->Value(), 9);
    EXPECT_TRUE(log.Contains(std::string("info:[Zorvek] responseJson：") + mReply));
}

TEST_F(NetServiceTest, TestAddressIsUsedOnlyWhenAskedFor) {
    mSettings.IsDebugTestUrl = true;
    Send("addCash");
    // The server's answers are empty, so no handler would run; the wait is for the request's
    // arrival, which must come before the flag is switched back.
    ASSERT_TRUE(PumpUntil([this] { return ReceivedCount() == 1; }));
    mSettings.IsDebugTestUrl = false;
    Send("addCash");
    ASSERT_TRUE(PumpUntil([this] { return ReceivedCount() == 2; }));
    EXPECT_EQ(mReceived[0].path, "/test/addCash.action");
    EXPECT_EQ(mReceived[1].path, "/addCash.action");
}

// A bare answer is wrapped without serial: "time" still finds its command, others do not.
TEST_F(NetServiceTest, BareAnswerReachesOnlyTime) {
    mReply = R"({"value":"1700000000"})";
    Send("time");
    ASSERT_TRUE(PumpUntilHandled());
    EXPECT_EQ(mStatuses[0], CallBackStatus::CALL_SUCCESS);
    EXPECT_EQ(mData[0].Get<NetStringValue>()->Value(), "1700000000");

    mStatuses.clear();
    mReply = R"({"value":4})";
    Send("addCash");
    // No handler call is expected, so the wait is for the answer itself. The command stays pending
    // until the destructor times it out.
    ASSERT_TRUE(PumpUntilAnswered());
    EXPECT_TRUE(mStatuses.empty());
}

TEST_F(NetServiceTest, TransportFailureIsQueuedAsFailureText) {
    test::LogCapture log;
    mStatus = 500;
    Send("time");
    ASSERT_TRUE(PumpUntilHandled());
    // The clock stood still during the pump, so this status comes from the HTTP 500 and not from a
    // time-out.
    EXPECT_EQ(mStatuses[0], CallBackStatus::CALL_FALIED);
    const auto* reply = mData[0].Get<NetStringValue>();
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->Error(), 0);
    EXPECT_TRUE(log.Contains("error:[Zorvek] 请求失败"));
}

TEST_F(NetServiceTest, EmptyAnswerIsIgnored) {
    test::LogCapture log;
    mReply = "";
    Send("time");
    ASSERT_TRUE(PumpUntilAnswered());
    // Shows that the request did reach the server, so the missing handler call comes from the
    // empty body.
    EXPECT_EQ(ReceivedCount(), 1u);
    EXPECT_TRUE(mStatuses.empty());
    EXPECT_FALSE(log.Contains("responseJson"));
}

TEST_F(NetServiceTest, CustomRequestsRunTheirOwnHandlersOnce) {
    Send("time");  // pending by name: would take any reply text that reached the queue
    // By address: the two downloads may finish in either order.
    std::multimap<std::string, std::string> results;
    NetService& service = NetService::Instance();
    service.CustomRequest(CustomWebRequest(
        mBase + "avatar.png",
        [&](const framework::WebRequestSuccessEventArgs& e) {
            results.emplace("avatar", std::string(e.WebResponseBytes.begin(), e.WebResponseBytes.end()));
        },
        [&](const framework::WebRequestFailureEventArgs&) { results.emplace("avatar", "fail"); }));
    service.CustomRequest(CustomWebRequest(
        mBase + "missing.png",
        [&](const framework::WebRequestSuccessEventArgs&) { results.emplace("missing", "ok"); },
        [&](const framework::WebRequestFailureEventArgs&) { results.emplace("missing", "fail"); }));
    ASSERT_TRUE(PumpUntil([&] { return results.size() == 2; }));
    // A multimap keeps repeated keys, so a handler that ran twice would show up as a wrong pair of
    // entries.
    EXPECT_EQ(results, (std::multimap<std::string, std::string>{{"avatar", "PNG"}, {"missing", "fail"}}));
    EXPECT_TRUE(service.CustomWebRequestDict.empty());
    // The time command is still waiting, so neither download's outcome was passed to the command
    // queue as a reply.
    EXPECT_TRUE(mStatuses.empty());
}

TEST(CustomWebRequestTest, EachHandlerRunsAtMostOnce) {
    int succeeded = 0;
    int failed = 0;
    CustomWebRequest request(
        "http://127.0.0.1/", [&](const framework::WebRequestSuccessEventArgs&) { ++succeeded; },
        [&](const framework::WebRequestFailureEventArgs&) { ++failed; });
    request.Succeed({});
    request.Succeed({});
    // Success has already run, yet failure still runs once: each handler is used up on its own, so
    // both counts end at 1 after two calls each.
    request.Fail({});
    request.Fail({});
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 1);
}

}  // namespace
}  // namespace zorvek
