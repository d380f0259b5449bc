/*
 * Keeps one list that pairs each row class with its full class name, and answers look-ups from it.
 * The list is built on the first call to either Find or All and stays unchanged afterwards, so the
 * pointers and spans handed out remain valid until static destruction.
 */
#include "data/tables/data_row_registry.h"

#include <string>
#include <vector>

#include "data/tables/data_table_extension.h"
#include "data/tables/gm_billing_info.h"
#include "data/tables/gm_bullet_info.h"
#include "data/tables/gm_dictionary_info.h"
#include "data/tables/gm_entity_info.h"
#include "data/tables/gm_level_info.h"
#include "data/tables/gm_pay_num_info.h"
#include "data/tables/gm_prop_info.h"
#include "data/tables/gm_scene.h"
#include "data/tables/gm_scene_info.h"
#include "data/tables/gm_sound.h"
#include "data/tables/gm_trigger_info.h"
#include "data/tables/gm_ui_form_info.h"

namespace zorvek {

namespace {

// Register<GMSound>("Sound") yields the name "Zorvek.GMSound". The prefix is the same constant
// that ResolveDataTable puts before a table name, so the short name here must equal the table
// name's part before "_".
template <typename Row>
framework::DataRowType Register(std::string_view shortName) {
    return framework::DataRowType::Of<Row>(std::string(DataTableExtension::DataRowClassPrefixName) +
                                           std::string(shortName));
}

const std::vector<framework::DataRowType>& RowTypes() {
    // A function-local static is initialized once, even with concurrent first calls, and does not
    // depend on the initialization order of other translation units.
    static const std::vector<framework::DataRowType> rowTypes = {
        Register<GMBillingInfo>("BillingInfo"),
        Register<GMBulletInfo>("BulletInfo"),
        Register<GMDictionaryInfo>("DictionaryInfo"),
        Register<GMEntityInfo>("EntityInfo"),
        Register<GMLevelInfo>("LevelInfo"),
        Register<GMPayNumInfo>("PayNumInfo"),
        Register<GMPropInfo>("PropInfo"),
        Register<GMScene>("Scene"),
        Register<GMSceneInfo>("SceneInfo"),
        Register<GMSound>("Sound"),
        Register<GMTriggerInfo>("TriggerInfo"),
        Register<GMUIFormInfo>("UIFormInfo"),
    };
    return rowTypes;
}

}  // namespace

const framework::DataRowType* DataRowRegistry::Find(std::string_view className) {
    // A linear scan with a case-sensitive comparison: "Zorvek.GMsound" finds nothing.
    for (const framework::DataRowType& rowType : RowTypes()) {
        if (rowType.Name() == className) return &rowType;
    }
    return nullptr;
}

std::span<const framework::DataRowType> DataRowRegistry::All() {
    return RowTypes();
}

}  // namespace zorvek
