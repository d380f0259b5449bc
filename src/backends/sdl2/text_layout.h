// Breaks a label's coloured runs into lines that fit its width and places the lines by the
// label's alignment. Pure: widths come from a measuring function, so no font is needed here.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/components/rich_text.h"
#include "engine/components/text.h"
#include "engine/math_types.h"

namespace engine {

class TextLayout {
  public:
    // Width of a text in the font, in pixels.
    using Measure = std::function<float(std::string_view text)>;

    // A part of one run within a line.
    struct Piece {
        std::size_t run = 0;
        std::string text;
        float width = 0.0f;
        friend bool operator==(const Piece&, const Piece&) = default;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0.0f;
    };

    // Lines break at "\n", and, when wrapWidth > 0, before a word or a CJK character that would
    // cross wrapWidth (never before closing punctuation, never after opening punctuation). A word
    // wider than wrapWidth stays whole on its own line. Blanks at the end of a wrapped line are
    // dropped. Empty text gives no lines.
    static std::vector<Line> Break(const std::vector<TextRun>& runs, const Measure& measure, float wrapWidth);

    // Top-left corner of line `index` inside a box of `boxSize`, measured from the box's top-left
    // corner, y down.
    static Vector2 LineOrigin(Text::Alignment alignment, Vector2 boxSize, float lineWidth, std::size_t index,
                              std::size_t lineCount, float lineHeight);
};

}  // namespace engine
