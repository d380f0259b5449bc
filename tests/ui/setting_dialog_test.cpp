/*
 * Opens the settings panel in a test world and checks its four switches against the stored values,
 * the sound and music they control, and the opening and closing of the panel. The state lives in
 * the GMDictionaryData singleton: the panel reads it on opening and writes it on a toggle, and the
 * sound code and ReducedMotion go by the same values. A test that needs a certain starting state
 * therefore stores it before the panel opens.
 */
#include "ui/setting_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/store/gm_dictionary_data.h"
#include "framework/ui/ui_form.h"
#include "framework/ui/ui_group.h"
#include "ui/reduced_motion.h"
#include "ui/sound_extension.h"
#include "ui_test_world.h"

namespace {

using zorvek::SettingDialog;

class SettingDialogTest : public ::testing::Test {
  protected:
    // Opens by path and group, without going through SettingDialog::Open, and runs a frame before
    // looking the form up. The cast to a reference throws if the form has another logic type.
    SettingDialog& Open() {
        const int serial =
            world.UI().OpenUIForm("Assets/GameMain/GMResources/UI/UIForms/SettingDialog.json", "Second");
        world.Frames(1);
        framework::UIForm* form = world.UI().GetUIForm(serial);
        EXPECT_NE(form, nullptr);
        return dynamic_cast<SettingDialog&>(form->GetLogic());
    }
    // The fallback of -1 tells a missing value apart from a stored 0 or 1.
    int Stored(std::string_view key) { return zorvek::GMDictionaryData::Instance().GetInt(key, -1); }
    // True requires both nodes to agree. False says just that On is not the sole one showing, not
    // that Off is. The id is used as an index, so it must be within SwitchButton.
    bool ShowsOn(SettingDialog& dialog, int id) {
        engine::Node& button = dialog.SwitchButton[static_cast<std::size_t>(id)]->GetNode();
        return button.FindChild("On")->IsActiveSelf() && !button.FindChild("Off")->IsActiveSelf();
    }

    zorvek_test::UITestWorld world;
};

// The ids double as indices into SwitchButton, so the order of the keys and that of the buttons
// have to change together.
TEST_F(SettingDialogTest, KeysOfTheSwitchIds) {
    EXPECT_EQ(SettingDialog::IdToKey(0), "SoundSwitch");
    EXPECT_EQ(SettingDialog::IdToKey(1), "MusicSwitch");
    EXPECT_EQ(SettingDialog::IdToKey(2), "VibrateSwitch");
    EXPECT_EQ(SettingDialog::IdToKey(3), "ReducedMotionSwitch");
    EXPECT_EQ(SettingDialog::IdToKey(4), "");
    EXPECT_EQ(SettingDialog::IdToKey(-1), "");
}

TEST_F(SettingDialogTest, ShowsTheStoredSwitchesAndWritesThemWhenToggled) {
    // Stored before the panel opens, since that is when it is read. The test stores nothing for
    // the other switches: sound and music then show as on.
    zorvek::GMDictionaryData::Instance().SetValue("VibrateSwitch", 0, false);
    SettingDialog& dialog = Open();
    ASSERT_EQ(dialog.SwitchButton.size(), 4u);
    EXPECT_TRUE(ShowsOn(dialog, 0));
    EXPECT_TRUE(ShowsOn(dialog, 1));
    EXPECT_FALSE(ShowsOn(dialog, 2));
    // Reduced motion is off until the player turns it on.
    EXPECT_FALSE(ShowsOn(dialog, 3));
    EXPECT_FALSE(zorvek::ReducedMotion::IsOn());

    ASSERT_TRUE(dialog.SwitchButton[0]->Click());
    EXPECT_EQ(Stored("SoundSwitch"), 0);
    EXPECT_FALSE(ShowsOn(dialog, 0));
    // The stored 0 takes effect at once: the sound is refused while the panel is still open and
    // before another frame has run.
    EXPECT_FALSE(zorvek::SoundExtension::PlayUISound(world.Sound(), 3));
    dialog.SwitchButton[2]->Click();
    EXPECT_EQ(Stored("VibrateSwitch"), 1);
    EXPECT_TRUE(ShowsOn(dialog, 2));
    dialog.SwitchButton[0]->Click();
    EXPECT_EQ(Stored("SoundSwitch"), 1);
    dialog.SwitchButton[3]->Click();
    EXPECT_EQ(Stored("ReducedMotionSwitch"), 1);
    EXPECT_TRUE(ShowsOn(dialog, 3));
    EXPECT_TRUE(zorvek::ReducedMotion::IsOn());
}

TEST_F(SettingDialogTest, MusicSwitchStopsAndRestartsTheMusic) {
    const std::optional<int> music = zorvek::SoundExtension::PlayMusic(world.Sound(), 1);
    world.Frames(1);
    SettingDialog& dialog = Open();
    dialog.TurnSwitch(1);
    EXPECT_EQ(Stored("MusicSwitch"), 0);
    // The serial id is cleared within the call, whereas the sound itself is looked up after a
    // frame.
    EXPECT_FALSE(zorvek::SoundExtension::s_MusicSerialId);
    world.Frames(1);
    // Looked up through the local copy of the id, as the static one is empty by now.
    EXPECT_EQ(world.Sound().GetPlayingSound(*music), nullptr);

    dialog.TurnSwitch(1);
    EXPECT_EQ(Stored("MusicSwitch"), 1);
    ASSERT_TRUE(zorvek::SoundExtension::s_MusicSerialId);
    // TurnSwitch was given a switch id and no music id, so the music to restart has to come from
    // what SoundExtension remembers.
    EXPECT_EQ(zorvek::SoundExtension::mMusicId, 1);
    world.Frames(1);
    EXPECT_NE(world.Sound().GetPlayingSound(*zorvek::SoundExtension::s_MusicSerialId), nullptr);
}

TEST_F(SettingDialogTest, OpenShowsOnePanelInTheSecondGroup) {
    const std::optional<int> serial = SettingDialog::Open(world.UI());
    ASSERT_TRUE(serial);
    // Refused before a frame has run, and again below when the form is up, so two quick requests
    // cannot give two panels.
    EXPECT_FALSE(SettingDialog::Open(world.UI()));
    world.Frames(1);
    const framework::UIForm* form = world.UI().GetUIForm(*serial);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetUIGroup()->GetName(), "Second");
    EXPECT_NE(dynamic_cast<SettingDialog*>(&form->GetLogic()), nullptr);
    EXPECT_FALSE(SettingDialog::Open(world.UI()));
}

TEST_F(SettingDialogTest, CloseButtonClosesThePanelAndAReopenShowsFreshValues) {
    SettingDialog& dialog = Open();
    const int serial = dialog.GetUIForm().GetSerialId();
    // Changed after the panel has read its values, so the off state below has to come from a new
    // read at the reopen.
    zorvek::GMDictionaryData::Instance().SetValue("SoundSwitch", 0, false);
    ASSERT_TRUE(dialog.GetObject("CloseButton")->GetComponent<engine::Button>()->Click());
    // The form is gone as soon as Click returns, without a frame in between.
    EXPECT_FALSE(world.UI().HasUIForm(serial));
    SettingDialog& again = Open();
    EXPECT_FALSE(ShowsOn(again, 0));
}

}  // namespace
