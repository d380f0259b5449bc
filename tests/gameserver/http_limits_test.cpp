// The HTTP layer's bounds, spoken to over plain sockets: refusals close the connection, time limits
// cut slow clients, the connection cap holds the next one back, and slow clients stall nobody.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "gameserver/body_codec.h"
#include "raw_connection.h"
#include "server_fixture.h"

namespace gameserver {
namespace {

using namespace std::chrono_literals;
using test::BodyOf;
using test::RawConnection;
using test::StatusOf;

constexpr std::size_t kLimit = 8 * 1024;

std::string TimeBody(int serial) {
    return EncodeRequestBody(fmt::format(R"({{"command":"time","timestamp":"{}","data":{{}}}})", serial));
}

// A whole request for `path` with `headers` (each ending in CRLF) and `body`, by its length.
std::string Request(const std::string& path, const std::string& body, const std::string& headers = "") {
    return fmt::format("POST {} HTTP/1.1\r\nHost: t\r\n{}Content-Length: {}\r\n\r\n{}", path, headers,
                       body.size(), body);
}

std::string Chunk(const std::string& data) {
    return fmt::format("{:x}\r\n{}\r\n", data.size(), data);
}

const std::string kTimeReply =
    R"({"responseMsg":{"command":"time","timestamp":"3","data":{"value":"1700000000"}}})";

class HttpServing : public test::ServerOnLoopback {};

struct Refused {
    const char* name;
    std::string request;
    int status;
    std::string body;  // empty: none
};

class RefusedRequests : public test::ServerOnLoopback, public ::testing::WithParamInterface<Refused> {};

// Whatever follows the refused part is never read as a request.
TEST_P(RefusedRequests, AreAnsweredOnceAndTheConnectionCloses) {
    RawConnection connection(port);
    connection.Send(GetParam().request + Request("/time.action", TimeBody(3)));
    const RawConnection::Received received = connection.Receive();
    EXPECT_EQ(StatusOf(received.mData), GetParam().status) << received.mData.substr(0, 200);
    EXPECT_EQ(BodyOf(received.mData), GetParam().body);
    EXPECT_NE(received.mData.find("Connection: close"), std::string::npos);
    EXPECT_TRUE(received.mClosed);
    EXPECT_EQ(Send("time", "{}", "D1", "", 5).Error(), 0);
}

const std::string kMalformed = R"({"responseMsg":{"command":"time","data":{"error":100}}})";
const std::string kTooLarge = R"({"responseMsg":{"command":"time","data":{"error":102}}})";
const std::string kChunkedHeader =
    "POST /time.action HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n";

std::string ManyHeaders(std::size_t count) {
    std::string headers;
    for (std::size_t i = 0; i < count; ++i) {
        headers += fmt::format("X-H{}: v\r\n", i);
    }
    return headers;
}

INSTANTIATE_TEST_SUITE_P(
    Http, RefusedRequests,
    ::testing::Values(
        Refused{"DuplicateLength", Request("/time.action", "abcde", "Content-Length: 5\r\n"), 400,
                kMalformed},
        Refused{"ListedLength", "POST /time.action HTTP/1.1\r\nHost: t\r\nContent-Length: 5, 5\r\n\r\nabcde",
                400, kMalformed},
        Refused{"LengthNotANumber",
                "POST /time.action HTTP/1.1\r\nHost: t\r\nContent-Length: 5x\r\n\r\nabcde", 400, kMalformed},
        Refused{"NegativeLength", "POST /time.action HTTP/1.1\r\nHost: t\r\nContent-Length: -5\r\n\r\n", 400,
                kMalformed},
        Refused{
            "LengthAndChunked",
            "POST /time.action HTTP/1.1\r\nHost: t\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n"
            "0\r\n\r\n",
            400, kMalformed},
        Refused{"CodingNotChunked",
                "POST /time.action HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: gzip\r\n\r\n", 400, kMalformed},
        Refused{"BadChunkSize", kChunkedHeader + "zz\r\nabc\r\n0\r\n\r\n", 400, kMalformed},
        Refused{"RequestLineTooLong", Request("/time.action?" + std::string(kLimit, 'q'), ""), 414, ""},
        Refused{"HeaderLineTooLong",
                Request("/time.action", "", "X-Big: " + std::string(kLimit, 'v') + "\r\n"), 431, ""},
        Refused{"TooManyHeaders", Request("/time.action", "", ManyHeaders(100)), 431, ""},
        Refused{"DeclaredBodyTooLarge", Request("/time.action", std::string(64 * 1024 + 1, 'a')), 413,
                kTooLarge},
        Refused{"NotAPost", "GET /time.action HTTP/1.1\r\nHost: t\r\n\r\n", 404, ""},
        Refused{"NotACommand", Request("/index.html", TimeBody(3)), 404, ""},
        Refused{
            "ChunkedBodyTooLarge",
            kChunkedHeader + Chunk(std::string(40000, 'a')) + Chunk(std::string(30000, 'a')) + "0\r\n\r\n",
            413, kTooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

// Each limit is inclusive: a request at all of them at once is served.
TEST_F(HttpServing, ARequestAtEveryLimitIsServed) {
    const std::string start = "POST /time.action?";
    const std::string end = " HTTP/1.1";
    const std::string path = "/time.action?" + std::string(kLimit - start.size() - end.size(), 'q');
    std::string headers;
    // Host and Content-Length make two of the hundred.
    for (int i = 0; i < 98; ++i) {
        const std::string name = fmt::format("X-Pad-{:02}: ", i);
        headers += name + std::string(kLimit - name.size(), 'v') + "\r\n";
    }
    std::string body = TimeBody(3);
    body += std::string(64 * 1024 - body.size(), '+');  // '+' decodes to a space after the envelope
    RawConnection connection(port);
    connection.Send(Request(path, body, headers));
    const std::string reply = connection.ReceiveReply();
    EXPECT_EQ(StatusOf(reply), 200) << reply.substr(0, 200);
    EXPECT_EQ(BodyOf(reply), kTimeReply);
    EXPECT_FALSE(connection.Readable(100ms)) << "closed after a served request";
}

// The body counts as it is read: a login sent after an oversized chunked body creates nobody.
TEST_F(HttpServing, ARequestHiddenAfterAnOversizedChunkedBodyIsNeverServed) {
    const std::string login =
        Request("/playerLogin.action",
                EncodeRequestBody(Envelope("playerLogin", 2, test::Record{}.Json(), "HIDDEN", "")));
    RawConnection connection(port);
    connection.Send(kChunkedHeader + Chunk(std::string(64 * 1024, 'a')) + Chunk("b") + "0\r\n\r\n" + login);
    const RawConnection::Received received = connection.Receive();
    EXPECT_EQ(StatusOf(received.mData), 413);
    EXPECT_EQ(received.mData.find("HTTP/1.1", 1), std::string::npos) << received.mData;
    EXPECT_TRUE(received.mClosed);
    server->Stop();
    store.Open()->Transact(
        [](PlayerTransaction& t) { EXPECT_FALSE(t.FindPlayerByDevice("HIDDEN").has_value()); });
}

TEST_F(HttpServing, KeptAliveConnectionsServeRequestsInTurnAndAskedForContinue) {
    RawConnection connection(port);
    // Two requests in one write, then one that waits for "100 Continue" as libcurl's do.
    connection.Send(Request("/time.action", TimeBody(3)) + Request("/time.action", TimeBody(3)));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(BodyOf(connection.ReceiveReply()), kTimeReply) << i;
    }
    const std::string body = TimeBody(3);
    connection.Send(
        fmt::format("POST /time.action HTTP/1.1\r\nHost: t\r\nExpect: 100-continue\r\n"
                    "Content-Length: {}\r\n\r\n",
                    body.size()));
    EXPECT_EQ(connection.ReceiveReply(), "HTTP/1.1 100 Continue\r\n\r\n");
    connection.Send(body);
    EXPECT_EQ(BodyOf(connection.ReceiveReply()), kTimeReply);
    EXPECT_FALSE(connection.Readable(100ms)) << "closed after a served request";
}

// Replies larger than the socket takes at once go out as a client that reads late takes them: each
// of these echoes its serial of 60,000 characters, 6 MB in all, more than the socket buffers hold.
TEST_F(HttpServing, LargeRepliesReachAClientThatReadsLate) {
    constexpr int kRequests = 100;
    const std::string serial(60000, 's');
    const std::string request = Request(
        "/time.action",
        EncodeRequestBody(fmt::format(R"({{"command":"time","timestamp":"{}","data":{{}}}})", serial)));
    RawConnection connection(port, 4096);
    std::thread sender([&] {
        for (int i = 0; i < kRequests; ++i) {
            connection.Send(request);
        }
    });
    std::this_thread::sleep_for(300ms);
    int whole = 0;
    for (; whole < kRequests; ++whole) {
        const Json root = Json::parse(BodyOf(connection.ReceiveReply()), nullptr, false);
        if (root.is_discarded() || root["responseMsg"]["timestamp"] != serial) {
            break;
        }
    }
    EXPECT_EQ(whole, kRequests);
    EXPECT_FALSE(connection.Readable(100ms)) << "closed after a served request";
    connection.Shutdown();
    sender.join();
}

class ShortLimits : public test::ServerOnLoopback {
  protected:
    ShortLimits() {
        httpLimits.mRequestTime = 300ms;
        httpLimits.mIdleTime = 600ms;
    }
};

class TwoConnections : public test::ServerOnLoopback {
  protected:
    TwoConnections() { httpLimits.mMaxConnections = 2; }
};

// A header line now and then does not keep a request alive past its time limit, nor does silence
// keep a connection past its idle limit.
TEST_F(ShortLimits, SlowAndIdleConnectionsAreCut) {
    RawConnection slow(port);
    slow.Send("POST /time.action HTTP/1.1\r\n");
    bool cut = false;
    for (int i = 0; i < 60 && !cut; ++i) {
        cut = !slow.Send("X-Slow: 1\r\n") || slow.Readable(50ms);
    }
    EXPECT_TRUE(cut);
    EXPECT_TRUE(slow.Receive().mClosed);

    RawConnection idle(port);
    idle.Send(Request("/time.action", TimeBody(3)));
    EXPECT_EQ(StatusOf(idle.ReceiveReply()), 200);
    EXPECT_TRUE(idle.Receive(3000ms).mClosed);
}

TEST_F(TwoConnections, AtTheCapTheNextWaitsForAFreeSlot) {
    auto first = std::make_unique<RawConnection>(port);
    RawConnection second(port);
    // Both are open before the third connects.
    first->Send("POST");
    second.Send("POST");
    std::this_thread::sleep_for(50ms);
    RawConnection third(port);
    third.Send(Request("/time.action", TimeBody(3)));
    EXPECT_FALSE(third.Readable(150ms));
    first.reset();
    EXPECT_EQ(BodyOf(third.ReceiveReply()), kTimeReply);
}

// Two hundred clients each sending a header line now and then hold no thread: a request on a fresh
// connection is answered at once.
TEST_F(HttpServing, SlowClientsLeaveOthersAnsweredQuickly) {
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 200; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port));
        slow.back()->Send("POST /time.action HTTP/1.1\r\nHost: t\r\n");
    }
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        while (!done) {
            for (auto& connection : slow) {
                connection->Send("X-Slow: 1\r\n");
            }
            std::this_thread::sleep_for(200ms);
        }
    });
    std::vector<double> millis;
    for (int i = 0; i < 5; ++i) {
        httplib::Client client("127.0.0.1", port);
        const auto start = std::chrono::steady_clock::now();
        const httplib::Result result =
            client.Post("/time.action", TimeBody(3), "application/x-www-form-urlencoded");
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(result);
        EXPECT_EQ(result->body, kTimeReply);
        millis.push_back(took.count());
    }
    done = true;
    trickle.join();
    std::sort(millis.begin(), millis.end());
    EXPECT_LT(millis[millis.size() / 2], 100.0) << "median of five, the slowest " << millis.back() << " ms";
    for (auto& connection : slow) {
        EXPECT_FALSE(connection->Readable(0ms)) << "a slow connection was cut before its time limit";
    }
}

}  // namespace
}  // namespace gameserver
