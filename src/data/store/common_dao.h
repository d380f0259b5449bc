// Look-ups of scene rows in the "SceneInfo" table.
#pragma once

#include "core/zv_instance.h"
#include "data/tables/gm_scene_info.h"

namespace zorvek {

// Reads the table through DataTableSource.
class CommonDao : public ZVInstance<CommonDao> {
  public:
    // The row with that id; null when there is none or the table is not loaded.
    const GMSceneInfo* FindSceneInfo(int sceneId) const;

  private:
    friend class ZVInstance<CommonDao>;
    CommonDao() = default;
};

}  // namespace zorvek
