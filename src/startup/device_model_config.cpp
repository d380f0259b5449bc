/*
 * Edits the model list by position and looks up the running device's quality level in it by exact,
 * case-sensitive model text.
 */
#include "startup/device_model_config.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/device.h"
#include "engine/log.h"

namespace zorvek {

bool DeviceModelConfig::RemoveDeviceModelAt(std::size_t index) {
    if (index >= m_DeviceModels.size()) {
        engine::Log::Error("Can not remove device model at {0}: there are {1}.", index,
                           m_DeviceModels.size());
        return false;
    }
    // The check above keeps the iterator inside the list; later entries move down one, so indices
    // held by a caller shift.
    m_DeviceModels.erase(std::next(m_DeviceModels.begin(), static_cast<std::ptrdiff_t>(index)));
    return true;
}

QualityLevelType DeviceModelConfig::GetDefaultQualityLevel() const {
    const std::string model = engine::Device::Model();
    // The search stops at the first match, so list order decides between duplicate models.
    const auto found = std::find_if(m_DeviceModels.begin(), m_DeviceModels.end(),
                                    [&](const DeviceModel& entry) { return entry.ModelName == model; });
    return found != m_DeviceModels.end() ? found->QualityLevel : QualityLevelType::Fastest;
}

}  // namespace zorvek
