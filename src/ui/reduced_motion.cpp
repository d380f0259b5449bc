/*
 * Asks the sound extension for the stored reduced-motion switch, with off as default.
 */
#include "ui/reduced_motion.h"

#include "data/store/constant_data_key.h"
#include "ui/sound_extension.h"

namespace zorvek {

bool ReducedMotion::IsOn() {
    return SoundExtension::IsSwitchOn(Constant::DataKey::ReducedMotionSwitch, false);
}

}  // namespace zorvek
