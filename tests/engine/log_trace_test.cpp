/*
 * Follows one log call to its two ends, a JSON trace line and a handler call, and checks that the
 * seeded random source repeats and keeps its ranges. The fixture collects sink output in `lines`
 * and handler output in `handled`, so a test acts through static engine functions and then reads
 * the vectors. That engine state is shared by the tests, which is why setup resets the frame and
 * teardown puts the old handler back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/trace.h"

namespace {

class CapturedTrace : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Trace::SetFrame(0);
        // Both callbacks capture `this`, so TearDown has to replace the handler and close the
        // trace before the fixture dies.
        engine::Trace::OpenSink([this](const std::string& line) { lines.push_back(line); });
        previous = engine::Log::SetHandler([this](engine::LogLevel level, std::string_view text) {
            handled.emplace_back(std::string(engine::LogLevelName(level)) + ":" + std::string(text));
        });
    }
    void TearDown() override {
        engine::Log::SetHandler(previous);
        engine::Trace::Close();
    }
    std::vector<std::string> lines;
    std::vector<std::string> handled;
    engine::LogHandler previous;
};

TEST_F(CapturedTrace, LogLineReachesTraceAndHandlerWithNumberedPlaceholders) {
    engine::Trace::SetFrame(7);
    engine::Log::Warning("Load data table '{0}' OK, {1} rows.", "Sound", 5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              R"({"frame":7,"kind":"log","level":"warning","text":"Load data table 'Sound' OK, 5 rows."})");
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0], "warning:Load data table 'Sound' OK, 5 rows.");
}

TEST_F(CapturedTrace, RuntimeTemplateKeepsMalformedTextAndFieldOrder) {
    EXPECT_EQ(engine::Log::Format("Can not load UI form '{0}' from data table.", 105),
              "Can not load UI form '105' from data table.");
    // A brace that never closes is kept as text, and the unused argument is dropped.
    EXPECT_EQ(engine::Log::Format("broken {", 1), "broken {");
    engine::Trace::Emit("store", {{"key", "UserData"}, {"value", "{\"a\":1}"}});
    EXPECT_EQ(lines.back(), R"({"frame":0,"kind":"store","key":"UserData","value":"{\"a\":1}"})");
}

TEST(RandomTest, SeededSequenceRepeatsAndRangesHold) {
    engine::Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(engine::Random::Range(0, 5));
    engine::Random::Seed(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(engine::Random::Range(0, 5), first[i]);
    for (int i = 0; i < 1000; ++i) {
        const int r = engine::Random::Range(-3, 4);
        EXPECT_GE(r, -3);
        EXPECT_LT(r, 4);
        const float f = engine::Random::Value();
        EXPECT_GE(f, 0.0f);
        // Value may return its upper bound, while Range above stops short of its own.
        EXPECT_LE(f, 1.0f);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(engine::Random::Range(3, 3), 3);
}

}  // namespace
