// The battle screen's HUD: level, target, score roll-up, progress, money hint, bonus badge, avatar,
// and its buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/button.h"
#include "engine/image_codec.h"
#include "events/constant_notification.h"
#include "events/gm_notification.h"
#include "puzzle/battle_layer.h"
#include "puzzle/battle_test_world.h"
#include "support/loopback_http.h"

namespace zorvek::battle_test {
namespace {

namespace Notification = Constant::Notification;
using test::LoopbackServer;
using test::PumpUntil;

// Tests set the player's data before OpenBattle to see what the screen reads on opening, or change
// it later and use Fire to have the open screen refresh. The avatar and button fixtures build on
// this one.
class BattleHud : public ::testing::Test {
  protected:
    // Fires the event with an empty key, as the services do, and lets the bus deliver it.
    void Fire(int eventId) {
        GMNotification::Push(this, eventId, "");
        world.Frames(1);
    }

    LogLines logs;
    BattleWorld world;
};

TEST_F(BattleHud, OpensOnTheLevelOfThePlayerWithTheBanner) {
    BattleLayer& battle = world.OpenBattle();
    EXPECT_EQ(battle.LevelText->GetText(), "1");
    EXPECT_EQ(battle.TargetScoreText->GetText(), "800");
    EXPECT_EQ(battle.ScoreText->GetText(), "0");
    EXPECT_FLOAT_EQ(battle.PassLevelSlicer->GetValue(), 0.0f);
    // The first event reported must be the start of the level, with the level number after the
    // colon.
    EXPECT_EQ(world.Analytics().front(), "201001:1");
    EXPECT_EQ(world.SoundCount("BGM"), 1);
    ASSERT_FALSE(world.Ads().requests.empty());
    EXPECT_EQ(world.Ads().requests.back().type, AdsType::AT_Banner_Bottom);
    EXPECT_EQ(world.Ads().requests.back().placeId, "2001");
    // Callbacks are keyed by "AD_" and the place id. The banner request must not leave one
    // registered.
    EXPECT_FALSE(GameEntry::Platform()->HasCallBack("AD_2001"));
}

TEST_F(BattleHud, ProgressRunsFromThePreviousTarget) {
    BattleWorld::Player().SetLevel(2);
    BattleWorld::Player().SetScore(1000);
    BattleLayer& battle = world.OpenBattle();
    EXPECT_EQ(battle.LastLevelScore, 800);
    EXPECT_EQ(battle.TargetScoreText->GetText(), "1650");
    // The bar covers the stretch between two targets, not the whole score: (1000 - 800) / (1650 -
    // 800) = 200 / 850, about 0.235.
    EXPECT_NEAR(battle.PassLevelSlicer->GetValue(), 200.0f / 850.0f, 1e-5f);
    // What is drawn: the whole bar, filled to the value.
    const engine::Node& fill = *battle.PassLevelSlicer->GetFillRect();
    // The fill keeps the full width of the bar and the value goes into the image's fill amount, so
    // checking the slider's value alone would not show what is drawn.
    EXPECT_EQ(fill.GetSize().x, battle.PassLevelSlicer->GetNode().GetSize().x);
    EXPECT_NEAR(fill.GetComponent<engine::Image>()->GetFillAmount(), 200.0f / 850.0f, 1e-5f);
}

TEST_F(BattleHud, RollUpRestartsOnEveryPopUpAndEndsOnTheRunningScore) {
    BattleLayer& battle = world.OpenBattle();
    PlayerService& player = PlayerService::Instance();
    std::vector<std::int64_t> shown;
    // The running score goes 300, 450, 700. Each new roll-up starts three frames after the one
    // before, while that one may still be counting.
    for (const int points : {300, 150, 250}) {
        player.AddScore(points);
        battle.SetUpdateScore();
        // The roll-up's first step runs inside the call.
        shown.push_back(battle.ShowScore);
        for (int frame = 0; frame < 3; ++frame) {
            world.Frames(1);
            // The shown number may lag behind the running score but must not overshoot it, even
            // when a restart cuts in.
            EXPECT_LE(battle.ShowScore, player.GetScore());
            shown.push_back(battle.ShowScore);
        }
    }
    EXPECT_GT(shown.front(), 0);
    // Sorted values mean that a restart goes on from the number on screen and does not jump back.
    EXPECT_TRUE(std::ranges::is_sorted(shown));
    world.Seconds(0.4f);
    EXPECT_EQ(battle.ShowScore, 700);
    EXPECT_EQ(battle.ScoreText->GetText(), "700");
    // The flag is still set after the number has reached 700, so it cannot be read as a sign that
    // a roll-up is running.
    EXPECT_TRUE(battle.UpdateScore);
}

TEST_F(BattleHud, MoneyLabelAndWithdrawalHint) {
    struct Case {
        int money;
        int withdrawals;
        std::string moneyText;
        bool hint;
        std::string missing;
    };
    // Money is held in hundredths of a yuan. Before the first withdrawal the goal is 0.30, so 12
    // leaves 0.18 missing; after one or more it is 100, so 2345 leaves 76.55. At the goal or above
    // it the hint is hidden. Trailing zeros are dropped, as in 0.3 and 100.
    const Case cases[] = {
        {12, 0, "0.12元", true, "0.18"}, {2345, 1, "23.45元", true, "76.55"}, {30, 0, "0.3元", false, "0"},
        {10000, 2, "100元", false, "0"}, {12000, 1, "120元", false, "-20"},
    };
    BattleLayer& battle = world.OpenBattle();
    for (const Case& c : cases) {
        BattleWorld::Player().SetMoney(c.money);
        BattleWorld::Player().SetNewPlayerCash(c.withdrawals);
        Fire(Notification::EventId_RefreshMoney);
        EXPECT_EQ(battle.MoneyText->GetText(), c.moneyText);
        EXPECT_EQ(battle.HintNode->IsActiveSelf(), c.hint) << c.money;
        // The text is rewritten even when the hint is hidden, which is how -20 gets there for 120
        // yuan against a goal of 100.
        EXPECT_EQ(battle.HintText->GetText(), "还差 <color=#f32c17>" + c.missing + "</color>元可提现");
    }
}

TEST_F(BattleHud, PassLevelBonusBadge) {
    struct Case {
        int level;
        int collected;
        bool shown;
        std::string badge;
    };
    // The badge is level - 1 - collected, the passed levels whose bonus is still open: 7 - 1 - 3 =
    // 3. The button shows for a result above zero; at 0 or -1 it is hidden, yet the text is still
    // written.
    const Case cases[] = {{5, 4, false, "0"}, {7, 3, true, "3"}, {1, 1, false, "-1"}, {2, 0, true, "1"}};
    BattleLayer& battle = world.OpenBattle();
    for (const Case& c : cases) {
        BattleWorld::Player().SetLevel(c.level);
        BattleWorld::Player().SetPassLevelBonus(c.collected);
        Fire(Notification::EventId_RefreshBonus);
        EXPECT_EQ(battle.GetButton->GetNode().IsActiveSelf(), c.shown) << c.level << "/" << c.collected;
        EXPECT_EQ(battle.RedHintText->GetText(), c.badge);
    }
}

TEST_F(BattleHud, ClosedScreenNoLongerListens) {
    BattleLayer& battle = world.OpenBattle();
    battle.Close(true);
    EXPECT_EQ(BattleLayer::Instance, nullptr);
    BattleWorld::Player().SetMoney(12);
    Fire(Notification::EventId_RefreshMoney);
    // The label keeps the text from opening. A screen still listening would have changed it to
    // 0.12元.
    EXPECT_EQ(battle.MoneyText->GetText(), "0元");
}

// Returns a plain pointer that owns nothing, so ask again after frames have run instead of keeping
// it. It is null while the image has no sprite.
const engine::Sprite* Icon(const BattleLayer& battle) {
    return battle.PlayerIconImage->GetSprite().get();
}

class BattleAvatar : public BattleHud {
  protected:
    // A real 4 by 2 picture with four bytes per pixel, returned as a string to serve as a response
    // body. Its width of 4 differs from the default avatar's 128, so the width tells which of the
    // two is shown.
    static std::string Png() {
        const std::vector<std::uint8_t> pixels(4 * 2 * 4, 200);
        const std::vector<std::uint8_t> png = engine::ImageCodec::EncodePng(4, 2, pixels);
        return std::string(png.begin(), png.end());
    }
};

TEST_F(BattleAvatar, EmptyAddressShowsTheDefaultWithoutARequest) {
    BattleWorld::Player().SetNickName("小明");
    BattleLayer& battle = world.OpenBattle();
    world.Frames(3);
    EXPECT_EQ(battle.PlayerNameText->GetText(), "小明");
    ASSERT_NE(Icon(battle), nullptr);
    EXPECT_EQ(Icon(battle)->GetTexture()->GetWidth(), 128);
    // Checked after three frames, so a request sent slightly after opening would be caught too.
    EXPECT_TRUE(world.Traced("http").empty());
}

TEST_F(BattleAvatar, DownloadedPictureBecomesTheAvatar) {
    LoopbackServer server;
    server.server.Get("/me.png", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(Png(), "image/png");
    });
    server.Start();
    // The address has to be in place before the screen opens, because opening starts the download.
    BattleWorld::Player().SetIconUrl(server.Url("/me.png"));
    BattleLayer& battle = world.OpenBattle();
    // The reply comes over a real local connection, so the wait drives the web component and the
    // event bus until the new sprite is in place.
    ASSERT_TRUE(PumpUntil(world.Web(), world.Bus(), [&] {
        return Icon(battle) != nullptr && Icon(battle)->GetTexture()->GetWidth() == 4;
    }));
    EXPECT_EQ(Icon(battle)->GetPivot(), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_FALSE(logs.Contains("加载头像失败"));
}

// Covers two ways to fail: a successful reply whose body is no picture, and a 404. Both must end
// in the same log line and leave the default avatar.
TEST(BattleAvatarFailure, FailedOrUndecodableDownloadKeepsTheDefault) {
    LoopbackServer server;
    server.server.Get("/broken.png", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("not a picture", "image/png");
    });
    server.server.Get("/missing.png",
                      [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    server.Start();
    for (const char* path : {"/broken.png", "/missing.png"}) {
        BattleWorld world;
        // Created anew for each path, so that the line logged for the first failure cannot satisfy
        // the wait for the second.
        LogLines lines;
        BattleWorld::Player().SetIconUrl(server.Url(path));
        BattleLayer& battle = world.OpenBattle();
        ASSERT_TRUE(PumpUntil(world.Web(), world.Bus(), [&] { return lines.Contains("加载头像失败"); }))
            << path;
        // Gives a late change of the sprite time to show before the width is checked.
        world.Frames(3);
        ASSERT_NE(Icon(battle), nullptr);
        EXPECT_EQ(Icon(battle)->GetTexture()->GetWidth(), 128) << path;
    }
}

class BattleButtons : public BattleHud {
  protected:
    void Press(const char* path) {
        engine::Node* node = BattleLayer::Instance->GetNode().Find(path);
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its own
        // checks.
        ASSERT_NE(node, nullptr) << path;
        EXPECT_TRUE(node->GetComponent<engine::Button>()->Click());
    }
};

TEST_F(BattleButtons, PauseAsksForTheWithdrawalScreen) {
    world.OpenBattle();
    world.ClearTrace();
    Press("Top/PauseButton");
    world.Frames(3);
    EXPECT_EQ(world.SoundCount("Button"), 1);
    EXPECT_EQ(world.FormOpens("PauseLayer"), 1);
    EXPECT_TRUE(BattleLayer::Instance->Controlable);
}

TEST_F(BattleButtons, BonusButtonPlaysARewardedVideo) {
    // At level 3 there are bonuses of passed levels left to collect, so the button is on show.
    BattleWorld::Player().SetLevel(3);
    world.OpenBattle();
    struct Case {
        CallBackStatus outcome;
        bool message;
        bool bonus;
    };
    for (const Case c :
         {Case{CallBackStatus::CALL_SUCCESS, false, true}, Case{CallBackStatus::CALL_ERROR, true, false},
          Case{CallBackStatus::CALL_CANCEL, false, false}}) {
        world.Ads().outcome = c.outcome;
        world.ClearTrace();
        // Remembers where the next request will land. The entry at this index is the one made by
        // the press, even if others follow it.
        const std::size_t asked = world.Ads().requests.size();
        Press("Top/GetButton");
        world.Frames(3);
        ASSERT_GT(world.Ads().requests.size(), asked);
        EXPECT_EQ(world.Ads().requests[asked].type, AdsType::AT_RewardVideo);
        EXPECT_EQ(world.Ads().requests[asked].placeId, "1001");
        EXPECT_EQ(world.SoundCount("Button"), 1);
        // An error is told to the player, a cancelled video is not; neither of them opens the
        // bonus pop-up.
        EXPECT_EQ(world.FormOpens("MsgDialog"), c.message ? 1 : 0);
        EXPECT_EQ(world.FormOpens("BonusLayer"), c.bonus ? 1 : 0);
        if (c.bonus) UIExtension::CloseUIForm(world.UI(), UIFormId::BonusLayer);
        // The message closes itself after 1.2 s, so 1.5 s clears it away before the next outcome
        // is tried.
        world.Seconds(1.5f);
    }
}

}  // namespace
}  // namespace zorvek::battle_test
