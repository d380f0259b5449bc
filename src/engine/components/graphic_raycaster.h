// GraphicRaycaster: marks a canvas whose graphics receive pointer input.
#pragma once

#include "engine/components/component.h"

namespace engine {

class GraphicRaycaster : public Component {};

}  // namespace engine
