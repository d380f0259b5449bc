/*
 * Turns an analytics record into a line of JSON and appends it to a file. OpenFile opens the
 * stream first and hands it to a sink only if that worked; the sink then owns the stream.
 */
#include "platform/analytics_sink.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace zorvek {

namespace {

class FileAnalyticsSink : public AnalyticsSink {
  public:
    explicit FileAnalyticsSink(std::ofstream file) : mFile(std::move(file)) {}

    void Report(const Record& record) override {
        mFile << ToJsonLine(record) << '\n';
        mFile.flush();
    }

  private:
    std::ofstream mFile;
};

}  // namespace

std::string AnalyticsSink::ToJsonLine(const Record& record) {
    nlohmann::ordered_json line;
    line["id"] = record.id;
    if (record.label) {
        line["label"] = *record.label;
    }
    if (record.data) {
        // Set to an object up front so that present but empty data is written as {} and not as
        // null.
        nlohmann::ordered_json data = nlohmann::ordered_json::object();
        for (const auto& [key, value] : *record.data) {
            data[key] = value;
        }
        line["data"] = std::move(data);
    }
    if (record.value) {
        line["value"] = *record.value;
    }
    // An indent of -1 keeps the record on one line, and invalid UTF-8 is replaced where the
    // default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::unique_ptr<AnalyticsSink> AnalyticsSink::OpenFile(const std::filesystem::path& directory) {
    const std::filesystem::path path = directory / "analytics.jsonl";
    std::ofstream file(path, std::ios::out | std::ios::app);
    if (!file) {
        engine::Log::Warning("Can not open analytics file '{0}'.", path.string());
        return nullptr;
    }
    return std::make_unique<FileAnalyticsSink>(std::move(file));
}

}  // namespace zorvek
