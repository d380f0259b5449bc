// Several zorvek-server processes on one store, as behind a load balancer: cash commands racing for
// the same few players across all of them keep every money rule and lose no balance change.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <ctime>
#include <latch>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "gameserver/audit.h"
#include "gameserver/body_codec.h"
#include "gameserver/game_day.h"
#include "server_fixture.h"
#include "server_process.h"
#include "support/temp_dir.h"
#include "test_store.h"

namespace gameserver {
namespace {

using test::Reply;
using test::ServerOnLoopback;
using test::ServerProcess;

// Every grant is 40 cents; the caps never refuse; the one regular amount is more than a player
// holds before its grants are doubled.
constexpr const char* kRules = R"({
  "bands": [{"fromTotal": 0, "amounts": {"1": [40, 40], "2": [40, 40], "3": [40, 40]}}],
  "dailyCap": {"cents": 100000, "grants": 1000},
  "doubleWindowSeconds": 3600,
  "withdrawalAmounts": [
    {"id": 1, "newPlayersOnly": true, "cents": 30},
    {"id": 2, "newPlayersOnly": true, "cents": 100},
    {"id": 3, "newPlayersOnly": false, "cents": 250}
  ]
})";
// More servers than players, so setup, which sends player p to server p % 4, leaves the last
// server to meet its first player in the burst.
constexpr int kServers = 4;
constexpr int kPlayers = 3;
constexpr int kGrants = 5;
// Must equal the amounts in kRules, because the test works out expected balances from this number.
constexpr int kGrantCents = 40;
// With 10 requests each this makes 1000 requests, 25 clients to a server. 333 of them are grants,
// so even if one player got them all, 338 grants or 13520 cents stay below the daily caps in
// kRules.
constexpr int kClients = 100;
constexpr int kRequestsPerClient = 10;

// Filled before the burst and only read during it, so the client threads share it without a lock.
struct Player {
    std::string mDevice;
    std::string mId;
    std::vector<std::string> mWallets;
};

// Takes the caller's client, so a burst thread keeps using its own connection. At login the
// player's mId is still empty, and the reply supplies it.
Reply Send(httplib::Client& client, const std::string& command, const std::string& data,
           const Player& player) {
    return ServerOnLoopback::Post(
        client, "/" + command + ".action",
        EncodeRequestBody(ServerOnLoopback::Envelope(command, 2, data, player.mDevice, player.mId)));
}

// The order matters: the burst casts (c + r) % 3 to this type, so client 1 starts with Double,
// then Grant, then Withdraw.
enum class Ask { Withdraw, Double, Grant };

// What one request of the burst asked and got.
struct Outcome {
    Ask mAsk = Ask::Withdraw;
    int mPlayer = 0;
    int mWallet = 0;  // the grant doubled
    // Zero means accepted; mCents counts towards the balance only then.
    int mError = 0;
    std::int64_t mCents = 0;  // withdrawn or credited
};

