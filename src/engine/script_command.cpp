/*
 * Cuts a command's argument text into blank-separated pieces by shrinking a view from the front,
 * copying only the pieces.
 */
#include "engine/script_command.h"

#include <string_view>

namespace engine {

std::vector<std::string> ScriptCommand::Split(std::size_t parts) const {
    std::vector<std::string> pieces;
    std::string_view rest(mArgs);
    constexpr std::string_view kBlanks = " \t";
    while (parts > 0 && !rest.empty()) {
        // When only blanks remain the search gives npos; capping it at the size empties the view,
        // so no empty piece is added.
        rest.remove_prefix(std::min(rest.find_first_not_of(kBlanks), rest.size()));
        if (rest.empty()) {
            break;
        }
        if (pieces.size() + 1 == parts) {
            pieces.emplace_back(rest);
            break;
        }
        const std::size_t end = std::min(rest.find_first_of(kBlanks), rest.size());
        pieces.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    return pieces;
}

}  // namespace engine
