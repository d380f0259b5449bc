/*
 * Fills the settings from a JSON file, one member at a time. Load fetches the text, LoadJson finds
 * a reader for each member by name, and the ReadValue overload for the field's type checks the
 * value before storing it. A bad member is logged and skipped while the others are still taken, so
 * a load that returns false may have changed some settings. ApplyOverrides belongs after Load,
 * which would otherwise overwrite its values, and the two Init methods need the texts that loading
 * has read.
 */
#include "startup/config_component.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/asset_loader.h"
#include "engine/device.h"
#include "engine/log.h"
#include "framework/localization/localization_component.h"

namespace zorvek {

namespace {

using Json = nlohmann::json;

// Reads one member into its field; false (field untouched) when the value is of the wrong kind.
bool ReadValue(const Json& value, std::string& field) {
    if (!value.is_string()) return false;
    field = value.get<std::string>();
    return true;
}

bool ReadValue(const Json& value, bool& field) {
    if (!value.is_boolean()) return false;
    field = value.get<bool>();
    return true;
}

bool ReadValue(const Json& value, int& field) {
    // A value written as 3.0 is refused, since the JSON library stores it as floating point even
    // without a fraction.
    if (!value.is_number_integer()) return false;
    // Read into a wider type before the range test, so 3000000000 is refused instead of turning
    // into a negative int.
    const auto number = value.get<long long>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
    field = static_cast<int>(number);
    return true;
}

bool ReadValue(const Json& value, float& field) {
    // Integers pass as well, so 1 and 1.0 both set a float field.
    if (!value.is_number()) return false;
    field = value.get<float>();
    return true;
}

bool ReadValue(const Json& value, engine::Vector3& field) {
    // The size and element tests come before any conversion, because get<float> throws on a
    // string, for example, and the indexes below need three elements.
    if (!value.is_array() || value.size() != 3 ||
        !std::all_of(value.begin(), value.end(), [](const Json& c) { return c.is_number(); })) {
        return false;
    }
    field = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    return true;
}

bool ReadValue(const Json& value, GMLoadType& field) {
    int number = 0;
    // The int overload checks the kind and the int range first. The bounds name the first and last
    // accepted load types, so one added outside them needs this test changed too.
    if (!ReadValue(value, number) || number < static_cast<int>(GMLoadType::Text) ||
        number > static_cast<int>(GMLoadType::OnlyTextInEditor)) {
        return false;
    }
    field = static_cast<GMLoadType>(number);
    return true;
}

bool ReadValue(const Json& value, DeviceModel& field) {
    if (!value.is_object()) return false;
    // Filled as a local and moved into the field only once every member has passed, so a failure
    // halfway leaves the caller's model as it was.
    DeviceModel model;
    // A model without "QualityLevel" keeps this 0 as its level, as the range test below runs only
    // when the member is present.
    int level = 0;
    for (const auto& [key, member] : value.items()) {
        // An unknown name ends in the last branch and refuses the whole model, so a misspelt
        // member is reported, not ignored.
        const bool ok = key == "DeviceName"     ? ReadValue(member, model.DeviceName)
                        : key == "ModelName"    ? ReadValue(member, model.ModelName)
                        : key == "QualityLevel" ? ReadValue(member, level) &&
                                                      level >= static_cast<int>(QualityLevelType::Fastest) &&
                                                      level <= static_cast<int>(QualityLevelType::Fantastic)
                                                : false;
        if (!ok) return false;
    }
    model.QualityLevel = static_cast<QualityLevelType>(level);
    field = std::move(model);
    return true;
}

// null: no configuration asset; otherwise the list of device models.
bool ReadValue(const Json& value, std::optional<DeviceModelConfig>& field) {
    if (value.is_null()) {
        field.reset();
        return true;
    }
    if (!value.is_array()) return false;
    // One bad model refuses the whole list and keeps the previous configuration. An empty array
    // gives a configuration without models, whereas null gives no configuration at all.
    std::vector<DeviceModel> models(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!ReadValue(value[i], models[i])) return false;
    }
    field = DeviceModelConfig(std::move(models));
    return true;
}

// The two maps are kept as parallel lists: {"keys": [...], "values": [...]} of equal length.
bool ReadValue(const Json& value, std::map<std::string, std::string, std::less<>>& field) {
    // With the size fixed at two, finding both names also rules out any extra member.
    if (!value.is_object() || value.size() != 2 || !value.contains("keys") || !value.contains("values")) {
        return false;
    }
    const Json& keys = value["keys"];
    const Json& values = value["values"];
    const auto isText = [](const Json& item) { return item.is_string(); };
    if (!keys.is_array() || !values.is_array() || keys.size() != values.size() ||
        !std::all_of(keys.begin(), keys.end(), isText) ||
        !std::all_of(values.begin(), values.end(), isText)) {
        return false;
    }
    std::map<std::string, std::string, std::less<>> map;
    // Keys ["a","b"] with values ["1","2"] give a=1 and b=2. When a key occurs twice, the later
    // value wins.
    for (std::size_t i = 0; i < keys.size(); ++i)
        map[keys[i].get<std::string>()] = values[i].get<std::string>();
    field = std::move(map);
    return true;
}

// A text asset is named by its asset path (null or "" for none); its text is read at once. A
// path that can not be read leaves no text, which the Init operations report.
bool ReadTextAsset(const Json& value, engine::AssetLoader* assets, std::optional<std::string>& field) {
    std::string path;
    if (!value.is_null() && !ReadValue(value, path)) return false;
    // Cleared before the read, so text from an earlier load does not remain when the path is now
    // empty, unreadable or there is no loader.
    field.reset();
    if (path.empty() || assets == nullptr) return true;
    engine::AssetResult result = assets->LoadNow(path, engine::AssetType::Text);
    // A failed read still returns true, because the setting itself had the right kind; it logs a
    // warning and does not turn the result of LoadJson to false.
    if (!result.IsOk()) {
        engine::Log::Warning("Can not read the text asset '{0}': {1}", path, result.error);
        return true;
    }
    field = std::get<std::string>(std::move(result.asset));
    return true;
}

}  // namespace

