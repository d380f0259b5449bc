/*
 * Holds the text dictionary, fills it one entry at a time or from a whole text, and picks the
 * starting language from the environment. ParseData cuts a text into lines, trims keys with Trim
 * and decodes values with Unescape. Neither way of adding replaces an existing entry; a key must
 * be removed before it can get a new text.
 */
#include "framework/localization/localization_component.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace framework {

namespace {

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string Unescape(std::string_view value) {
    std::string result;
    result.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Other escapes and a lone backslash at the end are copied unchanged.
        if (value[i] == '\\' && i + 1 < value.size() && (value[i + 1] == 'n' || value[i + 1] == '\\')) {
            result += value[i + 1] == 'n' ? '\n' : '\\';
            // Skipping the second character keeps it from starting another escape: two backslashes
            // followed by 'n' give one backslash and the letter 'n', not a line break.
            ++i;
        } else {
            result += value[i];
        }
    }
    return result;
}

}  // namespace

LocalizationComponent::LocalizationComponent() : m_Language(SystemLanguage()) {}

Language LocalizationComponent::SystemLanguage() {
    const char* lang = std::getenv("LANG");
    // The null check must come first, because a string_view can not be built from a null pointer.
    return lang != nullptr ? LanguageFromLocale(lang) : Language::Unspecified;
}

bool LocalizationComponent::AddRawString(std::string_view key, std::string_view value) {
    if (key.empty() || HasRawString(key)) return false;
    m_Dictionary.emplace(std::string(key), std::string(value));
    return true;
}

bool LocalizationComponent::HasRawString(std::string_view key) const {
    return m_Dictionary.find(key) != m_Dictionary.end();
}

std::string LocalizationComponent::GetRawString(std::string_view key) const {
    const auto found = m_Dictionary.find(key);
    return found != m_Dictionary.end() ? found->second : std::string();
}

bool LocalizationComponent::RemoveRawString(std::string_view key) {
    const auto found = m_Dictionary.find(key);
    if (found == m_Dictionary.end()) return false;
    m_Dictionary.erase(found);
    return true;
}

bool LocalizationComponent::ParseData(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    // Checked completely before anything is added, so a bad text leaves the dictionary as it was.
    std::map<std::string, std::string, std::less<>> parsed;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line break takes the rest of the text and ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty() || trimmed.front() == '#') continue;
        // Searched in the untrimmed line, so spaces around the value are kept.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return false;
        const std::string_view key = Trim(line.substr(0, equals));
        if (key.empty() || HasRawString(key)) return false;
        // HasRawString only sees entries from before this call; a key repeated within the text is
        // caught by the failed emplace.
        if (!parsed.emplace(std::string(key), Unescape(line.substr(equals + 1))).second) return false;
    }
    // No parsed key is in the dictionary at this point, so merge moves every entry across.
    m_Dictionary.merge(parsed);
    return true;
}

}  // namespace framework
