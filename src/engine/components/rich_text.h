// Rich text: splits a label's text with <color=#rrggbb> ... </color> tags into coloured runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math_types.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color{};
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
  public:
    // Runs in order; tags nest; a tag that is not a well-formed colour tag stays as literal text, and
    // a closing tag without an open one too. Neighbouring runs of one colour are merged.
    static std::vector<TextRun> Parse(std::string_view text, Color baseColor);
    // "#rrggbb" or "#rrggbbaa" (hex digits, either case); false for anything else.
    static bool ParseHexColor(std::string_view text, Color& color);
};

}  // namespace engine
