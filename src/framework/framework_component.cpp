#include "framework/framework_component.h"

namespace framework {

void FrameworkComponent::Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

void FrameworkComponent::Shutdown() {}

}  // namespace framework
