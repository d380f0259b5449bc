/*
 * Drives the bonus pop-up from opening to closing against a scripted server. Opening sends an
 * addCash claim for a kind of bonus; the reply fills in the texts, the player's money and the
 * choice of buttons, after which the tests double, retry, withdraw or close. Frames have to be
 * pumped between a request and its checks, since replies are worked through frame by frame. Tests
 * that compare traces clear them first, so that only the step under test is counted.
 */
#include "rewards/bonus_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "events/constant_notification.h"
#include "puzzle/battle_test_world.h"
#include "rewards/pause_layer.h"
#include "rewards_test_support.h"
#include "support/scripted_game_server.h"

namespace zorvek {
namespace {

using battle_test::BattleWorld;
using rewards_test::EventCounter;
using rewards_test::HasForm;
using rewards_test::OpenForm;

// Amounts are in hundredths of a yuan, so mMoney 25 is shown as 0.25元. The mWalletId becomes the
// pop-up's BonusId and is what doubleCash sends back.
constexpr const char* kGranted = R"({"mMoney":25,"mPassLevelBonus":0,"mWalletId":"W1"})";

class BonusLayerTest : public ::testing::Test {
  protected:
    BonusLayerTest() {
        BattleWorld::Player().SetLevel(3);
        world.OpenBattle();
        world.Frames(2);
    }

    BonusLayer& Open(std::any userData = {}) {
        return OpenForm<BonusLayer>(world, UIFormId::BonusLayer, std::move(userData));
    }
    // Frames until the pop-up has its reply.
    void Answered(BonusLayer& popUp) {
        ASSERT_TRUE(rewards_test::PumpFrames(world, [&] { return !popUp.Waiting; }));
    }
    static bool Shown(const engine::Button* button) { return button->GetNode().IsActiveSelf(); }
    // Index 0 is shown for a granted bonus with nothing left to double, 1 while doubling is
    // offered, 2 after a failed claim.
    static std::vector<bool> ButtonsShown(const BonusLayer& popUp) {
        return {Shown(popUp.GetButton[0]), Shown(popUp.GetButton[1]), Shown(popUp.GetButton[2])};
    }
    // Joins the call's name and its compact JSON arguments, for example CloseAd[2], so expected
    // strings must have no spaces after commas.
    std::vector<std::string> NativeCalls() const {
        std::vector<std::string> calls;
        for (const nlohmann::json& entry : world.Traced("native")) {
            calls.push_back(entry["call"].get<std::string>() + entry["args"].dump());
        }
        return calls;
    }

    // Members are built in this order and destroyed in reverse, so the server is there before the
    // world starts and until it is gone.
    test::ScriptedGameServer server;
    BattleWorld world;
};

TEST_F(BonusLayerTest, OpenedWithoutKindClaimsABoardBonusAndOffersTheDouble) {
    server.Reply("addCash", kGranted);
    world.ClearTrace();
    BonusLayer& popUp = Open();
    EXPECT_TRUE(popUp.Waiting);
    EXPECT_EQ(popUp.BonusText->GetText(), "正在领取...");
    EXPECT_EQ(popUp.OpenType, BonusLayer::kOnBoard);
    Answered(popUp);

    ASSERT_EQ(server.Requests("addCash").size(), 1u);
    // The value sent is the kind of bonus; an opening without user data falls back to kOnBoard.
    EXPECT_EQ(server.Requests("addCash")[0].data["value"], 3);
    EXPECT_EQ(popUp.BonusText->GetText(), "0.25元");
    EXPECT_EQ(popUp.MoneyText->GetText(), "当前余额: 0.25元");
    EXPECT_EQ(BattleWorld::Player().Money(), 25);
    EXPECT_EQ(popUp.BonusId, "W1");
    EXPECT_EQ(ButtonsShown(popUp), (std::vector<bool>{false, true, false}));
    // The native ad sits at the mark, measured from the top-left corner of the 1080 x 1920 screen.
    const engine::Vector3 mark = popUp.AdPosMark->GetWorldPosition();
    // The mark's y counts from the bottom and is cut to a whole number before the subtraction:
    // 600.7 gives 1920 - 600 = 1320, where cutting afterwards would give 1319.
    const std::string nativeAd = "ShowAd[5,\"4001\"," + std::to_string(static_cast<int>(mark.x)) + "," +
                                 std::to_string(1920 - static_cast<int>(mark.y)) + "]";
    const std::vector<std::string> calls = NativeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), nativeAd), calls.end()) << nativeAd;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "CloseAd[2]"), calls.end());
}

