/*
 * Funnels the Event overloads into Report, which passes one record to the current sink and then
 * writes the trace entry. The enum overloads turn the event into its decimal id and forward to the
 * text ones; those taking a list first reduce it to pairs with unique keys. The sink lives in a
 * function-local static shared by Init, SetSink and Report.
 */
#include "platform/statistics_manager.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/trace.h"
#include "util/gm_debug.h"

namespace zorvek {

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

std::unique_ptr<AnalyticsSink>& CurrentSink() {
    static std::unique_ptr<AnalyticsSink> sink;
    return sink;
}

std::string IdText(StatisticsEvent eventId) {
    return std::to_string(static_cast<std::int32_t>(eventId));
}

// The (key, value) pairs of data in first-seen order; a repeated key takes the later value.
Pairs ToPairs(const std::vector<std::string>& data, bool keepEmptyKeys) {
    Pairs pairs;
    // The i + 1 bound drops an odd last element and also holds for an empty list: {"a", "1", "b"}
    // yields only (a, 1).
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        const std::string& key = data[i];
        if (key.empty() && !keepEmptyKeys) {
            continue;
        }
        auto found =
            std::find_if(pairs.begin(), pairs.end(), [&key](const auto& pair) { return pair.first == key; });
        if (found == pairs.end()) {
            pairs.emplace_back(key, data[i + 1]);
        } else {
            // The pair keeps its first place: {"a", "1", "b", "2", "a", "3"} becomes (a, 3), (b,
            // 2).
            found->second = data[i + 1];
        }
    }
    return pairs;
}

}  // namespace

bool StatisticsManager::Init(const std::filesystem::path& dataDirectory) {
    // Whatever OpenFile returns is installed, so a failed open also removes the sink that was
    // there before.
    SetSink(AnalyticsSink::OpenFile(dataDirectory));
    return CurrentSink() != nullptr;
}

std::unique_ptr<AnalyticsSink> StatisticsManager::SetSink(std::unique_ptr<AnalyticsSink> sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

void StatisticsManager::Event(StatisticsEvent eventId) {
    Event(IdText(eventId));
}

void StatisticsManager::Event(StatisticsEvent eventId, std::string_view kValue) {
    Event(IdText(eventId), kValue);
}

void StatisticsManager::Event(std::string_view eventId) {
    GMDebug::Log(eventId);
    Report({.id = std::string(eventId)});
}

void StatisticsManager::Event(std::string_view eventId, std::string_view label) {
    std::string line(eventId);
    line += '-';
    line += label;
    GMDebug::Log(line);
    Report({.id = std::string(eventId), .label = std::string(label)});
}

void StatisticsManager::Event(std::string_view eventId, const std::vector<std::string>& data) {
    Pairs pairs = ToPairs(data, false);
    std::string line(eventId);
    line += '-';
    // Pairs follow each other without a separator: id 7 with (a, 1) and (b, 2) logs "7-a>>1b>>2".
    // The line has to be built before the pairs are moved into the record.
    for (const auto& [key, value] : pairs) {
        line += key;
        line += ">>";
        line += value;
    }
    GMDebug::Log(line);
    Report({.id = std::string(eventId), .data = std::move(pairs)});
}

void StatisticsManager::Event(std::string_view eventId, int value, const std::vector<std::string>& data) {
    Report({.id = std::string(eventId), .data = ToPairs(data, true), .value = value});
}

void StatisticsManager::Event(StatisticsEvent eventId, std::string_view kValue, std::string_view pValue) {
    Event(eventId, 0, kValue, pValue);
}

void StatisticsManager::Event(StatisticsEvent eventId, int, std::string_view kValue,
                              std::string_view pValue) {
    // An empty kValue becomes an empty key, so the pair is dropped and the event goes out without
    // data.
    Event(IdText(eventId), std::vector<std::string>{std::string(kValue), std::string(pValue)});
}

void StatisticsManager::Report(const AnalyticsSink::Record& record) {
    if (CurrentSink()) {
        CurrentSink()->Report(record);
    }
    // Pairs and number reach the sink alone; the trace gets only the id and the label.
    engine::Trace::Emit(
        "analytics",
        {{"id", record.id}, {"label", record.label ? engine::Trace::Fields(*record.label) : nullptr}});
}

}  // namespace zorvek
