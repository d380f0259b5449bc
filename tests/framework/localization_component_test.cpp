/*
 * Checks language names and locale texts, the starting language taken from the LANG variable,
 * lookup of texts with numbered placeholders, and the parsing of whole dictionaries. The
 * dictionary tests each build their own component, so no entries carry over. LANG belongs to the
 * whole process, so the test that changes it runs in a fixture that restores it.
 */
#include "framework/localization/localization_component.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using framework::Language;
using framework::LocalizationComponent;

TEST(LanguageTest, EveryNameRoundTripsAndOnlyExactNamesParse) {
    // Relies on the enum running without gaps from 0 to Vietnamese. A value added after Vietnamese
    // is not covered until this bound moves.
    for (int value = 0; value <= static_cast<int>(Language::Vietnamese); ++value) {
        const auto language = static_cast<Language>(value);
        SCOPED_TRACE(value);
        ASSERT_FALSE(framework::LanguageName(language).empty());
        EXPECT_EQ(framework::ParseLanguage(framework::LanguageName(language)), language);
    }
    EXPECT_EQ(framework::ParseLanguage("German"), Language::German);
    EXPECT_EQ(framework::ParseLanguage("ChineseSimplified"), Language::ChineseSimplified);
    // Different case, a trailing space, a number or a locale tag each give no value, and so does a
    // partial name.
    for (const char* text : {"german", "", "3", "English ", "Chinese", "zh-cn"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(framework::ParseLanguage(text), std::nullopt);
    }
}

TEST(LanguageTest, LocaleTextsMapToLanguages) {
    struct Case {
        const char* locale;
        Language expected;
    };
    // The encoding after the dot has no effect, while the region decides for Chinese and
    // Portuguese: zh_TW is Traditional, bare zh is Simplified. A modifier matters only where it
    // names a script, so sr_RS@latin differs from sr_RS but de_DE@euro is plain German.
    const Case cases[] = {
        {"zh_CN.UTF-8", Language::ChineseSimplified},
        {"zh_TW.UTF-8", Language::ChineseTraditional},
        {"zh_HK", Language::ChineseTraditional},
        {"zh-Hant", Language::ChineseTraditional},
        {"zh", Language::ChineseSimplified},
        {"en_US.UTF-8", Language::English},
        {"en", Language::English},
        {"de_DE@euro", Language::German},
        {"ko_KR.eucKR", Language::Korean},
        {"ja_JP", Language::Japanese},
        {"pt_BR", Language::PortugueseBrazil},
        {"pt_PT", Language::PortuguesePortugal},
        {"sr_RS@latin", Language::SerbianLatin},
        {"sr_RS", Language::SerbianCyrillic},
        {"nb_NO", Language::Norwegian},
        {"C.UTF-8", Language::Unspecified},
        {"POSIX", Language::Unspecified},
        {"", Language::Unspecified},
        {"xx_YY", Language::Unspecified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(framework::LanguageFromLocale(c.locale), c.expected);
    }
}

// Sets $LANG for one test and puts the old value back.
class LangEnvironment : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* old = std::getenv("LANG");
        // Copied into a string because a later setenv may invalidate the pointer that getenv
        // returned.
        if (old != nullptr) m_Old = old;
    }
    void TearDown() override {
        if (m_Old) {
            setenv("LANG", m_Old->c_str(), 1);
        } else {
            // An empty optional means the variable was absent, which is not the same as being set
            // to an empty text.
            unsetenv("LANG");
        }
    }

  private:
    std::optional<std::string> m_Old;
};

TEST_F(LangEnvironment, SystemLanguageComesFromLangAndIsTheStartingLanguage) {
    setenv("LANG", "ko_KR.UTF-8", 1);
    EXPECT_EQ(LocalizationComponent::SystemLanguage(), Language::Korean);
    // A new component picks up the system language when it is built, so LANG has to be set first.
    EXPECT_EQ(LocalizationComponent().GetLanguage(), Language::Korean);
    unsetenv("LANG");
    EXPECT_EQ(LocalizationComponent::SystemLanguage(), Language::Unspecified);
}

TEST(LocalizationTest, GetStringFormatsNumberedPlaceholders) {
    LocalizationComponent localization;
    ASSERT_TRUE(localization.AddRawString("Score", "Score {0} of {1}"));
    ASSERT_TRUE(localization.AddRawString("Plain", "Keep {0} as it is"));
    // A repeated key is refused and the first text stays, as the "Score" lookup below confirms.
    EXPECT_FALSE(localization.AddRawString("Score", "again"));
    EXPECT_FALSE(localization.AddRawString("", "no key"));

    EXPECT_EQ(localization.GetString("Score", 5, "10"), "Score 5 of 10");
    // Without arguments no formatting takes place, so the braces survive.
    EXPECT_EQ(localization.GetString("Plain"), "Keep {0} as it is");
    // Too few arguments: the text comes back unformatted rather than half-filled.
    EXPECT_EQ(localization.GetString("Score", 5), "Score {0} of {1}");
    // GetString marks a missing key visibly, with or without arguments, whereas GetRawString
    // returns an empty text.
    EXPECT_EQ(localization.GetString("Missing"), "<NoKey>Missing");
    EXPECT_EQ(localization.GetString("Missing", 1), "<NoKey>Missing");
    EXPECT_EQ(localization.GetRawString("Missing"), "");
    EXPECT_TRUE(localization.RemoveRawString("Plain"));
    EXPECT_FALSE(localization.HasRawString("Plain"));
}

TEST(LocalizationTest, ParseDataAddsAWellFormedTextAndRejectsABadOneWhole) {
    LocalizationComponent localization;
    // Covers a byte order mark, a comment, both line endings, blank lines and spaces around a key.
    // The line splits at its first equals sign, so Equation keeps "a=b". In TwoLines, backslash-n
    // becomes a line break, while a doubled backslash becomes a single one followed by a plain n.
    ASSERT_TRUE(
        localization.ParseData("\xEF\xBB\xBF# default dictionary\r\n"
                               "  Game.Title =Zorvek\r\n"
                               "\n"
                               "   \n"
                               "Equation=a=b\n"
                               "TwoLines=first\\nsecond \\\\n\n"
                               "Empty="));
    // The four entries are Game.Title, Equation, TwoLines and Empty; an empty value is still an
    // entry.
    EXPECT_EQ(localization.DictionaryCount(), 4u);
    EXPECT_EQ(localization.GetString("Game.Title"), "Zorvek");
    EXPECT_EQ(localization.GetString("Equation"), "a=b");
    EXPECT_EQ(localization.GetString("TwoLines"), "first\nsecond \\n");
    EXPECT_TRUE(localization.HasRawString("Empty"));

    // Each text starts with a valid line and then fails: no equals sign, an empty key, a key
    // repeated within the text, a key already in the dictionary. Good must not remain, so nothing
    // is added unless the whole text is valid.
    for (const char* bad : {"Good=1\nno equals sign\n", "Good=1\n=no key\n", "Good=1\nTwice=1\nTwice=2\n",
                            "Good=1\nEquation=already present\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(localization.ParseData(bad));
        EXPECT_FALSE(localization.HasRawString("Good"));
        EXPECT_EQ(localization.DictionaryCount(), 4u);
    }
}

}  // namespace
