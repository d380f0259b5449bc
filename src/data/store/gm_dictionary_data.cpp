/*
 * Keeps text entries in a list, with a key-to-index map that is rebuilt after each load. Typed
 * reads and writes pass through GetValue and the text SetValue, which save what they change. The
 * map must match the list positions, so entries are added to both and cleared from both together.
 */
#include "data/store/gm_dictionary_data.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

#include "data/store/data_access_manager.h"
#include "data/store/stored_number.h"
#include "engine/log.h"

namespace zorvek {

GMDictionaryData& GMDictionaryData::Instance() {
    struct Loaded {
        std::optional<GMDictionaryData> data;
        std::uint64_t generation = 0;
    };
    static Loaded loaded;
    const std::uint64_t generation = DataAccessManager::StoreGeneration();
    // The generation starts at 0 like the store's, so the empty optional is what triggers the
    // first load. After SetStore the next call reloads the object in place: earlier references
    // stay usable but show the new store's entries, while pointers from GetDictionary must not be
    // kept across it.
    if (!loaded.data || loaded.generation != generation) {
        loaded.data = DataAccessManager::GetData<GMDictionaryData>(SaveDataKey);
        loaded.generation = generation;
        loaded.data->IntDictionaryData();
    }
    return *loaded.data;
}

void GMDictionaryData::IntDictionaryData() {
    mDic.clear();
    for (std::size_t i = 0; i < mList.size(); ++i) {
        // Keys a, b, a give a = 0 and b = 1; the third entry stays in mList but can not be reached
        // by key.
        if (!mDic.try_emplace(mList[i].Key(), i).second) {
            engine::Log::Error("The dictionary data holds the key '{0}' twice; the first entry is used.",
                               mList[i].Key());
        }
    }
}

void GMDictionaryData::SaveData() const {
    DataAccessManager::SaveData(SaveDataKey, *this, false);
}

void GMDictionaryData::CleanAllData() {
    mList.clear();
    mDic.clear();
    SaveData();
}

void GMDictionaryData::AddData(GMDictionary entry, bool isSave) {
    if (mDic.contains(entry.Key())) {
        throw std::invalid_argument(
            fmt::format("The dictionary data already holds the key '{}'.", entry.Key()));
    }
    // Done before the push: the current size is the index the entry is about to take, and its key
    // must be read before the move.
    mDic.emplace(entry.Key(), mList.size());
    mList.push_back(std::move(entry));
    if (isSave) {
        SaveData();
    }
}

GMDictionary* GMDictionaryData::GetDictionary(std::string_view key) {
    const auto found = mDic.find(std::string(key));
    return found == mDic.end() ? nullptr : &mList[found->second];
}

std::string GMDictionaryData::GetValue(std::string_view key, std::string_view defaultValue) {
    if (const GMDictionary* entry = GetDictionary(key)) {
        return entry->Value();
    }
    // Reading an absent key stores the default: GetInt("k", 5) writes "5", and a later GetInt("k",
    // 9) returns 5.
    AddData(GMDictionary(std::string(key), std::string(defaultValue)), true);
    return std::string(defaultValue);
}

void GMDictionaryData::SetValue(std::string_view key, std::string_view text) {
    GMDictionary* entry = GetDictionary(key);
    if (entry == nullptr) {
        AddData(GMDictionary(std::string(key), std::string(text)), true);
        // Taken after AddData, whose push_back may move the list's entries.
        entry = &mList.back();
    }
    entry->SetValue(std::string(text));
    SaveData();
}

int GMDictionaryData::GetInt(std::string_view key, int defaultValue) {
    return StoredNumber::ToInt(GetValue(key, std::to_string(defaultValue)), key);
}

float GMDictionaryData::GetFloat(std::string_view key, float defaultValue) {
    return StoredNumber::ToFloat(GetValue(key, StoredNumber::FromFloat(defaultValue)), key);
}

std::int64_t GMDictionaryData::GetLong(std::string_view key, std::int64_t defaultValue) {
    return StoredNumber::ToLong(GetValue(key, std::to_string(defaultValue)), key);
}

void GMDictionaryData::SetValue(std::string_view key, int value, bool isAdd) {
    // With "7" stored, adding 3 saves "10"; an absent key counts as 0.
    if (isAdd) {
        // Wraps around on overflow rather than overflowing a signed int.
        value = static_cast<int>(static_cast<unsigned>(value) + static_cast<unsigned>(GetInt(key, 0)));
    }
    SetValue(key, std::string_view(std::to_string(value)));
}

void GMDictionaryData::SetValue(std::string_view key, float value) {
    SetValue(key, std::string_view(StoredNumber::FromFloat(value)));
}

void GMDictionaryData::SetList(std::string_view key, const std::vector<std::string>& texts) {
    // The texts "a" and "b" become "a,b"; an empty list stores an empty text.
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            joined.push_back(',');
        }
        joined += texts[i];
    }
    SetValue(key, std::string_view(joined));
}

}  // namespace zorvek
