// GraphicRect: an invisible rectangle that takes pointer input (a graphic that draws nothing).
#pragma once

#include "engine/components/graphic.h"

namespace zorvek {

// Renderers draw only images and labels, so this graphic shows nothing whatever its colour.
class GraphicRect : public engine::Graphic {};

}  // namespace zorvek
