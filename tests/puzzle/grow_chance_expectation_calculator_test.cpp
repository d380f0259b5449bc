/*
 * Checks the expected number of tries until a success when the chance starts at a minimum, grows
 * after each failure and stops at a cap. The rates go in as text, and the results come back both
 * as fields and as two log lines, which the fixture captures.
 */
#include "puzzle/grow_chance_expectation_calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace zorvek {
namespace {

class CalculatorLog : public ::testing::Test {
  protected:
    void SetUp() override {
        // The handler captures this, so TearDown has to put the previous one back before the
        // fixture is destroyed.
        previous = engine::Log::SetHandler(
            [this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    void TearDown() override { engine::Log::SetHandler(previous); }

    GrowChanceExpectationCalculater Calculate(std::string grow, std::string min, std::string max,
                                              std::uint32_t times) {
        GrowChanceExpectationCalculater calculator;
        calculator.SGrowRate = std::move(grow);
        calculator.SMinRate = std::move(min);
        calculator.SMaxRate = std::move(max);
        calculator.MaxCaculateTimes = times;
        calculator.CalculateExpectation();
        return calculator;
    }

    std::vector<std::string> lines;
    engine::LogHandler previous;
};

TEST_F(CalculatorLog, TenGrowingTriesExpectation) {
    const auto calculator = Calculate("0.1", "0.1", "1", 10);
    // The chances run 0.1, 0.2 and so on up to 1.0 at the tenth try. The sum starts 1 × 0.1 + 2 ×
    // 0.9 × 0.2 + 3 × 0.9 × 0.8 × 0.3.
    EXPECT_EQ(calculator.Expectation, *Decimal::Parse("3.66021568"));
    EXPECT_EQ(calculator.SExpectation, "3.660215680");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "期望次数:3.660215680");
    // One divided by the expectation: 1 / 3.66021568.
    EXPECT_EQ(lines[1], "期望概率:0.2732079438553741182814669544");
    // More allowed tries change nothing once a try is certain.
    EXPECT_EQ(Calculate("0.1", "0.1", "1", 1000).SExpectation, "3.660215680");
}

TEST_F(CalculatorLog, CapAboveOneAndTruncatedRuns) {
    // A cap above 1 is 1: the first try is certain.
    EXPECT_EQ(Calculate("0.1", "1", "5", 10).Expectation, Decimal(1));
    // Only the first two tries counted: 1 × 0.5 + 2 × 0.5 × 0.5.
    EXPECT_EQ(Calculate("0", "0.5", "1", 2).Expectation, *Decimal::Parse("1.0"));
    // Drops the lines logged by the two calculations above.
    lines.clear();
    EXPECT_EQ(Calculate("0.1", "0.1", "1", 0).Expectation, Decimal(0));
    // With no tries the expectation is 0, which has no reciprocal, so the second line is left out.
    EXPECT_EQ(lines, (std::vector<std::string>{"期望次数:0"}));
}

TEST_F(CalculatorLog, UnparsableInputStopsSilently) {
    const auto calculator = Calculate("0.1", "abc", "1", 10);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(calculator.SExpectation.empty());
    // The growth text itself is valid, yet its field stays 0 because another rate failed to parse.
    EXPECT_EQ(calculator.GrowRate, Decimal(0));
}

}  // namespace
}  // namespace zorvek
