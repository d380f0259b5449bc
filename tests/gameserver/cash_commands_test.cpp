// The cash commands over loopback HTTP: grants, doubling, withdrawals, the log and their refusals.
#include "gameserver/cash_commands.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "gameserver/payouts.h"
#include "gameserver/player_store.h"
#include "server_fixture.h"

namespace gameserver {
namespace {

using test::Record;
using test::Reply;

// 2023-11-15 06:13:20 in UTC+8; the next game day starts at kNextDay.
constexpr std::int64_t kStart = 1700000000;
// 64000 seconds, or 17:46:40, after kStart, which is exactly midnight in UTC+8.
constexpr std::int64_t kNextDay = 1700064000;
constexpr std::int64_t kDay = 86400;

// Fixed amounts, so every grant is known: kind 3 gives 40 until 1000 cents have been credited.
GrantRules FixedRules() {
    GrantRules rules = GrantRules::Defaults();
    // Each band holds the total from which it applies and one range for each of the kinds 1 to 3.
    // Low and high are equal here, so the draw has one possible result: kind 3 gives 40 from a
    // total of 0 and 7 from 1000.
    rules.mBands = {{0, {{{10, 10}, {10, 10}, {40, 40}}}}, {1000, {{{2, 2}, {2, 2}, {7, 7}}}}};
    // Row 9 is a regular amount of 50 cents, not one for new players. The tests need it because
    // the regular row 3 costs more than the 120 cents their player holds.
    rules.mWithdrawalAmounts.push_back({9, false, 50});
    return rules;
}

class CashOnLoopback : public test::ServerOnLoopback {
  protected:
    // Tests that change the rules further call Restart afterwards, so that the server runs with
    // the new ones.
    CashOnLoopback() { rules = FixedRules(); }

