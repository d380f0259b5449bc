/*
 * Gives the hooks empty bodies, so helpers override only what they need.
 */
#include "framework/ui/ui_group_helper_base.h"

namespace framework {

void UIGroupHelperBase::OnCreate() {}

void UIGroupHelperBase::SetDepth(int /*depth*/) {}

}  // namespace framework
