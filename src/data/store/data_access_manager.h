// Typed saves and loads on the persistent key-value store, JSON records included.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/zv_instance.h"
#include "engine/json_record.h"
#include "engine/kv_store.h"

namespace zorvek {

// Every operation is static and goes to the current store (see SetStore); each set is durable
// when it returns and traced by the store. Record types with a non-public default constructor
// declare `friend class DataAccessManager;`.
class DataAccessManager : public ZVInstance<DataAccessManager> {
  public:
    // Suffix of the key under which an unreadable record text is kept.
    static constexpr std::string_view CorruptSuffix = ".corrupt";

    // The store the operations use from now on; null means engine::KvStore::Shared(). The app
    // sets it at start, tests set a temporary store.
    static void SetStore(engine::KvStore* store);
    static engine::KvStore& Store();
    // Moves on every SetStore, so that loaded copies of stored records know to load again.
    static std::uint64_t StoreGeneration();

    // Each save returns false when the store refused the value.
    static bool SaveData(std::string_view key, std::string_view text);
    // The record's JSON; with isLog the key immediately followed by that JSON goes to the debug log.
    template <engine::json::Record T>
    static bool SaveData(std::string_view key, const T& record, bool isLog) {
        const std::string json = engine::ToJson(record);
        if (isLog) {
            LogSave(key, json);
        }
        return SaveData(key, std::string_view(json));
    }
    // Numbers are stored as their decimal text with "." as the decimal point.
    static bool SaveData(std::string_view key, int value);
    static bool SaveData(std::string_view key, double value);
    static bool SaveData(std::string_view key, float value);

    // The record stored under key, or a new default one when the key is absent. A stored text
    // that does not parse does not stop the caller: it is kept under key + CorruptSuffix, an
    // error naming the key is logged, and a new default record is returned.
    template <engine::json::Record T>
    static T GetData(std::string_view key) {
        T record{};
        if (Store().HasKey(key)) {
            ReadRecord(key, Store().GetString(key), record);
        }
        return record;
    }
    // Fills record from text read under key; false (record untouched) when the text does not
    // parse, after keeping it aside as GetData does.
    template <engine::json::Record T>
    static bool ReadRecord(std::string_view key, const std::string& text, T& record) {
        if (engine::FromJson(text, record)) {
            return true;
        }
        KeepUnreadable(key, text);
        return false;
    }

    // The stored number, or defaultValue when the key is absent. Once the key exists its text
    // must parse: otherwise std::invalid_argument (see StoredNumber).
    static int GetData(std::string_view key, int defaultValue);
    static double GetData(std::string_view key, double defaultValue);
    static float GetData(std::string_view key, float defaultValue);

    static bool HasKey(std::string_view key);
    // Removes the key (the data-version reset drops the player record this way).
    static bool DeleteData(std::string_view key);

    // True when the store's integer "DataVersion" (1 when absent) is below version.
    static bool CheckDataVersion(int version);

  private:
    friend class ZVInstance<DataAccessManager>;
    DataAccessManager() = default;

    static void LogSave(std::string_view key, std::string_view json);
    static void KeepUnreadable(std::string_view key, const std::string& text);
};

}  // namespace zorvek
