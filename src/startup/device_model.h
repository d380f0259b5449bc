// One device model with the quality level it is given.
#pragma once

#include <string>

#include "startup/quality_level_type.h"

namespace zorvek {

struct DeviceModel {
    std::string DeviceName;
    // The engine's device-model text (engine::Device::Model()).
    std::string ModelName;
    QualityLevelType QualityLevel = QualityLevelType::Fastest;
};

}  // namespace zorvek
