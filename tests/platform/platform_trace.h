// Test helper: trace lines of the platform bridge, parsed: the lines of one kind and the analytics ids.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace zorvek::test {

inline std::vector<nlohmann::json> TraceLinesOf(const std::vector<std::string>& lines,
                                                std::string_view kind) {
    std::vector<nlohmann::json> found;
    for (const std::string& line : lines) {
        nlohmann::json json = nlohmann::json::parse(line);
        if (json["kind"] == kind) found.push_back(std::move(json));
    }
    return found;
}

inline std::vector<std::string> AnalyticsIds(const std::vector<std::string>& lines) {
    std::vector<std::string> ids;
    for (const nlohmann::json& line : TraceLinesOf(lines, "analytics")) ids.push_back(line["id"]);
    return ids;
}

}  // namespace zorvek::test
