// One scene of the "SceneInfo" table; the same columns as GMScene.
#pragma once

#include "data/tables/gm_scene.h"

namespace zorvek {

class GMSceneInfo final : public GMScene {};

}  // namespace zorvek
