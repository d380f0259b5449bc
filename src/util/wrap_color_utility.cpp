/*
 * Builds a coloured rich-text span with fmt, placing both arguments in the tag unchanged.
 */
#include "util/wrap_color_utility.h"

#include <fmt/format.h>

namespace zorvek {

std::string WrapColorUtility::WrapColor(std::string_view str, std::string_view color) {
    return fmt::format("<color=#{0}>{1}</color>", color, str);
}

}  // namespace zorvek
