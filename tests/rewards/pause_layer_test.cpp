/*
 * Drives the withdrawal screen against a scripted server: its balance and amounts, the outCash
 * request, the withdrawal log and the account binding. Opening the screen requests the log by
 * getCash, and Waiting stays set until a request is answered, so Open and Idle pump frames until
 * the screen is ready for the next step. A withdrawal passes checks on the device before it is
 * sent; a granted one debits the player, reloads the log and may shorten the list of amounts.
 * Replies are keyed by request name and stay in force until a test replaces them.
 */
#include "rewards/pause_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/battle_test_world.h"
#include "rewards/log_cell.h"
#include "rewards/pay_selection.h"
#include "rewards_test_support.h"
#include "support/scripted_game_server.h"
#include "ui/scroll_list.h"

namespace zorvek {
namespace {

using battle_test::BattleWorld;
using rewards_test::HasForm;
using rewards_test::MessageShown;
using rewards_test::OpenForm;
using rewards_test::PumpFrames;

constexpr const char* kEmptyLog = R"({"bId":0,"value":[]})";

class PauseLayerTest : public ::testing::Test {
  protected:
    PauseLayerTest() {
        // The reply has to be in place before a screen opens, because each opening asks for the
        // log.
        server.Reply("getCash", kEmptyLog);
        BattleWorld::Player().SetLevel(2);
        world.OpenBattle();
        world.Frames(2);
    }