TEST_F(BonusLayerTest, ClosingStartsTheNextLevelOnlyAfterAPassLevelBonus) {
    server.Reply("addCash", kGranted);
    for (const int kind : {1, 2, 3}) {
        BonusLayer& popUp = Open(kind);
        Answered(popUp);
        world.Seconds(BonusLayer::kCountDownSeconds + 0.1f);
        ASSERT_TRUE(Shown(popUp.CloseButton));
        world.ClearTrace();
        popUp.OnCloseButton();
        world.Frames(2);
        EXPECT_FALSE(HasForm(world.UI(), UIFormId::BonusLayer)) << kind;
        // The board trace gets its entry when the next level starts, which only kind 1 brings
        // about here.
        EXPECT_EQ(world.Traced("board").size(), kind == 1 ? 1u : 0u) << kind;
        const std::vector<std::string> calls = NativeCalls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "CloseAd[5]"), calls.end()) << kind;
        EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowAd[2,\"2001\",0,0]"), calls.end()) << kind;
    }
}

TEST_F(BonusLayerTest, WithdrawalButtonOpensTheWithdrawalScreenWhichOwesTheNextLevelAfterAPassLevelBonus) {
    server.Reply("addCash", kGranted);
    server.Reply("getCash", R"({"bId":0,"value":[]})");
    for (const int kind : {1, 2}) {
        BonusLayer& popUp = Open(kind);
        Answered(popUp);
        popUp.OnGetButton();
        // OpenForm asks for the screen again without user data, so a kFromPassLevel found here was
        // passed on by OnGetButton.
        const PauseLayer& screen = OpenForm<PauseLayer>(world, UIFormId::PauseLayer);
        EXPECT_FALSE(HasForm(world.UI(), UIFormId::BonusLayer)) << kind;
        EXPECT_EQ(screen.OpenType, kind == 1 ? PauseLayer::kFromPassLevel : 0) << kind;
        UIExtension::CloseUIForm(world.UI(), UIFormId::PauseLayer);
        world.Frames(2);
    }
}

TEST_F(BonusLayerTest, PassLevelClaimsCountWhenGrantedAndRefreshTheBadgeEitherWay) {
    EventCounter refreshes(world.Bus(), Constant::Notification::EventId_RefreshBonus);
    server.Reply("addCash", kGranted);
    BonusLayer& granted = Open(2);
    Answered(granted);
    world.Frames(2);
    // The reply's mPassLevelBonus is 0, so the 1 is not copied from it: the granted claim itself
    // raised the count.
    EXPECT_EQ(BattleWorld::Player().PassLevelBonus(), 1);
    EXPECT_EQ(BattleLayer::Instance->RedHintText->GetText(), "1");
    // How many refreshes a grant sends is left open; the refused claim below must add exactly one.
    const int afterGrant = refreshes.Count();
    EXPECT_GE(afterGrant, 1);
    granted.Close(true);
    world.Frames(2);

    server.Reply("addCash", R"({"error":105})");
    BonusLayer& refused = Open(1);
    Answered(refused);
    world.Frames(2);
    EXPECT_EQ(BattleWorld::Player().PassLevelBonus(), 1);
    EXPECT_EQ(refreshes.Count(), afterGrant + 1);
    EXPECT_EQ(refused.BonusText->GetText(), "红包领取失败");
    EXPECT_EQ(ButtonsShown(refused), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(BattleWorld::Player().Money(), 25);
}

TEST_F(BonusLayerTest, RetryClaimsTheSameKindAgain) {
    server.Reply("addCash", R"({"error":105})");
    BonusLayer& popUp = Open(2);
    Answered(popUp);
    // The new reply replaces the refusal for the same request, so only the retry can succeed.
    server.Reply("addCash", kGranted);
    popUp.OnRetryButton();
    Answered(popUp);
    const auto requests = server.Requests("addCash");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].data["value"], 2);
    EXPECT_EQ(popUp.BonusText->GetText(), "0.25元");
    EXPECT_EQ(ButtonsShown(popUp), (std::vector<bool>{true, false, false}));
}

TEST_F(BonusLayerTest, WatchedVideoDoublesTheBonusOnce) {
    server.Reply("addCash", kGranted);
    server.Reply("doubleCash", kGranted);
    BonusLayer& popUp = Open();
    Answered(popUp);
    popUp.OnDoubleButton();
    ASSERT_EQ(world.Ads().requests.back().placeId, "1002");
    Answered(popUp);

    const auto doubles = server.Requests("doubleCash");
    ASSERT_EQ(doubles.size(), 1u);
    EXPECT_EQ(doubles[0].data["value"], "W1");
    // The second grant adds another 25, and the pop-up then shows both together: 25 + 25 = 50, or
    // 0.5元.
    EXPECT_EQ(BattleWorld::Player().Money(), 50);
    EXPECT_EQ(popUp.BonusText->GetText(), "0.5元");
    EXPECT_EQ(ButtonsShown(popUp), (std::vector<bool>{true, false, false}));
}

