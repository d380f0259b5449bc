// Keys of the A/B-test switches of the build configuration.
#pragma once

#include <string_view>

namespace zorvek::Constant::ABTestKey {

// Kept from the shared template; nothing reads it.
inline constexpr std::string_view UI_Button_Test = "ui_button_test";

}  // namespace zorvek::Constant::ABTestKey
