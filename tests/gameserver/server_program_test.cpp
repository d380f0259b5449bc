// The zorvek-server program as an operator runs it: exit codes, stopping on signals, memory under
// oversized requests, and the crash loop.
#include <arpa/inet.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gameserver/body_codec.h"
#include "raw_connection.h"
#include "server_process.h"
#include "support/temp_dir.h"
#include "test_store.h"

namespace gameserver {
namespace {

using test::RawConnection;
using test::ServerProcess;

const std::string kTimeBody = EncodeRequestBody(R"({"command":"time","timestamp":"1","data":{}})");

// A listening socket on a free loopback port, to find that port taken.
class TakenPort {
  public:
    TakenPort() : m_Fd(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_Fd, 1) != 0 ||
            getsockname(m_Fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "no port to take";
        }
        m_Port = ntohs(address.sin_port);
    }
    ~TakenPort() { close(m_Fd); }
    TakenPort(const TakenPort&) = delete;
    TakenPort& operator=(const TakenPort&) = delete;
    int Port() const { return m_Port; }

  private:
    int m_Fd = -1;
    int m_Port = 0;
};

struct ExitCase {
    const char* name;
    // The arguments, given the store's --db value and a port already taken.
    std::function<std::vector<std::string>(const std::string& db, int takenPort)> arguments;
    int exitCode;
    std::string says;  // part of what it writes to stderr
    std::vector<std::string> neverSays = {};
};

class ExitCodes : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitCodes, NameTheProblem) {
    zorvek::test::TempDir dir;
    const test::TestStore store;
    const TakenPort taken;
    ServerProcess server(GetParam().arguments(store.DbArgument(), taken.Port()), dir.File("err"));
    EXPECT_EQ(server.Wait(), GetParam().exitCode);
    EXPECT_NE(server.Stderr().find(GetParam().says), std::string::npos) << server.Stderr();
    for (const std::string& secret : GetParam().neverSays) {
        EXPECT_EQ(server.Stderr().find(secret), std::string::npos) << server.Stderr();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Program, ExitCodes,
    ::testing::Values(
        ExitCase{"UnknownOption", [](const std::string&, int) { return std::vector<std::string>{"--bogus"}; },
                 2, "unknown option '--bogus'"},
        ExitCase{"OtherDatabase",
                 [](const std::string&, int) {
                     return std::vector<std::string>{"--db", "mysql://zorvek:hunter2@db/z"};
                 },
                 2,
                 "not supported",
                 {"hunter2"}},
        // The password is never written out, not even where it cannot be used.
        ExitCase{"UnreachablePostgres",
                 [](const std::string&, int) {
                     return std::vector<std::string>{
                         "--listen", "127.0.0.1:0", "--db",
                         "postgresql://zorvek:hunter2@127.0.0.1:1/z?password=hunter3"};
                 },
                 1,
                 "cannot connect to postgresql://zorvek:***@127.0.0.1:",
                 {"hunter2", "hunter3"}},
        ExitCase{
            "AddressTaken",
            [](const std::string& db, int port) {
                return std::vector<std::string>{"--listen", fmt::format("127.0.0.1:{}", port), "--db", db};
            },
            1, "cannot listen on 127.0.0.1:"},
        ExitCase{"UnreadableGrantRules",
                 [](const std::string& db, int) {
                     return std::vector<std::string>{"--db", db, "--grant-rules", "/nonexistent/rules.json"};
                 },
                 1, "grant rules '/nonexistent/rules.json'"}),
    [](const auto& info) { return std::string(info.param.name); });

// A store it may read but not write is refused at start, not reported as listening: a read-only
// file, or a database role that may only read.
TEST(Program, RefusesAStoreItCannotWrite) {
    zorvek::test::TempDir dir;
    test::TestStore store;
    store.Open();
    std::string db = store.DbArgument();
    std::string says = "cannot be written";
    int uid = -1;
    if (test::TestStore::Postgres()) {
        db = store.ReaderAddress().mTarget;
        says = "permission denied";
    } else {
        // Root writes whatever the modes say, so the server then runs as nobody.
        uid = geteuid() == 0 ? 65534 : -1;
        const std::filesystem::path file = store.Address().mTarget;
        std::filesystem::permissions(file.parent_path(), std::filesystem::perms(0755));
        std::filesystem::permissions(file, std::filesystem::perms(0444));
    }
    ServerProcess server({"--listen", "127.0.0.1:0", "--db", db}, dir.File("err"), uid);
    EXPECT_EQ(server.WaitListening(), 0);
    EXPECT_EQ(server.Wait(), 1);
    EXPECT_NE(server.Stderr().find(says), std::string::npos) << server.Stderr();
}

// zorvek-server on a fresh store, on a port of the system's choice (0 when it did not start).
struct ServerOnFreshStore {
    zorvek::test::TempDir dir;
    const test::TestStore store;
    ServerProcess server{{"--listen", "127.0.0.1:0", "--db", store.DbArgument()}, dir.File("err")};
    const int port = server.WaitListening();
};

class StopSignals : public ::testing::TestWithParam<int> {};

TEST_P(StopSignals, StopTheServerCleanlyWithExitZero) {
    ServerOnFreshStore running;
    ASSERT_GT(running.port, 0) << running.server.Stderr();
    ServerProcess& server = running.server;
    httplib::Client client("127.0.0.1", running.port);
    const std::string login = EncodeRequestBody(
        R"({"command":"playerLogin","timestamp":"2","data":{"mNickName":"","mIconUrl":"","mOpenId":"",)"
        R"("mGuideStep":0,"mScore":0,"mLevel":3},"deviceId":"DS","playerId":""})");
    const httplib::Result reply =
        client.Post("/playerLogin.action", login, "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    server.Signal(GetParam());
    EXPECT_EQ(server.Wait(), 0) << server.Stderr();
    running.store.Open()->Transact(
        [](PlayerTransaction& t) { EXPECT_TRUE(t.FindPlayerByDevice("DS").has_value()); });
}

INSTANTIATE_TEST_SUITE_P(Program, StopSignals, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "Interrupt" : "Terminate"; });

struct Flood {
    const char* name;
    std::string head;
    std::string piece;  // sent again and again after the head
    std::size_t pieces;
    int status;
};

class Floods : public ::testing::TestWithParam<Flood> {};

std::string Headers(int count) {
    std::string headers;
    for (int i = 0; i < count; ++i) {
        headers += "X: y\r\n";
    }
    return headers;
}

// The server reads no more of a request than its limits; its memory stays where it was.
TEST_P(Floods, AreRefusedWithoutGrowingTheServer) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "memory is measured in the release build: AddressSanitizer's shadow memory and "
                    "quarantine make the server's size meaningless";
#endif
    ServerOnFreshStore running;
    ASSERT_GT(running.port, 0) << running.server.Stderr();
    httplib::Client client("127.0.0.1", running.port);
    ASSERT_TRUE(client.Post("/time.action", kTimeBody, "application/x-www-form-urlencoded"));
    const long before = running.server.MemoryKiB("VmRSS");

