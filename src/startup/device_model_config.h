// The list of device models with their quality levels, and the level of the running device.
#pragma once

#include <cstddef>
#include <vector>

#include "startup/device_model.h"
#include "startup/quality_level_type.h"

namespace zorvek {

// Nothing in the running game calls these; the configuration carries the list.
class DeviceModelConfig {
  public:
    DeviceModelConfig() = default;
    explicit DeviceModelConfig(std::vector<DeviceModel> deviceModels)
        : m_DeviceModels(std::move(deviceModels)) {}

    // A copy of the entries, in list order.
    std::vector<DeviceModel> GetDeviceModels() const { return m_DeviceModels; }
    // Appends an empty entry.
    void NewDeviceModel() { m_DeviceModels.emplace_back(); }
    // False, with an error logged, when there is no entry at `index`.
    bool RemoveDeviceModelAt(std::size_t index);
    // The level of the first entry whose ModelName is the running device's model; Fastest when
    // none is.
    QualityLevelType GetDefaultQualityLevel() const;

  private:
    std::vector<DeviceModel> m_DeviceModels;
};

}  // namespace zorvek
