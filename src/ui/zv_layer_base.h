// Empty form-logic base for full-screen layers, kept for forms that want no UGuiForm behaviour.
#pragma once

#include "framework/ui/ui_form_logic.h"

namespace zorvek {

class ZVLayerBase : public framework::UIFormLogic {};

}  // namespace zorvek