    Reply AddCash(const std::string& player, int kind, const std::string& device = "D1") {
        // Doubled braces are how fmt writes a literal brace; only the inner pair is replaced by
        // the kind. The kind goes out as a JSON number, whereas DoubleCash puts quotes around its
        // wallet id.
        return Send("addCash", fmt::format(R"({{"error":0,"value":{}}})", kind), device, player);
    }
    Reply DoubleCash(const std::string& player, const std::string& wallet, const std::string& device = "D1") {
        return Send("doubleCash", fmt::format(R"({{"error":0,"value":"{}"}})", wallet), device, player);
    }
    Reply OutCash(const std::string& player, int amountId, const std::string& device = "D1") {
        return Send("outCash", fmt::format(R"({{"error":0,"value":{}}})", amountId), device, player);
    }
    Reply GetCash(const std::string& player, const std::string& device = "D1") {
        return Send("getCash", "{}", device, player);
    }
    int Balance(const std::string& player, const std::string& device = "D1") {
        // The default of -1 keeps a reply without the field from passing for an empty balance.
        return Find(device, player).data.value("mMoney", -1);
    }
    // A player on `device`, bound to `openId`, holding `grants` board bonuses of 40 cents.
    std::string FundedPlayer(int grants, const std::string& openId = "wx1",
                             const std::string& device = "D1") {
        const std::string id = NewPlayer({.openId = openId}, device);
        // Each grant is checked as it is made, so callers can count on the sum: three grants are
        // 120 cents, still within the first band.
        for (int i = 0; i < grants; ++i) {
            EXPECT_EQ(AddCash(id, 3, device).data.value("mMoney", 0), 40);
        }
        return id;
    }
};

// Refusals that need no history: bad request data, and a player that is not the requester's own.
struct Refusal {
    const char* name;
    std::string command;
    std::string data;
    bool ownPlayer;  // false: the request names a player id that does not exist
    std::string device;
    int code;
};

class CashRefusals : public CashOnLoopback, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CashRefusals, AnswerTheirCodeAndMoveNoMoney) {
    const Refusal& c = GetParam();
    const std::string id = NewPlayer();
    const Reply reply = Send(c.command, c.data, c.device, c.ownPlayer ? id : "P0000000000000000");
    EXPECT_EQ(reply.body,
              fmt::format(R"({{"responseMsg":{{"command":"{}","timestamp":"2","data":{{"error":{}}}}}}})",
                          c.command, c.code));
    // The balance is asked for from the owner's device D1, even where the refused request came
    // from D2.
    EXPECT_EQ(Balance(id), 0);
    std::lock_guard lock(logMutex);
    // The balance query above is a request too and writes the last log line, so the refused
    // command is the one before it. Another request between the refusal and this check would shift
    // the index. The lock is needed because the server adds lines from its own threads.
    EXPECT_NE(logLines[logLines.size() - 2].find(fmt::format("-> error {} (", c.code)), std::string::npos)
        << logLines[logLines.size() - 2];
}

// Code 100 stands for unusable data, such as a kind outside 1 to 3, a number sent as text or an
// unknown amount row. The requester is checked before the wallet: W1 does not exist, yet doubling
// it from D2 answers 104 and for an unknown player 103, not 108.
INSTANTIATE_TEST_SUITE_P(
    Cash, CashRefusals,
    ::testing::Values(
        Refusal{"KindZero", "addCash", R"({"error":0,"value":0})", true, "D1", 100},
        Refusal{"KindFour", "addCash", R"({"error":0,"value":4})", true, "D1", 100},
        Refusal{"KindAsText", "addCash", R"({"error":0,"value":"3"})", true, "D1", 100},
        Refusal{"NoKind", "addCash", R"({"error":0})", true, "D1", 100},
        Refusal{"PassLevelBonusOnLevelOne", "addCash", R"({"error":0,"value":1})", true, "D1", 107},
        Refusal{"WaitingBonusOnLevelOne", "addCash", R"({"error":0,"value":2})", true, "D1", 107},
        Refusal{"WalletNotText", "doubleCash", R"({"error":0,"value":5})", true, "D1", 100},
        Refusal{"UnknownWallet", "doubleCash", R"({"error":0,"value":"W0000000000000000"})", true, "D1", 108},
        Refusal{"UnknownAmountRow", "outCash", R"({"error":0,"value":6})", true, "D1", 100},
        Refusal{"AmountRowAsText", "outCash", R"({"error":0,"value":"1"})", true, "D1", 100},
        Refusal{"NothingToWithdraw", "outCash", R"({"error":0,"value":1})", true, "D1", 3},
        Refusal{"AddForAnotherDevice", "addCash", R"({"error":0,"value":3})", true, "D2", 104},
        Refusal{"DoubleForAnotherDevice", "doubleCash", R"({"error":0,"value":"W1"})", true, "D2", 104},
        Refusal{"OutForAnotherDevice", "outCash", R"({"error":0,"value":1})", true, "D2", 104},
        Refusal{"LogOfAnotherDevice", "getCash", "{}", true, "D2", 104},
        Refusal{"AddForNoOne", "addCash", R"({"error":0,"value":3})", false, "D1", 103},
        Refusal{"DoubleForNoOne", "doubleCash", R"({"error":0,"value":"W1"})", false, "D1", 103},
        Refusal{"OutForNoOne", "outCash", R"({"error":0,"value":1})", false, "D1", 103},
        Refusal{"LogOfNoOne", "getCash", "{}", false, "D1", 103}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CashOnLoopback, AGrantRepliesItsAmountCountAndAWalletIdOfItsOwn) {
    const std::string id = NewPlayer();
    const Reply first = AddCash(id, 3);
    const std::string wallet = first.data.value("mWalletId", "");
    EXPECT_TRUE(std::regex_match(wallet, std::regex("W[0-9A-F]{16}"))) << wallet;
    EXPECT_EQ(first.body, fmt::format(R"({{"responseMsg":{{"command":"addCash","timestamp":"2","data":{{)"
                                      R"("mMoney":40,"mPassLevelBonus":0,"mWalletId":"{}"}}}}}})",
                                      wallet));
    // A second grant of the same kind to the same player must still get a new wallet id, since
    // doubling finds the grant by that id.
    EXPECT_NE(AddCash(id, 3).data.value("mWalletId", ""), wallet);
    const Reply login = Login({}, "D1", id);
    EXPECT_EQ(login.data.value("mMoney", -1), 80);
    EXPECT_EQ(login.data.value("mDailyCash", -1), 80);
}

TEST_F(CashOnLoopback, PassLevelBonusesFollowTheLevelsPassed) {
    const std::string id = NewPlayer();
    Upload({.level = 3}, "D1", id);
    struct Step {
        int kind;
        int code;
        int passLevelBonus;
    };
    // Level 3 means two levels passed, so two bonuses are due. Kinds 1 and 2 draw on the same
    // count: kind 1 raises it to 1, kind 3 leaves it alone, kind 2 raises it to 2, and after that
    // both are refused with 107.
    for (const Step step : {Step{1, 0, 1}, Step{3, 0, 1}, Step{2, 0, 2}, Step{1, 107, 2}, Step{2, 107, 2}}) {
        SCOPED_TRACE(step.kind);
        const Reply reply = AddCash(id, step.kind);
        EXPECT_EQ(reply.Error(), step.code) << reply.body;
        if (step.code == 0) {
            EXPECT_EQ(reply.data.value("mPassLevelBonus", -1), step.passLevelBonus);
        }
    }
    EXPECT_EQ(Login({}, "D1", id).data.value("mPassLevelBonus", -1), 2);
    // A client cannot claim more by sending a lower level than the one it reached.
    Upload({.level = 2}, "D1", id);
    EXPECT_EQ(AddCash(id, 1).Error(), 107);
    // Three levels are now passed and two bonuses taken, so exactly one more is due and the count
    // becomes 3.
    Upload({.level = 4}, "D1", id);
    EXPECT_EQ(AddCash(id, 1).data.value("mPassLevelBonus", -1), 3);
}

// The amount is drawn from the range of the band the player's total of credits has reached.
TEST_F(CashOnLoopback, AmountsAreDrawnFromTheBandOfTheTotalCredited) {
    std::vector<std::pair<std::int64_t, std::int64_t>> draws;
    rules.mBands = {{0, {{{10, 12}, {10, 12}, {4, 8}}}}, {20, {{{3, 5}, {3, 5}, {1, 3}}}}};
    // Records the range the server asks for and returns its upper end, so the amounts are known in
    // advance: 8 in the first band and 3 in the second.
    random = [&draws](std::int64_t low, std::int64_t high) {
        draws.emplace_back(low, high);
        return high;
    };
    // The changed bands and the replaced random source are set on the fixture; restarting makes
    // the server use them.
    Restart();
    const std::string id = NewPlayer();
    EXPECT_EQ(AddCash(id, 3).data.value("mMoney", 0), 8);
    const std::string wallet = AddCash(id, 3).data.value("mWalletId", "");
    // A doubling draws nothing but counts toward the total: 24 reaches the second band.
    EXPECT_EQ(DoubleCash(id, wallet).data.value("mMoney", 0), 8);
    EXPECT_EQ(AddCash(id, 3).data.value("mMoney", 0), 3);
    const std::vector<std::pair<std::int64_t, std::int64_t>> expected = {{4, 8}, {4, 8}, {1, 3}};
    EXPECT_EQ(draws, expected);
    // 8 and 8 from the first band, 8 from the doubling and 3 from the second band make 27.
    EXPECT_EQ(Balance(id), 27);
}

struct CapCase {
    const char* name;
    std::int64_t capCents;
    std::int64_t capGrants;
    std::vector<int> amounts;  // of successive board bonuses; 0 where refused with 106
    int doubleCode;            // of doubling the first grant once the cap is reached
};

class DailyCap : public CashOnLoopback, public ::testing::WithParamInterface<CapCase> {};

TEST_P(DailyCap, StopsCreditsUntilTheNextGameDay) {
    const CapCase& c = GetParam();
    // One band with 40 for every kind, so the amount never changes with the total and only the
    // caps can lower or stop a credit.
    rules.mBands = {{0, {{{40, 40}, {40, 40}, {40, 40}}}}};
    rules.mDailyCapCents = c.capCents;
    rules.mDailyCapGrants = c.capGrants;
    rules.mDoubleWindowSeconds = 2 * kDay;
    Restart();
    const std::string id = NewPlayer();
    std::string firstWallet;
    for (const int amount : c.amounts) {
        const Reply reply = AddCash(id, 3);
        EXPECT_EQ(reply.Error(), amount == 0 ? 106 : 0) << reply.body;
        // A refusal carries no mMoney, so the default 0 matches the 0 that stands for a refused
        // grant in the list.
        EXPECT_EQ(reply.data.value("mMoney", 0), amount);
        // Only the first reply fills this; later grants leave it alone, so the doubling below is
        // for the first grant.
        if (firstWallet.empty()) {
            firstWallet = reply.data.value("mWalletId", "");
        }
    }
    EXPECT_EQ(DoubleCash(id, firstWallet).Error(), c.doubleCode);
    // The last second of the game day is still refused and the next one, midnight in UTC+8, is
    // granted in full: the cap follows the calendar day, not the 24 hours since the first grant.
    now = kNextDay - 1;
    EXPECT_EQ(AddCash(id, 3).Error(), 106);
    now = kNextDay;
    EXPECT_EQ(AddCash(id, 3).data.value("mMoney", 0), 40);
}

// With a cap of 100 cents, two grants of 40 leave 20, so the third is cut to 20 and the fourth
// refused, and the doubling is refused as well. With a cap of 3 grants the fourth is refused, but
// the doubling still succeeds: it does not count as a grant, and 160 cents stay below 1000.
INSTANTIATE_TEST_SUITE_P(Cash, DailyCap,
                         ::testing::Values(CapCase{"Cents", 100, 50, {40, 40, 20, 0}, 106},
                                           CapCase{"Grants", 1000, 3, {40, 40, 40, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CashOnLoopback, DoublingGrantsTheSameAmountOnceWithinTheWindowForTheGrantsOwner) {
    const std::string id = NewPlayer();
    const std::string other = NewPlayer({}, "D2");
    const std::string wallet = AddCash(id, 3).data.value("mWalletId", "");
    // Asked for by another player, the doubling answers 109. The attempt must not use the grant
    // up, as its owner doubles it successfully below.
    EXPECT_EQ(DoubleCash(other, wallet, "D2").Error(), 109);
    // Exactly 600 seconds after the grant the doubling is still accepted; the later grant is tried
    // after 601 seconds and answers 111, so the last second of the window is included.
    now = kStart + 600;
    const Reply doubled = DoubleCash(id, wallet);
    EXPECT_EQ(doubled.body,
              fmt::format(R"({{"responseMsg":{{"command":"doubleCash","timestamp":"2","data":{{)"
                          R"("mMoney":40,"mPassLevelBonus":0,"mWalletId":"{}"}}}}}})",
                          wallet));
    EXPECT_EQ(DoubleCash(id, wallet).Error(), 110);
    const std::string late = AddCash(id, 3).data.value("mWalletId", "");
    now += 601;
    EXPECT_EQ(DoubleCash(id, late).Error(), 111);
    // Two grants of 40 and one doubling of 40; neither the repeated nor the late doubling added
    // anything.
    EXPECT_EQ(Balance(id), 120);
    EXPECT_EQ(Balance(other, "D2"), 0);
}

// Each refusal in the order the server checks them; the same player throughout.
TEST_F(CashOnLoopback, WithdrawalsAreRefusedByTheirRules) {
    const std::string id = FundedPlayer(3, "");
    struct Step {
        const char* name;
        std::int64_t day;  // game days after the start
        // Logs in with an open id before the withdrawal. The binding lasts, so a single step sets
        // it and all later ones rely on it.
        bool bindFirst;
        int amountId;
        int code;  // 0: accepted
        int balance;
    };
    // The steps build on each other. 120 cents are first refused for want of a binding, then
    // because row 3 costs more. Row 1 takes 30 and leaves 90, after which the same day allows no
    // second withdrawal. A day later row 2 is refused because a new player amount was already
    // taken, row 3 still costs too much, and row 9 takes 50 and leaves 40. Refused steps do not
    // use up the day, or the accepted ones after them would fail.
    const Step steps[] = {
        {"Unbound", 0, false, 1, 4, 120},
        {"AboveTheBalance", 0, true, 3, 3, 120},
        {"FirstNewPlayerAmount", 0, false, 1, 0, 90},
        {"SecondOnTheSameDay", 0, false, 9, 1, 90},
        {"NewPlayerAmountAgain", 1, false, 2, 2, 90},
        {"RegularAboveTheBalance", 1, false, 3, 3, 90},
        {"Regular", 1, false, 9, 0, 40},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        now = kStart + step.day * kDay;
        if (step.bindFirst) {
            Login({.openId = "wx1"}, "D1", id);
        }
        const Reply reply = OutCash(id, step.amountId);
        EXPECT_EQ(reply.Error(), step.code) << reply.body;
        EXPECT_EQ(Balance(id), step.balance);
    }
    EXPECT_EQ(Find("D1", id).data.value("mNewPlayerCash", -1), 2);
}

TEST_F(CashOnLoopback, AnAcceptedWithdrawalRepliesItsAmountAndIsPending) {
    const std::string id = FundedPlayer(1);
    // Row 1 is worth 30 cents, which one grant of 40 covers. The log then shows it with mType 0,
    // the pending state, and a time without seconds: 06:13:20 becomes 06:13.
    EXPECT_EQ(OutCash(id, 1).body,
              R"({"responseMsg":{"command":"outCash","timestamp":"2","data":{"value":30}}})");
    EXPECT_EQ(GetCash(id).body,
              R"({"responseMsg":{"command":"getCash","timestamp":"2","data":{"bId":0,"value":[)"
              R"({"mMoney":30,"mType":0,"mOutTime":"2023-11-15 06:13"}]}}})");
}

TEST_F(CashOnLoopback, TheLogListsWithdrawalsNewestFirstWithTheirStateInGameTime) {
    const std::string id = FundedPlayer(4);
    EXPECT_EQ(GetCash(id).body,
              R"({"responseMsg":{"command":"getCash","timestamp":"2","data":{"bId":0,"value":[]}}})");
    // One time on each of three game days, as a player may withdraw once a day. The second is less
    // than 18 hours after the first but 59 seconds past midnight in UTC+8, so it counts as a new
    // day.
    const std::int64_t times[] = {kStart, kNextDay + 59, kNextDay + kDay + 3600};
    for (std::size_t i = 0; i < std::size(times); ++i) {
        now = times[i];
        // Row 1 can be used once, so the later withdrawals take row 9. Four grants give 160 cents,
        // enough for 30 and twice 50.
        ASSERT_EQ(OutCash(id, i == 0 ? 1 : 9).Error(), 0);
    }
    {
        // Settles the withdrawals through a store opened next to the running server, and the block
        // closes it before the log is asked for again. The reply below must therefore show changes
        // that did not pass through the server.
        const std::unique_ptr<PlayerStore> opened = store.Open();
        Payouts payouts(*opened, [] { return kNextDay + 2 * kDay; });
        // Ids 1 and 2 are the two oldest withdrawals. They appear in the log as mType 1 for paid
        // and 2 for refused, while the third stays at 0.
        EXPECT_EQ(payouts.Pay(1).mStatus, SettleStatus::Settled);
        EXPECT_EQ(payouts.Refuse(2).mStatus, SettleStatus::Settled);
    }
    EXPECT_EQ(GetCash(id).body,
              R"({"responseMsg":{"command":"getCash","timestamp":"2","data":{"bId":0,"value":[)"
              R"({"mMoney":50,"mType":0,"mOutTime":"2023-11-17 01:00"},)"
              R"({"mMoney":50,"mType":2,"mOutTime":"2023-11-16 00:00"},)"
              R"({"mMoney":30,"mType":1,"mOutTime":"2023-11-15 06:13"}]}}})");
}

TEST_F(CashOnLoopback, ConcurrentWithdrawalsOfOnePlayerAcceptOne) {
    const std::string id = FundedPlayer(3);
    int accepted = 0;
    // The 120 cents would cover two withdrawals of 50, so the balance alone would not stop a
    // second one. The losers must answer 1, the daily limit, which holds only if checking the
    // limit and recording the withdrawal cannot be split by another request.
    for (const Reply& reply : SendConcurrently(100, 1, "outCash", R"({"error":0,"value":9})", "D1", id)) {
        if (reply.Error() == 0) {
            ++accepted;
            EXPECT_EQ(reply.data.value("value", 0), 50);
        } else {
            EXPECT_EQ(reply.Error(), 1) << reply.body;
        }
    }
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(Balance(id), 70);
    EXPECT_EQ(GetCash(id).data["value"].size(), 1u);
}

TEST_F(CashOnLoopback, ConcurrentDoublesOfOneGrantGrantOnce) {
    const std::string id = NewPlayer();
    const std::string wallet = AddCash(id, 3).data.value("mWalletId", "");
    const std::string data = fmt::format(R"({{"error":0,"value":"{}"}})", wallet);
    int granted = 0;
    // All requests name the same wallet. One may add 40 to the 40 already held; the others must
    // find the grant doubled and answer 110. If two requests could both pass that check, the
    // balance would exceed 80.
    for (const Reply& reply : SendConcurrently(100, 1, "doubleCash", data, "D1", id)) {
        if (reply.Error() == 0) {
            ++granted;
        } else {
            EXPECT_EQ(reply.Error(), 110) << reply.body;
        }
    }
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(Balance(id), 80);
}

TEST_F(CashOnLoopback, AnOpenIdBindsOnePlayer) {
    const std::string first = NewPlayer({.openId = "wx1"});
    // A new player cannot take it, nor can a login or an upload of another player.
    const std::string second = FundedPlayer(1, "wx1", "D2");
    // The player is still created, only without the open id. The default of a question mark tells
    // a missing field from an empty one.
    EXPECT_EQ(Find("D2", second).data.value("mOpenId", "?"), "");
    EXPECT_EQ(Login({.nick = "Bee", .openId = "wx1"}, "D2", second).data.value("mOpenId", "?"), "");
    Upload({.nick = "Bee", .level = 4, .openId = "wx1"}, "D2", second);
    // The refused open id does not spoil the rest of the upload: nickname and level are stored
    // while the binding stays empty.
    const Reply found = Find("D2", second);
    EXPECT_EQ(found.data.value("mOpenId", "?"), "");
    EXPECT_EQ(found.data.value("mNickName", ""), "Bee");
    EXPECT_EQ(found.data.value("mLevel", 0), 4);
    // The 40 cents would cover row 1, so code 4 shows that the withdrawal fails for the missing
    // binding alone.
    EXPECT_EQ(OutCash(second, 1, "D2").Error(), 4);
    EXPECT_EQ(Find("D1", first).data.value("mOpenId", ""), "wx1");
    // An upload without it unbinds nothing either.
    Upload({.openId = ""}, "D1", first);
    EXPECT_EQ(Find("D1", first).data.value("mOpenId", ""), "wx1");
}

}  // namespace
}  // namespace gameserver
