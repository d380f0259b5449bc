// The application's version text, sent with every server request.
#pragma once

#include <string_view>

namespace zorvek {

inline constexpr std::string_view kApplicationVersion = "1.0.0";

}  // namespace zorvek
