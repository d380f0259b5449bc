/*
 * Checks how text with colour tags is cut into runs of one colour, first through the parser and
 * then through a label. The parser takes a base colour for text outside tags; the label supplies
 * its own colour and can turn parsing off.
 */
#include "engine/components/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/text.h"

namespace {

using engine::Color;
using engine::RichText;
using engine::TextRun;

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The hex pairs f3, 2c and 17 are 243, 44 and 23, each divided by 255.
const Color kRed{243.0f / 255.0f, 44.0f / 255.0f, 23.0f / 255.0f, 1.0f};
const Color kHalfGreen{0.0f, 1.0f, 0.0f, 128.0f / 255.0f};

struct RichCase {
    const char* text;
    std::vector<TextRun> runs;
};

TEST(RichTextTest, SplitsColourTagsIntoRuns) {
    const RichCase cases[] = {
        {"还差 <color=#f32c17>0.18</color>元可提现",
         {{"还差 ", kWhite}, {"0.18", kRed}, {"元可提现", kWhite}}},
        {"plain", {{"plain", kWhite}}},
        {"", {}},
        // Upper-case digits, alpha, quotes, nesting.
        {"<color=#F32C17>a<color=\"#00ff0080\">b</color>c</color>d",
         {{"a", kRed}, {"b", kHalfGreen}, {"c", kRed}, {"d", kWhite}}},
        // An unclosed tag colours to the end; a stray close tag is text.
        {"x<color=#f32c17>y", {{"x", kWhite}, {"y", kRed}}},
        {"a</color>b", {{"a</color>b", kWhite}}},
        // Malformed tags stay literal and merge with their neighbours.
        {"<color=red>x</color>", {{"<color=red>x</color>", kWhite}}},
        {"1 < 2 <color=#f32c1>", {{"1 < 2 <color=#f32c1>", kWhite}}},
        {"<color=#f32c17></color>", {}},
    };
    // Equality covers the number of runs too, so empty runs or unmerged neighbours fail a case.
    for (const RichCase& c : cases) {
        EXPECT_EQ(RichText::Parse(c.text, kWhite), c.runs) << c.text;
    }
}

TEST(RichTextTest, LabelWithRichTextOffShowsTagsAsTheyStand) {
    engine::Text label;
    label.SetText("<color=#f32c17>5</color>");
    label.SetColor(kWhite);
    EXPECT_EQ(label.GetRuns(), (std::vector<TextRun>{{"5", kRed}}));
    // The label still has the original string, so switching the option off brings the tags back
    // without setting the text again.
    label.SetRichText(false);
    EXPECT_EQ(label.GetRuns(), (std::vector<TextRun>{{"<color=#f32c17>5</color>", kWhite}}));
}

}  // namespace
