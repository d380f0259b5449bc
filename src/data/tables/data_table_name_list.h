// The data tables loaded at start, in load order.
#pragma once

#include <array>
#include <string_view>

namespace zorvek {

struct DataTableNameList {
    static constexpr std::array<std::string_view, 10> DataTableNames = {
        "BillingInfo", "DictionaryInfo", "EntityInfo", "LevelInfo",   "PayNumInfo",
        "PropInfo",    "SceneInfo",      "Sound",      "TriggerInfo", "UIFormInfo",
    };
};

}  // namespace zorvek
