// The persistent dictionary of text values by key (switches, day marks, the data-version mark).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/store/gm_dictionary.h"
#include "engine/json_record.h"

namespace zorvek {

// Saved whole, as one JSON record under SaveDataKey, after every change (and after every read
// of a missing key, which adds it with its default). Entries keep their first-insertion order.
class GMDictionaryData {
  public:
    static constexpr std::string_view SaveDataKey = "GMDictionaryData";

    // Loaded from the current store on first use (an empty dictionary when the key is absent),
    // and again after DataAccessManager::SetStore changes the store.
    static GMDictionaryData& Instance();

    void SaveData() const;
    // Removes every entry and saves.
    void CleanAllData();
    // Appends and indexes the entry, saving when isSave. A key already present throws
    // std::invalid_argument and changes nothing.
    void AddData(GMDictionary entry, bool isSave);
    // The entry for key, or null. The pointer is valid until the next entry is added.
    GMDictionary* GetDictionary(std::string_view key);

    // The value under key; a missing key is added with defaultValue (saved) first.
    std::string GetValue(std::string_view key, std::string_view defaultValue);
    // Adds a missing key (saved), then sets its value and saves again.
    void SetValue(std::string_view key, std::string_view text);

    // GetValue with the default's decimal text, parsed. A stored text that does not parse
    // throws std::invalid_argument and is left as it is.
    int GetInt(std::string_view key, int defaultValue);
    float GetFloat(std::string_view key, float defaultValue);
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);

    // With isAdd the stored integer (0 when missing) is added to value first.
    void SetValue(std::string_view key, int value, bool isAdd);
    void SetValue(std::string_view key, float value);
    // The texts joined by ","; an empty list stores the empty text.
    void SetList(std::string_view key, const std::vector<std::string>& texts);

    const std::vector<GMDictionary>& Entries() const { return mList; }

  private:
    friend class DataAccessManager;
    GMDictionaryData() = default;

    // Rebuilds the index from mList. A key that appears twice (only a hand-edited store holds
    // one) keeps its first entry, with an error logged, so that loading never stops the game.
    void IntDictionaryData();

    std::vector<GMDictionary> mList;
    // Key to position in mList; not stored.
    std::unordered_map<std::string, std::size_t> mDic;

  public:
    ZV_JSON_RECORD(GMDictionaryData, mList)
};

}  // namespace zorvek
