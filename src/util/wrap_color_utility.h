// Rich-text colour markup around a text.
#pragma once

#include <string>
#include <string_view>

namespace zorvek {

class WrapColorUtility {
  public:
    WrapColorUtility() = delete;

    // "<color=#COLOR>STR</color>"; color is RGB or RGBA hex digits without '#'.
    static std::string WrapColor(std::string_view str, std::string_view color);
};

}  // namespace zorvek
