/*
 * Runs the web request component against an HTTP server on the loopback interface and checks what
 * it reports. A test queues a request with AddWebRequest, which returns a serial id, then pumps
 * the component and the event component until a success or failure event reaches the fixture,
 * which keeps a copy. The server's handlers record what they saw of a request under the fixture's
 * mutex, so a test takes that mutex before reading those fields.
 */
#include "framework/web_request/web_request_component.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/trace.h"
#include "framework/event/event_component.h"
#include "framework/event/event_handler.h"
#include "framework/framework_events.h"
#include "support/loopback_http.h"

namespace {

using framework::WebRequestFailureEventArgs;
using framework::WebRequestSuccessEventArgs;
using zorvek::test::LoopbackServer;
using zorvek::test::PumpUntil;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A loopback port nothing listens on: bound, read, closed.
int UnusedPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // sin_port stays zero from the initializer, which asks the system to pick a free port;
    // getsockname then reads back which one it chose.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

class WebRequestComponentTest : public ::testing::Test {
  protected:
    WebRequestComponentTest() {
        server.server.Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            seenContentType = request.get_header_value("Content-Type");
            seenCookie = request.has_header("Cookie");
            response.set_content("echo:" + request.body, "text/plain");
        });
        server.server.Get("/get", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            seenMethod = request.method;
            response.set_content("got", "text/plain");
        });
        server.server.Post("/broken", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("no", "text/plain");
        });
        server.server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex);
            // Waiting gives up the mutex, so the destructor can set the flag meanwhile. The
            // predicate also covers a flag set before the wait began. Five seconds is well beyond
            // the 0.2 second time-out that the client uses for this address.
            released.wait_for(lock, std::chrono::seconds(5), [this] { return release; });
            response.set_content("late", "text/plain");
        });
        server.Start();
        events.Subscribe(WebRequestSuccessEventArgs::EventId,
                         framework::EventHandler(this, &WebRequestComponentTest::OnSuccess));
        events.Subscribe(WebRequestFailureEventArgs::EventId,
                         framework::EventHandler(this, &WebRequestComponentTest::OnFailure));
    }
    ~WebRequestComponentTest() override {
        {
            // The flag is changed under the mutex so that a /slow handler cannot miss it between
            // testing the predicate and going to sleep. Without the release, that handler would
            // hold on until its five seconds were over.
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
    }

    void OnSuccess(const void* sender, const framework::GameEventArgs& e) {
        EXPECT_EQ(sender, &web);
        // The cast relies on this handler being subscribed under the success event's id only.
        // Assigning to the optional copies the arguments, so the test can read them after the
        // event call has returned.
        success = static_cast<const WebRequestSuccessEventArgs&>(e);
    }
    void OnFailure(const void* sender, const framework::GameEventArgs& e) {
        EXPECT_EQ(sender, &web);
        failure = static_cast<const WebRequestFailureEventArgs&>(e);
    }
    bool Answered() { return success.has_value() || failure.has_value(); }

    LoopbackServer server;
    framework::EventComponent events;
    // Built from events, so it has to be declared after it; members are destroyed in reverse
    // order, which ends the component before the event component it was given.
    framework::WebRequestComponent web{events};
    std::optional<WebRequestSuccessEventArgs> success;
    std::optional<WebRequestFailureEventArgs> failure;

    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::string seenContentType;
    std::string seenMethod;
    // Starts as true so that the check for false passes only if the handler ran and found no
    // Cookie header.
    bool seenCookie = true;
};