TEST_F(BonusLayerTest, VideoThatFailsShowsTheMessageAndOneThatIsCancelledChangesNothing) {
    server.Reply("addCash", kGranted);
    BonusLayer& popUp = Open();
    Answered(popUp);
    world.Ads().outcome = CallBackStatus::CALL_CANCEL;
    popUp.OnDoubleButton();
    world.Frames(2);
    EXPECT_FALSE(HasForm(world.UI(), UIFormId::MsgDialog));
    EXPECT_EQ(ButtonsShown(popUp), (std::vector<bool>{false, true, false}));

    for (const CallBackStatus failed :
         {CallBackStatus::CALL_FALIED, CallBackStatus::CALL_LOADFALIED, CallBackStatus::CALL_ERROR}) {
        world.Ads().outcome = failed;
        popUp.OnDoubleButton();
        world.Frames(2);
        EXPECT_EQ(rewards_test::MessageShown(world), "广告播放失败");
        // The message has to be gone before the next pass, or MessageShown could report the old
        // one.
        world.Seconds(1.5f);
    }
    EXPECT_TRUE(server.Requests("doubleCash").empty());
    EXPECT_EQ(BattleWorld::Player().Money(), 25);
}

TEST_F(BonusLayerTest, ButtonsDoNothingWhileTheClaimIsPending) {
    // No addCash reply is scripted, so the claim stays open. The countdown runs regardless, and
    // waiting it out rules it out as the reason why the close press does nothing.
    BonusLayer& popUp = Open(1);
    world.Seconds(BonusLayer::kCountDownSeconds + 0.1f);
    // Frames can outrun the loopback: the claim reaches the server before the presses, with no
    // game time passing.
    ASSERT_TRUE(
        test::PumpUntil(world.Web(), world.Bus(), [&] { return server.Requests("addCash").size() == 1; }));
    ASSERT_TRUE(popUp.Waiting);
    const std::size_t ads = world.Ads().requests.size();
    world.ClearTrace();
    popUp.OnCloseButton();
    popUp.OnGetButton();
    popUp.OnRetryButton();
    popUp.OnDoubleButton();
    popUp.OnDownloadButton();
    world.Frames(2);
    EXPECT_TRUE(HasForm(world.UI(), UIFormId::BonusLayer));
    EXPECT_EQ(world.Ads().requests.size(), ads);
    EXPECT_TRUE(world.Traced("http").empty());
    EXPECT_EQ(world.FormOpens("PauseLayer"), 0);
    EXPECT_EQ(world.Traced("board").size(), 0u);
    EXPECT_EQ(world.SoundCount("Button"), 1);
}

TEST_F(BonusLayerTest, UnansweredClaimFailsAfterTheTimeOut) {
    test::ManualMillis clock;
    BonusLayer& popUp = Open(3);
    world.Frames(2);
    // The claim must be under way before the clock jumps, since its waiting time is counted from
    // its sending. One millisecond past TIMEOUT makes it fail with no real wait of that length.
    clock.Advance(CommandService::TIMEOUT + 1);
    Answered(popUp);
    EXPECT_EQ(popUp.BonusText->GetText(), "红包领取失败");
    EXPECT_EQ(ButtonsShown(popUp), (std::vector<bool>{false, false, true}));
}

TEST_F(BonusLayerTest, CloseButtonAppearsWhenTheCountDownEnds) {
    BonusLayer& popUp = Open();
    world.Frames(1);
    EXPECT_FALSE(Shown(popUp.CloseButton));
    EXPECT_TRUE(popUp.CountDownText->GetNode().IsActiveSelf());
    EXPECT_EQ(popUp.CountDownText->GetText(), "5");
    // The text rounds up: 5 - 1.5 = 3.5 seconds left show as 4. The next 3.6 s bring the total to
    // 5.1, just past the end.
    world.Seconds(1.5f);
    EXPECT_EQ(popUp.CountDownText->GetText(), "4");
    world.Seconds(3.6f);
    EXPECT_TRUE(Shown(popUp.CloseButton));
    EXPECT_FALSE(popUp.CountDownText->GetNode().IsActiveSelf());
}

}  // namespace
}  // namespace zorvek
