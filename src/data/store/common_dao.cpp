/*
 * Finds a scene row by id, treating an unloaded table the same as a missing row.
 */
#include "data/store/common_dao.h"

#include "data/store/data_table_source.h"

namespace zorvek {

const GMSceneInfo* CommonDao::FindSceneInfo(int sceneId) const {
    const auto* table = DataTableSource::Table<GMSceneInfo>();
    return table != nullptr ? table->GetDataRow(sceneId) : nullptr;
}

}  // namespace zorvek