// Expected balances are built from the replies alone. A change that was confirmed but lost, or
// applied twice, therefore shows up as a difference from the balance the server reports
// afterwards.
TEST(ServerProcesses, CashCommandsRacingAcrossFourServersKeepEveryMoneyRule) {
    zorvek::test::TempDir dir;
    // Declared before the servers, so it is destroyed after them, even when an assertion leaves
    // the test early.
    const test::TestStore store;
    const std::string rules = dir.Write("rules.json", kRules).string();
    std::vector<std::unique_ptr<ServerProcess>> servers;
    std::vector<int> ports;
    // Each server picks a free port through port 0 and must report it before the next one starts.
    // A result of 0 means it ended or stayed silent.
    for (int i = 0; i < kServers; ++i) {
        servers.push_back(std::make_unique<ServerProcess>(
            std::vector<std::string>{"--listen", "127.0.0.1:0", "--db", store.DbArgument(), "--grant-rules",
                                     rules},
            dir.File(fmt::format("err{}", i))));
        ports.push_back(servers.back()->WaitListening());
        ASSERT_GT(ports.back(), 0) << servers.back()->Stderr();
    }
    // Taken before any cash command, so the day count further down also covers a burst that
    // crosses into a new game day.
    const std::int64_t firstDay = GameDay(std::time(nullptr));

    std::vector<Player> players(kPlayers);
    for (int p = 0; p < kPlayers; ++p) {
        httplib::Client client("127.0.0.1", ports[static_cast<std::size_t>(p % kServers)]);
        Player& player = players[static_cast<std::size_t>(p)];
        player.mDevice = fmt::format("D{}", p);
        const Reply login =
            Send(client, "playerLogin", test::Record{.openId = fmt::format("wx{}", p)}.Json(), player);
        player.mId = login.data.value("mPlayerId", "");
        for (int g = 0; g < kGrants; ++g) {
            player.mWallets.push_back(
                Send(client, "addCash", R"({"error":0,"value":3})", player).data.value("mWalletId", ""));
        }
        // Equal ids, repeated empty ones included, collapse in the set. Doubles are counted by
        // wallet index, so two indexes must not name the same grant.
        ASSERT_EQ(std::set<std::string>(player.mWallets.begin(), player.mWallets.end()).size(), kGrants);
    }

    // Sized up front, so each thread appends only to its own inner vector and needs no lock.
    std::vector<std::vector<Outcome>> outcomes(kClients);
    // The count must match the number of threads, or those waiting would never be released.
    std::latch ready(kClients);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", ports[static_cast<std::size_t>(c % kServers)]);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            // Fixed seeds repeat each client's choices from run to run; only the interleaving
            // varies. Seed 0 would act as seed 1 in this generator, giving two clients the same
            // sequence, hence the + 1.
            std::minstd_rand random(static_cast<std::uint32_t>(c + 1));
            ready.arrive_and_wait();
            for (int r = 0; r < kRequestsPerClient; ++r) {
                Outcome outcome;
                outcome.mPlayer = static_cast<int>(random() % kPlayers);
                const Player& player = players[static_cast<std::size_t>(outcome.mPlayer)];
                // Grants between them move the same balances at once; withdrawals and doubles race
                // for their rules.
                outcome.mAsk = static_cast<Ask>((c + r) % 3);
                Reply reply;
                switch (outcome.mAsk) {
                    case Ask::Withdraw:
                        reply = Send(client, "outCash",
                                     fmt::format(R"({{"error":0,"value":{}}})", 1 + random() % 3), player);
                        break;
                    case Ask::Double:
                        // Only the setup grants are doubled. About 333 attempts fall on 15
                        // wallets, so each one is contested many times.
                        outcome.mWallet = static_cast<int>(random() % kGrants);
                        reply = Send(client, "doubleCash",
                                     fmt::format(R"({{"error":0,"value":"{}"}})",
                                                 player.mWallets[static_cast<std::size_t>(outcome.mWallet)]),
                                     player);
                        break;
                    case Ask::Grant:
                        reply = Send(client, "addCash", R"({"error":0,"value":3})", player);
                        break;
                }
                outcome.mError = reply.Error();
                outcome.mCents =
                    reply.data.value(outcome.mAsk == Ask::Withdraw ? "value" : "mMoney", std::int64_t{0});
                outcomes[static_cast<std::size_t>(c)].push_back(outcome);
            }
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    // Counts both ends: 1 when the burst stays within a day, 2 when it crosses into the next.
    const std::int64_t days = GameDay(std::time(nullptr)) - firstDay + 1;

    // Each player starts from 5 * 40 = 200 cents. A withdrawal of 30, one double and one new grant
    // would give 200 - 30 + 40 + 40 = 250.
    std::vector<std::int64_t> expected(kPlayers, kGrants * kGrantCents);
    std::vector<int> withdrawals(kPlayers, 0);
    std::map<std::pair<int, int>, int> doubles;
    for (const std::vector<Outcome>& mine : outcomes) {
        for (const Outcome& outcome : mine) {
            // The refusals the rules allow for each command. Any other error fails the test, and
            // so does any refused grant, since the caps are out of reach.
            const std::map<Ask, std::set<int>> refusals = {
                {Ask::Withdraw, {1, 2, 3}}, {Ask::Double, {110}}, {Ask::Grant, {}}};
            EXPECT_TRUE(outcome.mError == 0 || refusals.at(outcome.mAsk).contains(outcome.mError))
                << outcome.mError;
            if (outcome.mError != 0) {
                continue;
            }
            const auto player = static_cast<std::size_t>(outcome.mPlayer);
            if (outcome.mAsk == Ask::Withdraw) {
                ++withdrawals[player];
                expected[player] -= outcome.mCents;
            } else {
                EXPECT_EQ(outcome.mCents, kGrantCents);
                expected[player] += outcome.mCents;
            }
            if (outcome.mAsk == Ask::Double) {
                ++doubles[{outcome.mPlayer, outcome.mWallet}];
            }
        }
    }
    for (const auto& [wallet, count] : doubles) {
        EXPECT_EQ(count, 1) << "grant " << wallet.second << " of player " << wallet.first << " doubled "
                            << count << " times";
    }
    httplib::Client client("127.0.0.1", ports.back());
    for (std::size_t p = 0; p < players.size(); ++p) {
        SCOPED_TRACE(players[p].mId);
        // At least one withdrawal must have won the race, and at most one per game day may.
        EXPECT_GE(withdrawals[p], 1);
        EXPECT_LE(withdrawals[p], days);
        // A reply without a balance reads as -1, which fails the check for a negative balance too.
        const std::int64_t balance =
            Send(client, "findData", "{}", players[p]).data.value("mMoney", std::int64_t{-1});
        EXPECT_EQ(balance, expected[p]);
        EXPECT_GE(balance, 0);
        EXPECT_EQ(Send(client, "getCash", "{}", players[p]).data["value"].size(),
                  static_cast<std::size_t>(withdrawals[p]));
    }

    // A server that the signal itself killed would give 128 + 15 = 143 here, so 0 shows it handled
    // SIGTERM and exited by itself. Stopping them first leaves the store at rest for the audits.
    for (const std::unique_ptr<ServerProcess>& server : servers) {
        server->Signal(SIGTERM);
        EXPECT_EQ(server->Wait(), 0) << server->Stderr();
    }
    for (const std::string& problem : Audit(*store.Open()).mProblems) {
        ADD_FAILURE() << "audit: " << problem;
    }
    // Repeats the audit through the program's own command, which must reach the same verdict as an
    // exit status.
    ServerProcess audit({"audit", "--db", store.DbArgument()}, dir.File("audit-err"));
    EXPECT_EQ(audit.Wait(), 0) << audit.Stderr();
}

}  // namespace
}  // namespace gameserver
