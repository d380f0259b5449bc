/*
 * Splits text at commas in one pass, keeping spaces as they are.
 */
#include "ui/control_utils.h"

namespace zorvek {

std::vector<std::string> ControlUtils::GetStrList(std::string_view data) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // For "a,,b" start goes 0, 2, 3; the piece at 2 is empty, which leaves "a" and "b".
    while (start <= data.size()) {
        const std::size_t comma = data.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? data.size() : comma;
        if (end > start) pieces.emplace_back(data.substr(start, end - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return pieces;
}

}  // namespace zorvek
