// Empty form-logic base for dialogs, on top of the layer base.
#pragma once

#include "ui/zv_layer_base.h"

namespace zorvek {

class ZVDialogBase : public ZVLayerBase {};

}  // namespace zorvek