    // The screen open, with its log request answered.
    PauseLayer& Open(std::any userData = {}) {
        PauseLayer& screen = OpenForm<PauseLayer>(world, UIFormId::PauseLayer, std::move(userData));
        Idle(screen);
        return screen;
    }
    void Idle(PauseLayer& screen) { ASSERT_TRUE(PumpFrames(world, [&] { return !screen.Waiting; })); }
    // The message pop-up's text once one opens.
    std::string Message() {
        // The condition stores the text as it tests it. If the wait runs out, the result is an
        // empty string, which then fails the caller's comparison.
        std::string shown;
        PumpFrames(world, [&] { return !(shown = MessageShown(world)).empty(); });
        return shown;
    }
    static void Bind() { BattleWorld::Player().SetOpenID("wx-open-1"); }
    // Hidden options are skipped and a star marks the ones with the new-player badge, so one list
    // checks both visibility and badge.
    static std::vector<std::string> Amounts(const PauseLayer& screen) {
        std::vector<std::string> shown;
        for (const PaySelection* option : screen.PayNumSelection) {
            if (!option->GetNode().IsActiveSelf()) continue;
            std::string text = option->MainText->GetComponent<engine::Text>()->GetText();
            if (option->NewPlayerOnly->IsActiveSelf()) text += "*";
            shown.push_back(text);
        }
        return shown;
    }
    // The log page's rows, top down: "number date amount state" or "none" for the closing row.
    std::vector<std::string> LogRows(PauseLayer& screen) {
        screen.ChangePage(1, true);
        world.Frames(2);
        // Each row is kept with the number its node is named by. The list's own item order is not
        // relied on, and comparing as integers puts 10 after 9.
        std::vector<std::pair<int, std::string>> rows;
        for (engine::Node* item : screen.mScrollList->Items()) {
            if (!item->IsActiveSelf()) continue;
            const LogCell& cell = *item->GetComponent<LogCell>();
            std::string row = "none";
            if (cell.Contain->IsActiveSelf()) {
                const auto label = [](engine::Node* node) { return node->GetComponent<engine::Text>()->GetText(); };
                row = label(cell.ShowId) + " " + label(cell.DateText) + " " + label(cell.CashNum);
                for (std::size_t i = 0; i < cell.StateMark.size(); ++i) {
                    if (cell.StateMark[i]->IsActiveSelf()) row += " " + std::to_string(i);
                }
            }
            rows.emplace_back(std::stoi(item->GetName()), row);
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> texts;
        for (auto& row : rows) texts.push_back(std::move(row.second));
        return texts;
    }

    test::ScriptedGameServer server;
    BattleWorld world;
};

TEST_F(PauseLayerTest, OpensOnTheMainPageWithBalanceAmountsAndBinding) {
    BattleWorld::Player().SetMoney(1234);
    PauseLayer& screen = Open();
    EXPECT_EQ(screen.CurrentPage, 0);
    EXPECT_TRUE(screen.Page[0]->IsActiveSelf());
    EXPECT_FALSE(screen.Page[1]->IsActiveSelf());
    EXPECT_EQ(screen.CurrentMoneyText->GetText(), "¥12.34");
    EXPECT_EQ(Amounts(screen), (std::vector<std::string>{"0.3元*", "1元*", "100元", "200元", "500元"}));
    EXPECT_EQ(screen.PayNumId, 0);
    EXPECT_TRUE(screen.PayNumSelection[0]->SelectMark->IsActiveSelf());
    EXPECT_EQ(screen.BindingText->GetText(), "去绑定>");
    EXPECT_EQ(LogRows(screen), (std::vector<std::string>{"none"}));

    screen.SetPayNum(2);
    EXPECT_FALSE(screen.PayNumSelection[0]->SelectMark->IsActiveSelf());
    EXPECT_TRUE(screen.PayNumSelection[2]->SelectMark->IsActiveSelf());
}

TEST_F(PauseLayerTest, PlayerWhoWithdrewSeesOnlyTheAmountsForEveryone) {
    BattleWorld::Player().SetNewPlayerCash(1);
    PauseLayer& screen = Open();
    EXPECT_EQ(Amounts(screen), (std::vector<std::string>{"100元", "200元", "500元"}));
}

TEST_F(PauseLayerTest, WithdrawalIsCheckedOnTheDeviceFirst) {
    struct Case {
        int money;
        bool bound;
        const char* message;
        std::size_t requests;
    };
    server.Reply("outCash", R"({"value":30})");
    std::size_t sent = 0;
    // The preselected amount costs 30: 29 is one short, 30 without a binding is refused, and 30
    // with one is exactly enough. Just the last case reaches the server.
    for (const Case& c : {Case{29, true, "金钱不足", 0}, Case{30, false, "未绑定", 0}, Case{30, true, "已发起提现", 1}}) {
        BattleWorld::Player().SetMoney(c.money);
        BattleWorld::Player().SetNewPlayerCash(0);
        BattleWorld::Player().SetOpenID(c.bound ? "wx-open-1" : "");
        PauseLayer& screen = Open();
        screen.OnGetCashButton();
        EXPECT_EQ(Message(), c.message) << c.money;
        // The server keeps its requests across the cases, so the expected count is a running sum:
        // 0, 0, 1.
        sent += c.requests;
        EXPECT_EQ(server.Requests("outCash").size(), sent) << c.money;
        Idle(screen);
        world.Seconds(1.5f);
        screen.Close(true);
        world.Frames(2);
    }
    // The request numbers the options from 1, so option 0 is sent as 1.
    EXPECT_EQ(server.Requests("outCash")[0].data["value"], 1);
}

TEST_F(PauseLayerTest, SuccessfulFirstWithdrawalDebitsReloadsTheLogAndDropsTheNewPlayerAmounts) {
    Bind();
    BattleWorld::Player().SetMoney(130);
    PauseLayer& screen = Open();
    screen.SetPayNum(1);
    server.Reply("outCash", R"({"value":100})");
    // Replacing the log reply after the screen has loaded lets the row below come only from the
    // reload.
    server.Reply("getCash", R"({"bId":0,"value":[{"mMoney":100,"mType":0,"mOutTime":"2026-12-24 20:15"}]})");
    screen.OnGetCashButton();
    // The second press comes while the first is unanswered and must not send another request.
    screen.OnGetCashButton();
    EXPECT_EQ(Message(), "已发起提现");
    Idle(screen);

    EXPECT_EQ(server.Requests("outCash").size(), 1u);
    EXPECT_EQ(server.Requests("outCash")[0].data["value"], 2);
    // 130 - 100 = 30, shown without a trailing zero as ¥0.3.
    EXPECT_EQ(BattleWorld::Player().Money(), 30);
    EXPECT_EQ(BattleWorld::Player().NewPlayerCash(), 1);
    EXPECT_EQ(screen.CurrentMoneyText->GetText(), "¥0.3");
    EXPECT_EQ(Amounts(screen), (std::vector<std::string>{"100元", "200元", "500元"}));
    // Index 1 still exists among the three amounts left, so it stays selected although it now
    // stands for 200元.
    EXPECT_EQ(screen.PayNumId, 1);
    EXPECT_EQ(server.Requests("getCash").size(), 2u);
    EXPECT_EQ(LogRows(screen), (std::vector<std::string>{"1 2026-12-24 20:15 1 0", "none"}));
    const std::vector<std::string> events = world.Analytics();
    EXPECT_NE(std::find(events.begin(), events.end(), "500101:2"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "500102:2"), events.end());
}

TEST_F(PauseLayerTest, SelectionPastTheRemainingAmountsGoesBackToTheFirst) {
    Bind();
    BattleWorld::Player().SetMoney(20000);
    PauseLayer& screen = Open();
    // Option 4 costs 50000, so 20000 is refused and 60000 is enough. Once the two new-player
    // amounts are gone the indexes end at 2, and the selection falls back to 0.
    screen.SetPayNum(4);
    server.Reply("outCash", R"({"value":50000})");
    screen.OnGetCashButton();
    EXPECT_EQ(Message(), "金钱不足");
    BattleWorld::Player().SetMoney(60000);
    // Message returns the first text it finds, so the earlier pop-up needs time to go before the
    // next press.
    world.Seconds(1.5f);
    screen.OnGetCashButton();
    EXPECT_EQ(Message(), "已发起提现");
    Idle(screen);
    EXPECT_EQ(Amounts(screen).size(), 3u);
    EXPECT_EQ(screen.PayNumId, 0);
    EXPECT_TRUE(screen.PayNumSelection[0]->SelectMark->IsActiveSelf());
}

TEST_F(PauseLayerTest, ServerRefusalsAndTheTimeOutHaveTheirMessages) {
    Bind();
    // With a bound account and ample money the device checks pass, so each refusal comes from the
    // server. Code 7 has no text of its own and gets the general one with its number.
    BattleWorld::Player().SetMoney(100000);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"error":1})", "一天只可提现一次，请明天再来"}, {R"({"error":2})", "禁止多次提现新手专属档位"},
        {R"({"error":3})", "金钱不足"}, {R"({"error":4})", "绑定失败，请重新绑定"}, {R"({"error":7})", "错误代码:7"}};
    for (const auto& [reply, message] : cases) {
        PauseLayer& screen = Open();
        server.Reply("outCash", reply);
        screen.OnGetCashButton();
        EXPECT_EQ(Message(), message) << reply;
        Idle(screen);
        EXPECT_EQ(BattleWorld::Player().Money(), 100000);
        world.Seconds(1.5f);
        screen.Close(true);
        world.Frames(2);
    }