std::string ConfigComponent::DeviceUniqueIdentifier() const {
    return engine::Device::UniqueIdentifier();
}

bool ConfigComponent::Load(engine::AssetLoader& assets, std::string_view assetPath) {
    const std::string path(assetPath);
    engine::AssetResult result = assets.LoadNow(path, engine::AssetType::Text);
    // Tested ahead of the general failure only to log a warning in place of an error; the caller
    // gets false either way.
    if (result.status == engine::AssetLoadStatus::NotExist) {
        engine::Log::Warning("No configuration '{0}', the defaults are used.", path);
        return false;
    }
    if (!result.IsOk()) {
        engine::Log::Error("Can not read the configuration '{0}': {1}", path, result.error);
        return false;
    }
    return LoadJson(std::get<std::string>(result.asset), &assets);
}

bool ConfigComponent::LoadJson(std::string_view text, engine::AssetLoader* assets) {
    // With exceptions switched off, invalid text comes back as a discarded value, which the next
    // test catches together with roots that are not objects.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error("The configuration is not a JSON object; the defaults are used.");
        return false;
    }
    // Every setting by its field name; each reader leaves its field alone when it fails.
    const std::map<std::string_view, std::function<bool(const Json&)>> readers = {
        {"ServerUrl", [&](const Json& v) { return ReadValue(v, ServerUrl); }},
        {"TestServerUrl", [&](const Json& v) { return ReadValue(v, TestServerUrl); }},
        {"IsDebugTestUrl", [&](const Json& v) { return ReadValue(v, IsDebugTestUrl); }},
        {"ChannelName", [&](const Json& v) { return ReadValue(v, ChannelName); }},
        {"LoadType", [&](const Json& v) { return ReadValue(v, LoadType); }},
        {"DataVersion", [&](const Json& v) { return ReadValue(v, DataVersion); }},
        {"IsUseNetTime", [&](const Json& v) { return ReadValue(v, IsUseNetTime); }},
        {"CameraFollow", [&](const Json& v) { return ReadValue(v, CameraFollow); }},
        {"CameraBasePos", [&](const Json& v) { return ReadValue(v, CameraBasePos); }},
        {"CameraFollowSpeed", [&](const Json& v) { return ReadValue(v, CameraFollowSpeed); }},
        {"CameraPositionPercent", [&](const Json& v) { return ReadValue(v, CameraPositionPercent); }},
        {"IsDebugGoldFinger", [&](const Json& v) { return ReadValue(v, IsDebugGoldFinger); }},
        {"IsDebugDeviceID", [&](const Json& v) { return ReadValue(v, IsDebugDeviceID); }},
        {"DebugDeviceUniqueID", [&](const Json& v) { return ReadValue(v, DebugDeviceUniqueID); }},
        {"IsDebugCross", [&](const Json& v) { return ReadValue(v, IsDebugCross); }},
        {"mDebugCrossId", [&](const Json& v) { return ReadValue(v, mDebugCrossId); }},
        {"ShowLogOnEvent", [&](const Json& v) { return ReadValue(v, ShowLogOnEvent); }},
        {"IsFootagePack", [&](const Json& v) { return ReadValue(v, IsFootagePack); }},
        {"m_DeviceModelConfig", [&](const Json& v) { return ReadValue(v, m_DeviceModelConfig); }},
        {"m_BuildInfoTextAsset",
         [&](const Json& v) { return ReadTextAsset(v, assets, m_BuildInfoTextAsset); }},
        {"m_DefaultDictionaryTextAsset",
         [&](const Json& v) { return ReadTextAsset(v, assets, m_DefaultDictionaryTextAsset); }},
        {"netConfigs", [&](const Json& v) { return ReadValue(v, netConfigs); }},
        {"m_AbTestDic", [&](const Json& v) { return ReadValue(v, m_AbTestDic); }},
    };
    // Only ever cleared, so one bad member marks the whole load while the loop goes on to the
    // rest. An empty object returns true and leaves every setting alone.
    bool ok = true;
    for (const auto& [key, value] : root.items()) {
        // Names must match exactly, including case and any "m_" prefix: "serverUrl" would be
        // reported as unknown.
        const auto reader = readers.find(key);
        if (reader == readers.end()) {
            engine::Log::Error("The configuration has an unknown setting '{0}'.", key);
            ok = false;
        } else if (!reader->second(value)) {
            engine::Log::Error("The configuration setting '{0}' has a value of the wrong kind: {1}", key,
                               value.dump());
            ok = false;
        }
    }
    return ok;
}

void ConfigComponent::ApplyOverrides(const ConfigOverrides& overrides) {
    // Presence decides, not content: an override holding an empty string or 0 still replaces the
    // loaded setting.
    if (overrides.ServerUrl) ServerUrl = *overrides.ServerUrl;
    if (overrides.LoadType) LoadType = *overrides.LoadType;
    if (overrides.DataVersion) DataVersion = *overrides.DataVersion;
}

void ConfigComponent::InitBuildInfo() const {
    if (!m_BuildInfoTextAsset || m_BuildInfoTextAsset->empty()) {
        engine::Log::Info("Build info can not be found or empty.");
    }
}

void ConfigComponent::InitDefaultDictionary(framework::LocalizationComponent& localization) const {
    // The presence test must come first, as an empty optional may not be dereferenced. An asset
    // that was read but holds no text is treated like a missing one and never reaches the parser.
    if (!m_DefaultDictionaryTextAsset || m_DefaultDictionaryTextAsset->empty()) {
        engine::Log::Info("Default dictionary can not be found or empty.");
        return;
    }
    if (!localization.ParseData(*m_DefaultDictionaryTextAsset)) {
        engine::Log::Warning("Parse default dictionary failure.");
    }
}

}  // namespace zorvek
