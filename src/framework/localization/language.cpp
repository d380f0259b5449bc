/*
 * Converts between languages, their enumerator names and POSIX-style locale texts. One constant
 * table drives all of it: LanguageName indexes it directly, while ParseLanguage and
 * LanguageFromLocale search it from the top. Locale texts are first split by SplitLocale, then
 * languages with several variants or alternative codes are decided by hand, and the rest go
 * through the table's codes. The functions keep no state, and the names returned point to string
 * literals, so they stay valid for the whole run.
 */
#include "framework/localization/language.h"

#include <array>

namespace framework {

namespace {

struct LanguageEntry {
    Language language;
    std::string_view name;
    // ISO 639-1 code; shared by the variants of one language, the first entry being the default.
    std::string_view code;
};

// Entries must follow the order of the Language enumerators, since LanguageName uses the
// enumerator value as the index.
constexpr std::array kLanguages{
    LanguageEntry{Language::Unspecified, "Unspecified", ""},
    LanguageEntry{Language::Afrikaans, "Afrikaans", "af"},
    LanguageEntry{Language::Albanian, "Albanian", "sq"},
    LanguageEntry{Language::Arabic, "Arabic", "ar"},
    LanguageEntry{Language::Basque, "Basque", "eu"},
    LanguageEntry{Language::Belarusian, "Belarusian", "be"},
    LanguageEntry{Language::Bulgarian, "Bulgarian", "bg"},
    LanguageEntry{Language::Catalan, "Catalan", "ca"},
    LanguageEntry{Language::ChineseSimplified, "ChineseSimplified", "zh"},
    LanguageEntry{Language::ChineseTraditional, "ChineseTraditional", "zh"},
    LanguageEntry{Language::Croatian, "Croatian", "hr"},
    LanguageEntry{Language::Czech, "Czech", "cs"},
    LanguageEntry{Language::Danish, "Danish", "da"},
    LanguageEntry{Language::Dutch, "Dutch", "nl"},
    LanguageEntry{Language::English, "English", "en"},
    LanguageEntry{Language::Estonian, "Estonian", "et"},
    LanguageEntry{Language::Faroese, "Faroese", "fo"},
    LanguageEntry{Language::Finnish, "Finnish", "fi"},
    LanguageEntry{Language::French, "French", "fr"},
    LanguageEntry{Language::Georgian, "Georgian", "ka"},
    LanguageEntry{Language::German, "German", "de"},
    LanguageEntry{Language::Greek, "Greek", "el"},
    LanguageEntry{Language::Hebrew, "Hebrew", "he"},
    LanguageEntry{Language::Hindi, "Hindi", "hi"},
    LanguageEntry{Language::Hungarian, "Hungarian", "hu"},
    LanguageEntry{Language::Icelandic, "Icelandic", "is"},
    LanguageEntry{Language::Indonesian, "Indonesian", "id"},
    LanguageEntry{Language::Italian, "Italian", "it"},
    LanguageEntry{Language::Japanese, "Japanese", "ja"},
    LanguageEntry{Language::Korean, "Korean", "ko"},
    LanguageEntry{Language::Latvian, "Latvian", "lv"},
    LanguageEntry{Language::Lithuanian, "Lithuanian", "lt"},
    LanguageEntry{Language::Malay, "Malay", "ms"},
    LanguageEntry{Language::Norwegian, "Norwegian", "no"},
    LanguageEntry{Language::Persian, "Persian", "fa"},
    LanguageEntry{Language::Polish, "Polish", "pl"},
    LanguageEntry{Language::PortugueseBrazil, "PortugueseBrazil", "pt"},
    LanguageEntry{Language::PortuguesePortugal, "PortuguesePortugal", "pt"},
    LanguageEntry{Language::Romanian, "Romanian", "ro"},
    LanguageEntry{Language::Russian, "Russian", "ru"},
    LanguageEntry{Language::SerbianCyrillic, "SerbianCyrillic", "sr"},
    LanguageEntry{Language::SerbianLatin, "SerbianLatin", "sr"},
    LanguageEntry{Language::Slovak, "Slovak", "sk"},
    LanguageEntry{Language::Slovenian, "Slovenian", "sl"},
    LanguageEntry{Language::Spanish, "Spanish", "es"},
    LanguageEntry{Language::Swedish, "Swedish", "sv"},
    LanguageEntry{Language::Thai, "Thai", "th"},
    LanguageEntry{Language::Turkish, "Turkish", "tr"},
    LanguageEntry{Language::Ukrainian, "Ukrainian", "uk"},
    LanguageEntry{Language::Vietnamese, "Vietnamese", "vi"},
};

// The table is in enumerator order, so a language indexes its own entry.
constexpr bool TableInEnumOrder() {
    // This walks the entries, not the enumerators, so a language added at the end of the enum also
    // needs its entry added to the table by hand.
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        if (static_cast<std::size_t>(kLanguages[i].language) != i) return false;
    }
    return true;
}
static_assert(TableInEnumOrder());

// Splits "ll[_CC][.charset][@modifier]" (a '-' may stand for '_', as in "zh-Hant").
struct LocaleParts {
    // The parts are views into the text given to SplitLocale and must not outlive it; a part that
    // is absent stays empty.
    std::string_view language;
    std::string_view territory;
    std::string_view modifier;
};

LocaleParts SplitLocale(std::string_view locale) {
    LocaleParts parts;
    // The modifier comes last in a locale, so it is cut off first. "sr_RS.UTF-8@latin" gives the
    // modifier "latin" and leaves "sr_RS.UTF-8"; dropping the charset leaves "sr_RS", which splits
    // into "sr" and "RS".
    if (const std::size_t at = locale.find('@'); at != std::string_view::npos) {
        parts.modifier = locale.substr(at + 1);
        locale = locale.substr(0, at);
    }
    // Without a '.', find returns npos and substr keeps the whole text.
    locale = locale.substr(0, locale.find('.'));
    const std::size_t separator = locale.find_first_of("_-");
    parts.language = locale.substr(0, separator);
    if (separator != std::string_view::npos) parts.territory = locale.substr(separator + 1);
    return parts;
}

}  // namespace