    test::ManualMillis clock;
    PauseLayer& screen = Open();
    // An empty optional leaves the request unanswered, so only the clock can end the wait.
    server.On("outCash", [](const test::ScriptedGameServer::Request&) { return std::optional<std::string>(); });
    screen.OnGetCashButton();
    world.Frames(2);
    clock.Advance(CommandService::TIMEOUT + 1);
    EXPECT_EQ(Message(), "请求超时");
}

TEST_F(PauseLayerTest, LogListsTheWithdrawalsNewestFirstNumberedDownAndFailedLogShowsOnlyTheEnd) {
    server.Reply("getCash", R"({"bId":0,"value":[)"
                            R"({"mMoney":10000,"mType":2,"mOutTime":"2026-12-23 09:00"},)"
                            R"({"mMoney":30,"mType":1,"mOutTime":"2026-12-20 18:30"}]})");
    PauseLayer& screen = Open();
    // Two entries are numbered down from 2 in the order of the reply, and mType picks the state
    // mark: 10000 with type 2 reads 100 and 2.
    EXPECT_EQ(LogRows(screen),
              (std::vector<std::string>{"2 2026-12-23 09:00 100 2", "1 2026-12-20 18:30 0.3 1", "none"}));
    screen.Close(true);
    world.Frames(2);

    server.Reply("getCash", R"({"error":105})");
    PauseLayer& again = Open();
    EXPECT_EQ(LogRows(again), (std::vector<std::string>{"none"}));
}

