// Arrays of integers or texts stored as one joined text value under a store key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvek {

// Works on DataAccessManager's current store.
class KeyValueArrayExtension {
  public:
    KeyValueArrayExtension() = delete;

    static constexpr char IntSeparator = '|';
    static constexpr char LineSeparator = '\n';

    // Stores the values joined by "|" and returns true; an empty array, or a store that refuses
    // the value, leaves the empty text under key and returns false.
    static bool SetIntArray(std::string_view key, const std::vector<int>& ints);
    // Empty for a missing key or an empty text; otherwise every "|"-separated part as an integer
    // (a part that does not parse throws std::invalid_argument).
    static std::vector<int> GetIntArray(std::string_view key);
    // defaultSize copies of defaultValue for a missing key, else GetIntArray(key).
    static std::vector<int> GetIntArray(std::string_view key, int defaultValue, int defaultSize);
    // The first defaultSize values of defaultValue for a missing key, else GetIntArray(key);
    // std::out_of_range when defaultValue holds fewer.
    static std::vector<int> GetIntArrayDefaultInts(std::string_view key, const std::vector<int>& defaultValue,
                                                   int defaultSize);

    // Stores the texts joined by separator; an empty array stores nothing. False when nothing
    // was stored.
    static bool SetStringArray(std::string_view key, char separator, const std::vector<std::string>& strings);
    static bool SetStringArray(std::string_view key, const std::vector<std::string>& strings);
    // Empty for a missing key or an empty text, else the text split at separator (empty parts kept).
    static std::vector<std::string> GetStringArray(std::string_view key, char separator);
    static std::vector<std::string> GetStringArray(std::string_view key);
    // defaultSize copies of defaultValue for a missing key, else GetStringArray(key, separator).
    static std::vector<std::string> GetStringArray(std::string_view key, char separator,
                                                   std::string_view defaultValue, int defaultSize);
    static std::vector<std::string> GetStringArray(std::string_view key, std::string_view defaultValue,
                                                   int defaultSize);
};

}  // namespace zorvek
