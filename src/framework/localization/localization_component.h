// The localization module: the current language and the dictionary of texts by key.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "framework/framework_component.h"
#include "framework/localization/language.h"

namespace framework {

class LocalizationComponent final : public FrameworkComponent {
  public:
    // Starts in the system's language (see SystemLanguage).
    LocalizationComponent();

    Language GetLanguage() const { return m_Language; }
    void SetLanguage(Language language) { m_Language = language; }
    // The language of the environment's $LANG; Unspecified when unset or not a language.
    static Language SystemLanguage();

    std::size_t DictionaryCount() const { return m_Dictionary.size(); }
    // False (nothing changes) when the key is empty or already present.
    bool AddRawString(std::string_view key, std::string_view value);
    bool HasRawString(std::string_view key) const;
    // The stored text as it stands; empty when the key is missing.
    std::string GetRawString(std::string_view key) const;
    bool RemoveRawString(std::string_view key);
    void RemoveAllRawStrings() { m_Dictionary.clear(); }

    // The text of `key` with its "{0}", "{1}", ... replaced by `args`; without arguments the text
    // as it stands. A missing key gives "<NoKey>" + key; a text whose placeholders do not fit the
    // arguments is returned unformatted.
    template <typename... Args>
    std::string GetString(std::string_view key, const Args&... args) const {
        const auto found = m_Dictionary.find(key);
        if (found == m_Dictionary.end()) return std::string(kNoKeyPrefix) + std::string(key);
        if constexpr (sizeof...(Args) == 0) {
            return found->second;
        } else {
            return engine::Log::Format(found->second, args...);
        }
    }

    // Adds the entries of a dictionary text: one "key=value" per line; the key is trimmed, the
    // value is everything after the first '=' with "\n" read as a line break and "\\" as a
    // backslash; blank lines and lines starting with '#' are skipped; CRLF and a leading UTF-8 BOM
    // are accepted. Returns false and adds nothing when a line has no '=' or an empty key, or
    // when a key repeats or is already in the dictionary.
    bool ParseData(std::string_view text);

    static constexpr std::string_view kNoKeyPrefix = "<NoKey>";

  private:
    Language m_Language = Language::Unspecified;
    std::map<std::string, std::string, std::less<>> m_Dictionary;
};

}  // namespace framework