TEST_F(PauseLayerTest, CloseGoesBackToTheMainPageFirstAndStartsTheNextLevelOnlyAfterAPassLevelBonus) {
    for (const bool fromBonus : {false, true}) {
        PauseLayer& screen = fromBonus ? Open(PauseLayer::kFromPassLevel) : Open();
        screen.ChangePage(2);
        screen.OnCloseButton();
        EXPECT_EQ(screen.CurrentPage, 0);
        EXPECT_TRUE(HasForm(world.UI(), UIFormId::PauseLayer));
        // Cleared between the presses, so that a board entry can only come from the one that
        // closes the screen.
        world.ClearTrace();
        screen.OnCloseButton();
        world.Frames(2);
        EXPECT_FALSE(HasForm(world.UI(), UIFormId::PauseLayer));
        EXPECT_EQ(world.Traced("board").size(), fromBonus ? 1u : 0u) << fromBonus;
    }
}

TEST_F(PauseLayerTest, BindingUploadsTheOldBindingOnlyWhenTheAccountChangesAndLogsInAgain) {
    server.Reply("playerLogin", R"({"mPlayerId":"P1","mOpenId":"wx-open-1","mNickName":"小红"})");
    PauseLayer& screen = Open();
    screen.WeChatLogin();
    ASSERT_TRUE(PumpFrames(world, [&] {
        return !server.Requests("playerLogin").empty() && !server.Requests("uploadData").empty();
    }));
    ASSERT_EQ(server.Requests("uploadData").size(), 1u);
    // The upload must carry the binding from before the login, so its data is taken before the new
    // id replaces it.
    EXPECT_EQ(server.Requests("uploadData")[0].data["mData"]["mOpenId"], "");
    EXPECT_EQ(server.Requests("playerLogin")[0].data["mOpenId"], "wx-open-1");
    EXPECT_EQ(screen.BindingText->GetText(), "已绑定>");
    EXPECT_TRUE(screen.IsBinding);

    screen.WeChatLogin();
    ASSERT_TRUE(PumpFrames(world, [&] { return server.Requests("playerLogin").size() == 2; }));
    // The same account logs in a second time, which sends playerLogin again but no upload.
    EXPECT_EQ(server.Requests("uploadData").size(), 1u);
    const std::vector<std::string> events = world.Analytics();
    EXPECT_NE(std::ranges::find(events, "400102"), events.end());
}

TEST_F(PauseLayerTest, FailedLoginChangesNothing) {
    world.Ads().loginAnswer = "";
    PauseLayer& screen = Open();
    screen.WeChatLogin();
    world.Frames(3);
    EXPECT_FALSE(screen.Logining);
    EXPECT_EQ(screen.BindingText->GetText(), "去绑定>");
    EXPECT_TRUE(server.Requests("playerLogin").empty());
    EXPECT_TRUE(MessageShown(world).empty());
    // The second call must reach the login again: a failed one may not block later tries.
    screen.WeChatLogin();
    EXPECT_EQ(world.Ads().logins, 2);
}

}  // namespace
}  // namespace zorvek
