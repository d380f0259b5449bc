/*
 * Reads command-line words as name and value pairs, refusing the whole list on the first bad name
 * or missing value; Find then serves the lookups.
 */
#include "tools/cli_options.h"

#include <algorithm>

namespace zorvek {

std::optional<CliOptions> CliOptions::Read(std::span<const std::string> args,
                                           std::span<const std::string_view> known) {
    CliOptions options;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string_view name = args[i];
        if (std::find(known.begin(), known.end(), name) == known.end() || i + 1 >= args.size()) {
            return std::nullopt;
        }
        // Both halves are views into the strings of args, which must outlive the options.
        options.m_Pairs.emplace_back(name, args[i + 1]);
    }
    return options;
}

const std::string_view* CliOptions::Find(std::string_view name) const {
    const auto found =
        std::find_if(m_Pairs.begin(), m_Pairs.end(), [name](const auto& pair) { return pair.first == name; });
    return found == m_Pairs.end() ? nullptr : &found->second;
}

}  // namespace zorvek