TEST_F(WebRequestComponentTest, PostSendsTheBodyAsAFormAndReportsTheAnswer) {
    std::vector<std::string> trace;
    engine::Trace::SetFrame(0);
    engine::Trace::OpenSink([&trace](const std::string& line) { trace.push_back(line); });
    const std::string url = server.Url("/echo");
    const int serialId = web.AddWebRequest(url, Bytes("requestMsg=%7B%7D"), std::string("login"));
    // The sink is closed before any pumping, yet one line is expected below, so AddWebRequest
    // itself must write the trace line. Closing also ends the use of the local vector that the
    // sink holds by reference.
    engine::Trace::Close();
    EXPECT_EQ(web.WaitingCount(), 1);

    ASSERT_TRUE(PumpUntil(web, events, [this] { return Answered(); }));
    // The failure is dereferenced only when this assertion fails; as Answered was true, a missing
    // success means that the failure is set.
    ASSERT_TRUE(success.has_value()) << failure->ErrorMessage;
    EXPECT_EQ(success->SerialId, serialId);
    EXPECT_EQ(success->WebRequestUri, url);
    EXPECT_EQ(success->WebResponseBytes, Bytes("echo:requestMsg=%7B%7D"));
    EXPECT_EQ(std::any_cast<std::string>(success->UserData), "login");
    EXPECT_EQ(web.WaitingCount(), 0);
    std::lock_guard lock(mutex);
    EXPECT_EQ(seenContentType, "application/x-www-form-urlencoded");
    EXPECT_FALSE(seenCookie);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0], R"({"frame":0,"kind":"http","method":"POST","url":")" + url +
                            R"(","body":"requestMsg=%7B%7D"})");
}

TEST_F(WebRequestComponentTest, EmptyBodySendsAGet) {
    std::vector<std::string> trace;
    engine::Trace::SetFrame(0);
    engine::Trace::OpenSink([&trace](const std::string& line) { trace.push_back(line); });
    // With no body argument the request goes out as GET, while the test above, which passes a
    // body, gets POST.
    web.AddWebRequest(server.Url("/get"));
    engine::Trace::Close();

    ASSERT_TRUE(PumpUntil(web, events, [this] { return Answered(); }));
    ASSERT_TRUE(success.has_value()) << failure->ErrorMessage;
    EXPECT_EQ(success->WebResponseBytes, Bytes("got"));
    std::lock_guard lock(mutex);
    EXPECT_EQ(seenMethod, "GET");
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_NE(trace[0].find(R"("method":"GET")"), std::string::npos);
}

TEST_F(WebRequestComponentTest, ErrorsStatusesAndTimeOutsAreFailures) {
    struct Case {
        const char* name;
        std::string url;
        std::vector<std::uint8_t> body;
        float timeout;
        // Text the error message must contain. An empty string is found in every message, so those
        // cases only require that the message is not empty.
        const char* messagePart;
    };
    const Case cases[] = {
        {"status 500", server.Url("/broken"), Bytes("x"), 10.0f, "500"},
        {"refused", "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/", {}, 10.0f, ""},
        {"time-out", server.Url("/slow"), {}, 0.2f, "imed out"},
        {"not http", "file:///etc/hostname", {}, 10.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both results are cleared for each case; a leftover one would make Answered true at once
        // and PumpUntil could stop before the new request was answered.
        success.reset();
        failure.reset();
        // Set before the request is added, so that each case runs under its own limit: 0.2 seconds
        // for /slow and 10 for the others.
        web.SetTimeout(c.timeout);
        const int serialId = web.AddWebRequest(c.url, c.body, 7);
        ASSERT_TRUE(PumpUntil(web, events, [this] { return Answered(); }));
        ASSERT_TRUE(failure.has_value());
        EXPECT_FALSE(success.has_value());
        EXPECT_EQ(failure->SerialId, serialId);
        EXPECT_EQ(failure->WebRequestUri, c.url);
        EXPECT_EQ(std::any_cast<int>(failure->UserData), 7);
        EXPECT_FALSE(failure->ErrorMessage.empty());
        EXPECT_NE(failure->ErrorMessage.find(c.messagePart), std::string::npos) << failure->ErrorMessage;
    }
}

TEST_F(WebRequestComponentTest, RemovedAndShutDownRequestsReportNothing) {
    EXPECT_DOUBLE_EQ(web.Timeout(), framework::WebRequestComponent::kDefaultTimeoutSeconds);
    const int removed = web.AddWebRequest(server.Url("/get"));
    web.AddWebRequest(server.Url("/get"));
    EXPECT_TRUE(web.RemoveWebRequest(removed));
    // The first removal took the id out, so a second one with the same id finds nothing and
    // returns false.
    EXPECT_FALSE(web.RemoveWebRequest(removed));
    web.Shutdown();
    EXPECT_EQ(web.WaitingCount(), 0);
    // Both components are still pumped after the shutdown, so an event left over from either
    // request would reach the fixture and make Answered true.
    for (int frame = 0; frame < 50; ++frame) {
        web.Update(0.0f, 0.0f);
        events.Update();
    }
    EXPECT_FALSE(Answered());
}

}  // namespace
