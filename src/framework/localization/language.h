// The framework's language enumeration with name and locale conversions.
#pragma once

#include <optional>
#include <string_view>

namespace framework {

enum class Language : int {
    Unspecified = 0,
    Afrikaans,
    Albanian,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    ChineseSimplified,
    ChineseTraditional,
    Croatian,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    Georgian,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Malay,
    Norwegian,
    Persian,
    Polish,
    PortugueseBrazil,
    PortuguesePortugal,
    Romanian,
    Russian,
    SerbianCyrillic,
    SerbianLatin,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

// The enumerator's name, e.g. "ChineseSimplified".
std::string_view LanguageName(Language language);
// The language of an enumerator name; exact, case-sensitive match only ("German" parses,
// "german" and "3" do not).
std::optional<Language> ParseLanguage(std::string_view name);
// The language of a POSIX locale text such as "zh_CN.UTF-8", "pt_BR", "sr_RS@latin" or "en";
// Unspecified for "C", "POSIX", the empty text and unknown languages. Chinese is Traditional for
// the regions TW, HK and MO and the script Hant, Simplified otherwise.
Language LanguageFromLocale(std::string_view locale);

}  // namespace framework
