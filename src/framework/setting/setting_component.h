// The settings module: typed values by key in the engine's key-value store, with an explicit save.
#pragma once

#include <string>
#include <string_view>

#include "engine/kv_store.h"
#include "framework/framework_component.h"

namespace framework {

// Keys are used as given ("Setting.Language", "Setting.MusicMuted"). Booleans are kept as the
// integers 0 and 1. A key holding a value of another kind reads as the default.
class SettingComponent final : public FrameworkComponent {
  public:
    // Works on `store`, or on the process's shared store when null (looked up at every call, so a
    // store swapped in later is used).
    explicit SettingComponent(engine::KvStore* store = nullptr) : m_Store(store) {}

    bool HasSetting(std::string_view settingName) const { return Store().HasKey(settingName); }
    bool RemoveSetting(std::string_view settingName) { return Store().DeleteKey(settingName); }
    // Empties the whole store: settings share it with the game's saved records, which go too.
    bool RemoveAllSettings() { return Store().DeleteAll(); }
    // Every set is durable on its own; this also folds the store's log into its file.
    bool Save() { return Store().Save(); }

    bool GetBool(std::string_view settingName, bool defaultValue = false) const {
        return Store().GetInt(settingName, defaultValue ? 1 : 0) != 0;
    }
    bool SetBool(std::string_view settingName, bool value) {
        return Store().SetInt(settingName, value ? 1 : 0);
    }

    int GetInt(std::string_view settingName, int defaultValue = 0) const {
        return Store().GetInt(settingName, defaultValue);
    }
    bool SetInt(std::string_view settingName, int value) { return Store().SetInt(settingName, value); }

    float GetFloat(std::string_view settingName, float defaultValue = 0.0f) const {
        return Store().GetFloat(settingName, defaultValue);
    }
    bool SetFloat(std::string_view settingName, float value) { return Store().SetFloat(settingName, value); }

    std::string GetString(std::string_view settingName, std::string_view defaultValue = {}) const {
        return Store().GetString(settingName, defaultValue);
    }
    bool SetString(std::string_view settingName, std::string_view value) {
        return Store().SetString(settingName, value);
    }

  private:
    engine::KvStore& Store() const { return m_Store != nullptr ? *m_Store : engine::KvStore::Shared(); }

    engine::KvStore* m_Store = nullptr;
};

}  // namespace framework
