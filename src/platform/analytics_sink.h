// Where reported analytics events go; the default writes one JSON line per event to a file.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zorvek {

class AnalyticsSink {
  public:
    // One reported event. data holds the key/value pairs of the map forms, in first-seen order.
    struct Record {
        std::string id{};
        std::optional<std::string> label{};
        std::optional<std::vector<std::pair<std::string, std::string>>> data{};
        std::optional<int> value{};
    };

    virtual ~AnalyticsSink() = default;

    virtual void Report(const Record& record) = 0;

    // {"id":"201003","label":"12"}: label, "data":{...} and "value" only when the record has them.
    static std::string ToJsonLine(const Record& record);

    // A sink appending ToJsonLine lines to analytics.jsonl in directory, flushed per event; empty,
    // with a warning logged, when the file cannot be opened.
    static std::unique_ptr<AnalyticsSink> OpenFile(const std::filesystem::path& directory);
};

}  // namespace zorvek