std::string_view LanguageName(Language language) {
    // A negative value becomes a huge index in the unsigned cast, so the one upper bound check
    // below rejects values on both sides of the table.
    const auto index = static_cast<std::size_t>(language);
    return index < kLanguages.size() ? kLanguages[index].name : std::string_view();
}

std::optional<Language> ParseLanguage(std::string_view name) {
    // "Unspecified" is an entry too, so that name parses to a value rather than to nullopt.
    for (const LanguageEntry& entry : kLanguages) {
        if (entry.name == name) return entry.language;
    }
    return std::nullopt;
}

Language LanguageFromLocale(std::string_view locale) {
    const LocaleParts parts = SplitLocale(locale);
    // Covers the empty text and texts that begin with a separator, '.' or '@'.
    if (parts.language.empty()) return Language::Unspecified;
    // Territory and script texts are matched as written; POSIX locales use upper case regions.
    const std::string_view region = parts.territory.substr(0, parts.territory.find_first_of("_-"));
    // The variants must be decided before the table search, which would stop at the first entry
    // with the code. Only the first piece of the territory counts: "zh-Hant-TW" has the territory
    // "Hant-TW" and the region "Hant", so it is Traditional.
    if (parts.language == "zh") {
        const bool traditional = region == "TW" || region == "HK" || region == "MO" || region == "Hant";
        return traditional ? Language::ChineseTraditional : Language::ChineseSimplified;
    }
    // Only BR selects the Brazilian variant; a plain "pt" or another region gives the Portuguese
    // of Portugal, although the Brazilian entry comes first in the table.
    if (parts.language == "pt")
        return region == "BR" ? Language::PortugueseBrazil : Language::PortuguesePortugal;
    // The script is read from the modifier, not the region: "sr_RS" is Cyrillic and "sr_RS@latin"
    // is Latin.
    if (parts.language == "sr")
        return parts.modifier == "latin" ? Language::SerbianLatin : Language::SerbianCyrillic;
    // Bokmål and Nynorsk have codes of their own, while the table lists Norwegian only under "no".
    if (parts.language == "nb" || parts.language == "nn") return Language::Norwegian;
    for (const LanguageEntry& entry : kLanguages) {
        // "C" and "POSIX" match no code and fall through to Unspecified.
        if (!entry.code.empty() && entry.code == parts.language) return entry.language;
    }
    return Language::Unspecified;
}

}  // namespace framework