    RawConnection flood(running.port);
    bool sending = flood.Send(GetParam().head);
    std::size_t sent = 0;
    while (sending && sent < GetParam().pieces && !flood.Readable(std::chrono::milliseconds(0))) {
        sending = flood.Send(GetParam().piece);
        ++sent;
    }
    EXPECT_LT(sent, GetParam().pieces) << "the server took it all";
    EXPECT_EQ(test::StatusOf(flood.Receive().mData), GetParam().status);

    const httplib::Result after = client.Post("/time.action", kTimeBody, "application/x-www-form-urlencoded");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 200);
    // The peak, so that a rise freed again before the end is caught too.
    EXPECT_LT(running.server.MemoryKiB("VmHWM") - before, 50 * 1024) << "from " << before << " KiB";
}

INSTANTIATE_TEST_SUITE_P(
    Program, Floods,
    ::testing::Values(
        Flood{"RequestLineOf300MB", "POST /time.action?", std::string(64 * 1024, 'q'), 300 * 16, 414},
        Flood{"ThreeMillionHeaders", "POST /time.action HTTP/1.1\r\n", Headers(1000), 3000, 431},
        Flood{"ChunkedBodyOf10MB",
              "POST /time.action HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n",
              fmt::format("{:x}\r\n{}\r\n", 64 * 1024, std::string(64 * 1024, 'a')), 160, 413}),
    [](const auto& info) { return std::string(info.param.name); });

// A few rounds of the crash loop; scripts/crash_loop_server.sh runs more on its own.
TEST(Program, KilledUnderWritesItKeepsEveryAcknowledgedWrite) {
    const test::TestStore store;
    const std::string command =
        fmt::format("ZORVEK_SERVER='{}' ZORVEK_DB='{}' bash '{}/scripts/crash_loop_server.sh' 3 2>&1",
                    ServerProcess::Program(), store.DbArgument(), ZORVEK_TEST_SOURCE_DIR);
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace gameserver
