/*
 * Checks how launching turns the stored language setting into the language in use and the asset
 * variant that goes with it. The setting lives in a key-value store shared by the whole process,
 * so it is written before Start() and read back afterwards to see whether launching changed it.
 */
#include "startup/procedure_launch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/kv_store.h"
#include "framework/base/base_component.h"
#include "framework/localization/localization_component.h"
#include "framework/resource/resource_component.h"
#include "startup/game_app_fixture.h"
#include "startup/game_entry.h"

namespace zorvek {
namespace {

using framework::Language;

class ProcedureLaunchTest : public test::GameAppFixture {
  protected:
    void Store(const std::optional<std::string>& language) {
        if (language) engine::KvStore::Shared().SetString("Setting.Language", *language);
    }
    // An absent key and a stored empty text are different cases, so the key is tested first and
    // absence is returned as nullopt.
    std::optional<std::string> Stored() const {
        engine::KvStore& store = engine::KvStore::Shared();
        if (!store.HasKey("Setting.Language")) return std::nullopt;
        return store.GetString("Setting.Language");
    }
};

TEST_F(ProcedureLaunchTest, StoredLanguageResolvesToASupportedOne) {
    struct Case {
        std::optional<std::string> stored;
        const char* logged;
        std::optional<std::string> storedAfter;
        const char* variant;
    };
    // The replacement is saved only when the text names a language that is not offered: "German"
    // becomes "English" in the store. With no setting nothing is written, and "korean" is not
    // recognised because case matters.
    const Case cases[] = {
        {std::nullopt, "English", std::nullopt, "en-us"},
        {"Korean", "Korean", "Korean", "ko-kr"},
        {"ChineseSimplified", "ChineseSimplified", "ChineseSimplified", "zh-cn"},
        {"ChineseTraditional", "ChineseTraditional", "ChineseTraditional", "zh-tw"},
        // A language the game does not offer is replaced, and the replacement saved.
        {"German", "English", "English", "en-us"},
        {"Unspecified", "English", "English", "en-us"},
        // Text that names no language resolves to English but stays as it was.
        {"Klingon", "English", "Klingon", "en-us"},
        {"korean", "English", "korean", "en-us"},
        {"", "English", "", "en-us"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<none>"));
        // The store outlives the app, so a language saved by one case would otherwise be read by
        // the next.
        engine::KvStore::Shared().DeleteAll();
        m_Log.lines.clear();
        Store(c.stored);
        Start();
        EXPECT_TRUE(m_Log.Has(std::string("info:Init language settings complete, current language is '") +
                              c.logged + "'."))
            << ::testing::PrintToString(m_Log.lines);
        EXPECT_EQ(Stored(), c.storedAfter);
        EXPECT_EQ(framework::LanguageName(GameEntry::Localization()->GetLanguage()), c.logged);
        EXPECT_EQ(GameEntry::Resource()->GetCurrentVariant(), c.variant);
        m_App.reset();
    }
}

TEST_F(ProcedureLaunchTest, DevelopmentLanguageLeavesTheSettingAlone) {
    Store("German");
    Build();
    // Set between Build() and Start(): the component must exist, and launching has to find the
    // values already there.
    GameEntry::Base()->SetEditorResourceMode(true);
    GameEntry::Base()->SetEditorLanguage(Language::Korean);
    Start();
    EXPECT_EQ(m_Log.CountContaining("Init language settings complete"), 0u);
    // The table test above has "German" overwritten; here the development language is used and the
    // store is not touched.
    EXPECT_EQ(Stored(), "German");
    EXPECT_TRUE(m_Log.Has("info:Init quality settings complete."));
    EXPECT_TRUE(m_Log.Has("info:Init sound settings complete."));
}

TEST(ProcedureLaunchVariantTest, UnsupportedLanguagesUseTheSimplifiedChineseAssets) {
    // German gives "en-us" in a full launch only because the language is replaced by English
    // first; asked directly, the mapping falls back to "zh-cn".
    EXPECT_EQ(ProcedureLaunch::VariantOf(Language::German), "zh-cn");
    EXPECT_EQ(ProcedureLaunch::VariantOf(Language::Unspecified), "zh-cn");
}

}  // namespace
}  // namespace zorvek
