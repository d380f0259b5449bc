// The iOS platform implementation: the default bodies as they stand (there is no iOS native service).
#pragma once

#include "platform/platform_interface.h"

namespace zorvek {

class IOSComponet final : public PlatformInterface {};

}  // namespace zorvek
