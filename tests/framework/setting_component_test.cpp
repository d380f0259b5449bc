/*
 * Checks that settings are written to and read from a key-value store, with a default for what is
 * missing or of another kind. The fixture gives the component an in-memory store of its own; two
 * further tests use a file, to reopen it, and the process-wide shared store. Reading the store
 * directly shows in which form the component writes.
 */
#include "framework/setting/setting_component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/kv_store.h"
#include "support/temp_dir.h"

namespace {

using framework::SettingComponent;

class SettingComponentTest : public ::testing::Test {
  protected:
    // Declared first because settings is built from its address; it is also destroyed last.
    engine::KvStore store{":memory:"};
    SettingComponent settings{&store};
};

TEST_F(SettingComponentTest, EachKindReadsBackAndFallsBackToItsDefault) {
    // Nothing is stored yet, so these reads give the passed default, or false where none is
    // passed.
    EXPECT_FALSE(settings.GetBool("Setting.MusicMuted"));
    EXPECT_TRUE(settings.GetBool("Setting.MusicMuted", true));
    EXPECT_EQ(settings.GetInt("Setting.QualityLevel", 4), 4);
    EXPECT_FLOAT_EQ(settings.GetFloat("Setting.MusicVolume", 0.5f), 0.5f);
    EXPECT_EQ(settings.GetString("Setting.Language", "English"), "English");

    EXPECT_TRUE(settings.SetBool("Setting.MusicMuted", true));
    EXPECT_TRUE(settings.SetInt("Setting.QualityLevel", -3));
    EXPECT_TRUE(settings.SetFloat("Setting.MusicVolume", 0.25f));
    EXPECT_TRUE(settings.SetString("Setting.Language", "Korean"));
    EXPECT_TRUE(settings.GetBool("Setting.MusicMuted"));
    EXPECT_EQ(settings.GetInt("Setting.QualityLevel"), -3);
    EXPECT_FLOAT_EQ(settings.GetFloat("Setting.MusicVolume"), 0.25f);
    EXPECT_EQ(settings.GetString("Setting.Language"), "Korean");

    // Booleans are stored as 0 and 1 in the shared store; a value of another kind is the default.
    EXPECT_EQ(store.GetInt("Setting.MusicMuted", -1), 1);
    settings.SetBool("Setting.MusicMuted", false);
    EXPECT_EQ(store.GetInt("Setting.MusicMuted", -1), 0);
    // Setting.Language holds text and Setting.QualityLevel the int -3, so reading them as the
    // other kind gives 9 and "x".
    EXPECT_EQ(settings.GetInt("Setting.Language", 9), 9);
    EXPECT_EQ(settings.GetString("Setting.QualityLevel", "x"), "x");
}

TEST_F(SettingComponentTest, RemovingSettings) {
    settings.SetString("Setting.Language", "English");
    settings.SetBool("Setting.SoundMuted", true);
    EXPECT_TRUE(settings.HasSetting("Setting.Language"));
    EXPECT_TRUE(settings.RemoveSetting("Setting.Language"));
    EXPECT_FALSE(settings.HasSetting("Setting.Language"));
    EXPECT_EQ(settings.GetString("Setting.Language", "none"), "none");
    EXPECT_TRUE(settings.HasSetting("Setting.SoundMuted"));
    EXPECT_TRUE(settings.RemoveAllSettings());
    EXPECT_FALSE(settings.HasSetting("Setting.SoundMuted"));
}

TEST(SettingComponentStoreTest, SavedSettingsSurviveReopeningTheStore) {
    const zorvek::test::TempDir dir;
    const std::string path = dir.File("store.db");
    {
        // The end of the block destroys the component and then the store, so the values read below
        // come from the file.
        engine::KvStore store(path);
        SettingComponent settings(&store);
        settings.SetString("Setting.Language", "ChineseTraditional");
        settings.SetFloat("Setting.UISoundVolume", 0.75f);
        EXPECT_TRUE(settings.Save());
    }
    engine::KvStore reopened(path);
    const SettingComponent settings(&reopened);
    EXPECT_EQ(settings.GetString("Setting.Language"), "ChineseTraditional");
    EXPECT_FLOAT_EQ(settings.GetFloat("Setting.UISoundVolume"), 0.75f);
}

TEST(SettingComponentStoreTest, WithoutAStoreTheSharedOneIsUsedAsItIsNow) {
    engine::KvStore::SetShared(std::make_unique<engine::KvStore>(":memory:"));
    SettingComponent settings;
    settings.SetInt("Setting.QualityLevel", 2);
    EXPECT_EQ(engine::KvStore::Shared().GetInt("Setting.QualityLevel"), 2);
    // The component looks the shared store up again when used: after the swap, the key written to
    // the first store is no longer found.
    engine::KvStore::SetShared(std::make_unique<engine::KvStore>(":memory:"));
    EXPECT_FALSE(settings.HasSetting("Setting.QualityLevel"));
    // The shared store is process-wide, so it is taken out again to keep it away from other tests.
    engine::KvStore::SetShared(nullptr);
}

}  // namespace
