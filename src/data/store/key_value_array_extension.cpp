/*
 * Packs a list of integers or texts into one separator-joined text value in DataAccessManager's
 * current store, and unpacks it again. Writers join the list and hand the text to SaveData;
 * readers fetch the whole text, take an empty one as an empty list and split any other. The
 * overloads with defaults ask HasKey first, so a default stands in for a missing key but not for a
 * stored empty text. Nothing is escaped, so texts must not contain the separator they are joined
 * with.
 */
#include "data/store/key_value_array_extension.h"

#include <algorithm>
#include <stdexcept>

#include "data/store/data_access_manager.h"
#include "data/store/stored_number.h"

namespace zorvek {
namespace {

// The parts are views into text, so its buffer must outlive them. There is one more part than
// there are separators: "1||2" gives "1", "" and "2", and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // For the last part end is npos, which makes the count far too large; substr cuts it to
        // what is left.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// Puts separators between values only, so {1, 2, 3} becomes "1|2|3" with no trailing separator
// that Split would read as an extra empty part.
template <typename T>
std::string Join(const std::vector<T>& values, char separator) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text.push_back(separator);
        }
        if constexpr (std::is_same_v<T, int>) {
            text += std::to_string(values[i]);
        } else {
            text += values[i];
        }
    }
    return text;
}

// A negative size counts as 0; cast directly, -1 would become the largest std::size_t.
std::size_t Count(int size) {
    return static_cast<std::size_t>(std::max(size, 0));
}

}  // namespace

bool KeyValueArrayExtension::SetIntArray(std::string_view key, const std::vector<int>& ints) {
    // The view points into Join's temporary string, which lives until this whole condition has
    // been evaluated.
    if (!ints.empty() && DataAccessManager::SaveData(key, std::string_view(Join(ints, IntSeparator)))) {
        return true;
    }
    // A literal: the store keeps a view without data as a null value, not as the empty text.
    DataAccessManager::SaveData(key, std::string_view(""));
    // False even when the empty text was saved: the result tells whether the values were stored.
    return false;
}

std::vector<int> KeyValueArrayExtension::GetIntArray(std::string_view key) {
    const std::string text = DataAccessManager::Store().GetString(key);
    std::vector<int> values;
    // Needed because Split would return one empty part here, and ToInt throws on an empty text.
    if (text.empty()) {
        return values;
    }
    for (const std::string_view part : Split(text, IntSeparator)) {
        // The key only serves the error message. One bad part, as in "1|x|3", throws and no values
        // are returned.
        values.push_back(StoredNumber::ToInt(part, key));
    }
    return values;
}

std::vector<int> KeyValueArrayExtension::GetIntArray(std::string_view key, int defaultValue,
                                                     int defaultSize) {
    if (!DataAccessManager::HasKey(key)) {
        return std::vector<int>(Count(defaultSize), defaultValue);
    }
    // A stored list comes back at its own length; defaultSize neither pads nor cuts it.
    return GetIntArray(key);
}

std::vector<int> KeyValueArrayExtension::GetIntArrayDefaultInts(std::string_view key,
                                                                const std::vector<int>& defaultValue,
                                                                int defaultSize) {
    if (DataAccessManager::HasKey(key)) {
        return GetIntArray(key);
    }
    const std::size_t count = Count(defaultSize);
    // Checked before the iterators are formed, since begin() + count must not pass the end. With
    // {5, 6, 7}, a size of 2 gives {5, 6} and a size of 4 throws.
    if (count > defaultValue.size()) {
        throw std::out_of_range("GetIntArrayDefaultInts asks for more default values than it was given.");
    }
    return std::vector<int>(defaultValue.begin(), defaultValue.begin() + static_cast<std::ptrdiff_t>(count));
}

bool KeyValueArrayExtension::SetStringArray(std::string_view key, char separator,
                                            const std::vector<std::string>& strings) {
    // Unlike SetIntArray, an empty array leaves the earlier value under key in place.
    if (strings.empty()) {
        return false;
    }
    return DataAccessManager::SaveData(key, std::string_view(Join(strings, separator)));
}

bool KeyValueArrayExtension::SetStringArray(std::string_view key, const std::vector<std::string>& strings) {
    return SetStringArray(key, LineSeparator, strings);
}

std::vector<std::string> KeyValueArrayExtension::GetStringArray(std::string_view key, char separator) {
    const std::string text = DataAccessManager::Store().GetString(key);
    std::vector<std::string> values;
    if (text.empty()) {
        return values;
    }
    for (const std::string_view part : Split(text, separator)) {
        values.emplace_back(part);
    }
    return values;
}

std::vector<std::string> KeyValueArrayExtension::GetStringArray(std::string_view key) {
    return GetStringArray(key, LineSeparator);
}

std::vector<std::string> KeyValueArrayExtension::GetStringArray(std::string_view key, char separator,
                                                                std::string_view defaultValue,
                                                                int defaultSize) {
    if (!DataAccessManager::HasKey(key)) {
        return std::vector<std::string>(Count(defaultSize), std::string(defaultValue));
    }
    return GetStringArray(key, separator);
}

std::vector<std::string> KeyValueArrayExtension::GetStringArray(std::string_view key,
                                                                std::string_view defaultValue,
                                                                int defaultSize) {
    return GetStringArray(key, LineSeparator, defaultValue, defaultSize);
}

}  // namespace zorvek
