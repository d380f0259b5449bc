// The one place that reports numbered analytics events, to a replaceable sink and the trace.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics_sink.h"
#include "platform/statistics_event.h"

namespace zorvek {

// Every reported event goes to the current sink (if any) and writes a trace entry
// {"kind":"analytics","id":ID,"label":LABEL-or-null}. Main thread only; nothing fails visibly.
class StatisticsManager {
  public:
    StatisticsManager() = delete;

    // Installs the default sink: analytics.jsonl in the game's data directory. False (and no
    // sink) when the file cannot be opened.
    static bool Init(const std::filesystem::path& dataDirectory);

    // Replaces the sink and returns the previous one; with none, events reach only the trace.
    static std::unique_ptr<AnalyticsSink> SetSink(std::unique_ptr<AnalyticsSink> sink);

    static void Event(StatisticsEvent eventId);
    static void Event(StatisticsEvent eventId, std::string_view kValue);

    // Logs the id, then reports it.
    static void Event(std::string_view eventId);
    // Logs "id-label", then reports the event with its label.
    static void Event(std::string_view eventId, std::string_view label);
    // data is (key, value) pairs; pairs with an empty key and an odd last element are left out.
    // Logs "id-" + key + ">>" + value for every pair kept, then reports the pairs.
    static void Event(std::string_view eventId, const std::vector<std::string>& data);
    // Reports every (key, value) pair of data with the number; no log line.
    static void Event(std::string_view eventId, int value, const std::vector<std::string>& data);

    // The single pair (kValue, pValue); idx is not used.
    static void Event(StatisticsEvent eventId, std::string_view kValue, std::string_view pValue);
    static void Event(StatisticsEvent eventId, int idx, std::string_view kValue, std::string_view pValue);

  private:
    static void Report(const AnalyticsSink::Record& record);
};

}  // namespace zorvek
