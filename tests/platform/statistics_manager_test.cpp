/*
 * Reports analytics events in each accepted form and compares what comes out in three places: the
 * JSON lines file, the trace and the debug log. Init opens the file sink in a directory, and
 * events then pass through that sink until SetSink replaces it. The sink is shared by the whole
 * process, so the fixture removes it after each test. Trace lines don't depend on it and are
 * written even without a sink.
 */
#include "platform/statistics_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zorvek {

namespace {

using zorvek::test::LogCapture;

// A file that can't be opened gives an empty list, just like an empty file.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines are kept as raw text, so the comparisons also cover the order of the keys.
std::vector<std::string> AnalyticsTrace(const std::vector<std::string>& trace) {
    std::vector<std::string> kept;
    for (const auto& line : trace) {
        if (line.find(R"("kind":"analytics")") != std::string::npos) kept.push_back(line);
    }
    return kept;
}

class StatisticsManagerTest : public ::testing::Test {
  protected:
    // A sink left in place would serve the next test too, with its file in a directory that
    // belonged to this one.
    void TearDown() override { StatisticsManager::SetSink(nullptr); }

    test::TempDir temp;
    // Bound to temp, which therefore has to be declared above it.
    const std::filesystem::path& directory = temp.Path();
    LogCapture log{LogCapture::Trace::On};
};

TEST_F(StatisticsManagerTest, EachFormReachesFileTraceAndDebugLog) {
    const struct {
        std::function<void()> report;
        const char* line;
        // Raw JSON, so a string carries its quotes and a missing label is the bare word null.
        const char* label;  // as the trace writes it
        std::optional<std::string> debug;
    } cases[] = {
        {[] { StatisticsManager::Event(StatisticsEvent::E_201003, "12"); }, R"({"id":"201003","label":"12"})",
         R"("12")", "info:[Zorvek] 201003-12"},
        {[] { StatisticsManager::Event(StatisticsEvent::E_400105); }, R"({"id":"400105"})", "null",
         "info:[Zorvek] 400105"},
        {[] { StatisticsManager::Event("300101"); }, R"({"id":"300101"})", "null", "info:[Zorvek] 300101"},
        {[] { StatisticsManager::Event("100002", "1001"); }, R"({"id":"100002","label":"1001"})", R"("1001")",
         "info:[Zorvek] 100002-1001"},
        // Empty keys and an odd last element are left out; a repeated key keeps its place, later value.
        {[] {
             StatisticsManager::Event("500101", {"amount", "3", "", "x", "row", "1", "amount", "5", "odd"});
         },
         R"({"id":"500101","data":{"amount":"5","row":"1"}})", "null",
         "info:[Zorvek] 500101-amount>>5row>>1"},
        {[] { StatisticsManager::Event(StatisticsEvent::E_500102, "row", "2"); },
         R"({"id":"500102","data":{"row":"2"}})", "null", "info:[Zorvek] 500102-row>>2"},
        {[] { StatisticsManager::Event(StatisticsEvent::E_500102, 9, "row", "3"); },
         R"({"id":"500102","data":{"row":"3"}})", "null", "info:[Zorvek] 500102-row>>3"},
        // The numbered form keeps empty keys and writes no log line.
        {[] {
             // The 7 goes to the file as "value"; the trace line holds neither it nor the data.
             StatisticsManager::Event("400103", 7, {"", "x", "k", "v"});
         },
         R"({"id":"400103","data":{"":"x","k":"v"},"value":7})", "null", std::nullopt},
    };
    ASSERT_TRUE(StatisticsManager::Init(directory));
    for (const auto& c : cases) {
        log.lines.clear();
        log.traceLines.clear();
        c.report();
        // The file is read while the sink still has it open, so a line has to be written through
        // by the time Event returns.
        EXPECT_EQ(ReadLines(directory / "analytics.jsonl").back(), c.line);
        // The prefix {"id":" is seven characters long and each id has six digits: from
        // {"id":"201003"} this cuts 201003.
        const std::string id = std::string(c.line).substr(7, 6);
        EXPECT_EQ(AnalyticsTrace(log.traceLines),
                  std::vector<std::string>{R"({"frame":0,"kind":"analytics","id":")" + id + R"(","label":)" +
                                           c.label + "}"})
            << c.line;
        EXPECT_EQ(log.lines, c.debug ? std::vector<std::string>{*c.debug} : std::vector<std::string>{})
            << c.line;
    }
    // One line per case, so no form wrote twice or skipped the file.
    EXPECT_EQ(ReadLines(directory / "analytics.jsonl").size(), std::size(cases));
}

TEST_F(StatisticsManagerTest, FileIsAppendedAcrossStartsAndSinkCanBeReplaced) {
    ASSERT_TRUE(StatisticsManager::Init(directory));
    StatisticsManager::Event(StatisticsEvent::E_400106);
    // A second Init on the same directory stands for a new start: the line written before it must
    // survive.
    ASSERT_TRUE(StatisticsManager::Init(directory));
    StatisticsManager::Event(StatisticsEvent::E_201001, "1");
    EXPECT_EQ(ReadLines(directory / "analytics.jsonl"),
              (std::vector<std::string>{R"({"id":"400106"})", R"({"id":"201001","label":"1"})"}));

    struct Collecting : AnalyticsSink {
        // Points to a list outside the sink, because ownership of the sink passes to the manager
        // and the test keeps no handle on it.
        std::vector<Record>* seen = nullptr;
        void Report(const Record& record) override { seen->push_back(record); }
    };
    std::vector<AnalyticsSink::Record> seen;
    auto collecting = std::make_unique<Collecting>();
    collecting->seen = &seen;
    // The previous sink is handed back and destroyed here, so the next event reaches only the new
    // one and the file stays at two lines.
    EXPECT_NE(StatisticsManager::SetSink(std::move(collecting)), nullptr);
    StatisticsManager::Event(StatisticsEvent::E_100201, "2001");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].id, "100201");
    EXPECT_EQ(seen[0].label, "2001");
    EXPECT_EQ(ReadLines(directory / "analytics.jsonl").size(), 2u);
}

TEST_F(StatisticsManagerTest, UnopenableFileLeavesNoSinkButEventsAreStillTraced) {
    // The subdirectory does not exist and Init does not create it, so opening fails with false and
    // a warning.
    EXPECT_FALSE(StatisticsManager::Init(directory / "missing"));
    EXPECT_EQ(log.lines.back().rfind("warning:Can not open analytics file", 0), 0u) << log.lines.back();
    StatisticsManager::Event(StatisticsEvent::E_400102);
    EXPECT_EQ(AnalyticsTrace(log.traceLines),
              std::vector<std::string>{R"({"frame":0,"kind":"analytics","id":"400102","label":null})"});
}

}  // namespace

}  // namespace zorvek
