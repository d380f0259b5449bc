/*
 * Checks, from two tables of cases, how coloured text is broken into lines and where a line is
 * placed in its box. Break gets the text as runs together with a function that measures it, and
 * returns lines made of pieces; a piece holds the index of its run, its text and its width. The
 * measuring function here gives round widths, so the expected numbers can be added up by hand.
 * LineOrigin is tested apart from Break and needs only sizes and a line's index.
 */
#include "backends/sdl2/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Text;
using engine::TextLayout;
using engine::TextRun;
using engine::Vector2;
using Piece = TextLayout::Piece;

constexpr Color kBase{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// A fixed-pitch font: 10 pixels per character, 20 for characters of three or more UTF-8 bytes.
float Measure(std::string_view text) {
    float width = 0.0f;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes (10xxxxxx) add nothing, so a character is counted once, at its first
        // byte.
        if ((byte & 0xC0) == 0x80) continue;
        // First bytes from 0xE0 up begin characters of three or more bytes. A stray 0xFF also
        // lands here, so "a\xff" measures 10 + 20 = 30.
        width += byte >= 0xE0 ? 20.0f : 10.0f;
    }
    return width;
}

struct BreakCase {
    // Becomes the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    std::vector<TextRun> runs;
    // Widest line allowed, in pixels; 0 turns wrapping off, but line breaks in the text still
    // count.
    float wrap;
    // An empty inner list is a blank line.
    std::vector<std::vector<Piece>> lines;
};

class TextLayoutBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(TextLayoutBreak, GivesTheExpectedLines) {
    const BreakCase& c = GetParam();
    const std::vector<TextLayout::Line> lines = TextLayout::Break(c.runs, Measure, c.wrap);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].pieces, c.lines[i]) << "line " << i;
        float width = 0.0f;
        // A line is as wide as its pieces together, so a blank dropped at a wrap is not counted:
        // "hello" gives 50, not 60.
        for (const Piece& piece : c.lines[i]) width += piece.width;
        EXPECT_FLOAT_EQ(lines[i].width, width) << "line " << i;
    }
}

std::vector<TextRun> Plain(const char* text) {
    return {TextRun{text, kBase}};
}

// In the greedy case "ab cd" takes 50 of 55, and " ef" would make 80. With a limit of 50, "你好"
// would fit at 40, but the comma after it makes 60 and may not start a line, so "好" moves down
// with it. "（元）" cannot be split at either bracket and stays whole at 60, past the limit. A line
// break at the end adds an empty line, while empty text gives no line at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutBreak,
    ::testing::Values(
        BreakCase{"Empty", Plain(""), 0.0f, {}},
        BreakCase{"NoWrapKeepsOneLine", Plain("hello world"), 0.0f, {{{0, "hello world", 110.0f}}}},
        BreakCase{"WrapsAtTheBlankAndDropsIt",
                  Plain("hello world"),
                  60.0f,
                  {{{0, "hello", 50.0f}}, {{0, "world", 50.0f}}}},
        BreakCase{
            "FillsALineGreedily", Plain("ab cd ef"), 55.0f, {{{0, "ab cd", 50.0f}}, {{0, "ef", 20.0f}}}},
        BreakCase{"LineBreaks", Plain("a\n\nb\n"), 0.0f, {{{0, "a", 10.0f}}, {}, {{0, "b", 10.0f}}, {}}},
        BreakCase{"LongWordStaysWhole",
                  Plain("abcdefgh ij"),
                  30.0f,
                  {{{0, "abcdefgh", 80.0f}}, {{0, "ij", 20.0f}}}},
        BreakCase{"LeadingBlanksStay", Plain("  ab"), 0.0f, {{{0, "  ab", 40.0f}}}},
        BreakCase{"ChineseBreaksBetweenCharacters",
                  Plain("消消乐红包版"),
                  50.0f,
                  {{{0, "消消", 40.0f}}, {{0, "乐红", 40.0f}}, {{0, "包版", 40.0f}}}},
        BreakCase{"ClosingPunctuationNeverStartsALine",
                  Plain("你好，世界"),
                  50.0f,
                  {{{0, "你", 20.0f}}, {{0, "好，", 40.0f}}, {{0, "世界", 40.0f}}}},
        BreakCase{"OpeningPunctuationNeverEndsALine",
                  Plain("金额（元）"),
                  50.0f,
                  {{{0, "金额", 40.0f}}, {{0, "（元）", 60.0f}}}},
        BreakCase{"ColouredRunsSplitIntoPieces",
                  std::vector<TextRun>{{"ab", kRed}, {"cd ef", kBase}},
                  0.0f,
                  {{{0, "ab", 20.0f}, {1, "cd ef", 50.0f}}}},
        BreakCase{"AWordAcrossRunsIsNotBroken",
                  std::vector<TextRun>{{"ab", kRed}, {"cd ef", kBase}},
                  45.0f,
                  {{{0, "ab", 20.0f}, {1, "cd", 20.0f}}, {{1, "ef", 20.0f}}}},
        BreakCase{"BrokenUtf8IsKept", Plain("a\xff"), 0.0f, {{{0, "a\xff", 30.0f}}}}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

struct OriginCase {
    const char* name;
    Text::Alignment alignment;
    std::size_t index;
    // Measured from the box's top-left corner, with y growing downwards.
    Vector2 origin;
};

class TextLayoutOrigin : public ::testing::TestWithParam<OriginCase> {};

// Two lines of width 40 and height 20 in a 100 x 60 box.
TEST_P(TextLayoutOrigin, PlacesTheLineByTheAlignment) {
    const OriginCase& c = GetParam();
    EXPECT_EQ(TextLayout::LineOrigin(c.alignment, {100.0f, 60.0f}, 40.0f, c.index, 2, 20.0f), c.origin);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, TextLayoutOrigin,
    ::testing::Values(OriginCase{"UpperLeft", Text::Alignment::UpperLeft, 0, {0.0f, 0.0f}},
                      OriginCase{"UpperLeftSecond", Text::Alignment::UpperLeft, 1, {0.0f, 20.0f}},
                      OriginCase{"UpperRight", Text::Alignment::UpperRight, 0, {60.0f, 0.0f}},
                      OriginCase{"MiddleCenter", Text::Alignment::MiddleCenter, 0, {30.0f, 10.0f}},
                      OriginCase{"MiddleLeftSecond", Text::Alignment::MiddleLeft, 1, {0.0f, 30.0f}},
                      OriginCase{"LowerRightSecond", Text::Alignment::LowerRight, 1, {60.0f, 40.0f}},
                      OriginCase{"LowerCenter", Text::Alignment::LowerCenter, 0, {30.0f, 20.0f}}),
    [](const ::testing::TestParamInfo<OriginCase>& info) { return std::string(info.param.name); });

}  // namespace
