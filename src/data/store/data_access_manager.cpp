/*
 * Routes saves and loads to one current store, turning numbers into text on the way in and parsing
 * them on the way out. The store pointer and its generation sit in one function-local object that
 * SetStore changes; the operations reach the store through Store(). Holders of loaded records
 * compare the generation to notice a switch.
 */
#include "data/store/data_access_manager.h"

#include "data/store/constant_data_key.h"
#include "data/store/stored_number.h"
#include "engine/log.h"
#include "util/gm_debug.h"

namespace zorvek {
namespace {

struct StoreSeam {
    engine::KvStore* store = nullptr;
    std::uint64_t generation = 0;
};

StoreSeam& Seam() {
    static StoreSeam seam;
    return seam;
}

// A number's stored text, read only when the key exists.
template <typename T, typename Parse>
T GetNumber(std::string_view key, T defaultValue, Parse parse) {
    engine::KvStore& store = DataAccessManager::Store();
    // Asking HasKey first keeps absent and unreadable apart: an absent key gives the default,
    // while an existing empty text still goes to the parser.
    if (!store.HasKey(key)) {
        return defaultValue;
    }
    return parse(store.GetString(key), key);
}

}  // namespace

void DataAccessManager::SetStore(engine::KvStore* store) {
    StoreSeam& seam = Seam();
    // The pointer is borrowed, so the store must outlive its use here. The count moves even when
    // the same store is set again, which makes loaded copies reload.
    seam.store = store;
    ++seam.generation;
}

engine::KvStore& DataAccessManager::Store() {
    engine::KvStore* store = Seam().store;
    return store != nullptr ? *store : engine::KvStore::Shared();
}

std::uint64_t DataAccessManager::StoreGeneration() {
    return Seam().generation;
}

bool DataAccessManager::SaveData(std::string_view key, std::string_view text) {
    return Store().SetString(key, text);
}

bool DataAccessManager::SaveData(std::string_view key, int value) {
    return SaveData(key, std::string_view(std::to_string(value)));
}

bool DataAccessManager::SaveData(std::string_view key, double value) {
    return SaveData(key, std::string_view(StoredNumber::FromDouble(value)));
}

bool DataAccessManager::SaveData(std::string_view key, float value) {
    return SaveData(key, std::string_view(StoredNumber::FromFloat(value)));
}

int DataAccessManager::GetData(std::string_view key, int defaultValue) {
    return GetNumber(key, defaultValue, StoredNumber::ToInt);
}

double DataAccessManager::GetData(std::string_view key, double defaultValue) {
    return GetNumber(key, defaultValue, StoredNumber::ToDouble);
}

float DataAccessManager::GetData(std::string_view key, float defaultValue) {
    return GetNumber(key, defaultValue, StoredNumber::ToFloat);
}

bool DataAccessManager::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

bool DataAccessManager::DeleteData(std::string_view key) {
    return Store().DeleteKey(key);
}

bool DataAccessManager::CheckDataVersion(int version) {
    // With no stored version, version 2 gives 1 < 2 and true, while version 1 gives false.
    return Store().GetInt(Constant::DataKey::DataVersion, 1) < version;
}

void DataAccessManager::LogSave(std::string_view key, std::string_view json) {
    GMDebug::Log(std::string(key) + std::string(json));
}

void DataAccessManager::KeepUnreadable(std::string_view key, const std::string& text) {
    // A bad text under "UserData" goes to "UserData.corrupt"; a second one for that key replaces
    // the first, and the original entry stays until something saves over it.
    const std::string corruptKey = std::string(key) + std::string(CorruptSuffix);
    const bool kept = Store().SetString(corruptKey, text);
    engine::Log::Error("The stored record '{0}' does not parse; {1}, going on with a new record.", key,
                       kept ? "its text is kept under '" + corruptKey + "'" : "its text could not be kept");
}

}  // namespace zorvek
