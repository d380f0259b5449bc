/*
 * Turns tagged text into coloured runs in a single pass from left to right. Parse keeps a stack of
 * colours whose top applies to the current literal text; a valid tag first flushes the text before
 * it in the old colour, then pushes or pops. For example, "a<color=#ff0000>b</color>c" gives a in
 * the base colour, b in red and c in the base colour again.
 */
#include "engine/components/rich_text.h"

#include "engine/hex.h"

namespace engine {

namespace {

void Append(std::vector<TextRun>& runs, std::string_view text, Color color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text.append(text);
    } else {
        runs.push_back({std::string(text), color});
    }
}

}  // namespace

bool RichText::ParseHexColor(std::string_view text, Color& color) {
    // Seven characters are three channels, nine add alpha, which otherwise stays 1. The caller's
    // colour is written only once all digits have parsed.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int byte = Hex::ByteValue(text[i], text[i + 1]);
        if (byte < 0) return false;
        channels[channel] = static_cast<float>(byte) / 255.0f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor) {
    static constexpr std::string_view kOpen = "<color=";
    static constexpr std::string_view kClose = "</color>";
    std::vector<TextRun> runs;
    std::vector<Color> stack{baseColor};
    std::size_t literalStart = 0;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        std::size_t tagLength = 0;
        // The base colour at the bottom of the stack is never popped, so stack.back() is valid
        // throughout; a surplus closing tag falls through as literal text.
        if (text.substr(at, kClose.size()) == kClose && stack.size() > 1) {
            Append(runs, text.substr(literalStart, at - literalStart), stack.back());
            stack.pop_back();
            tagLength = kClose.size();
        } else if (text.substr(at, kOpen.size()) == kOpen) {
            const std::size_t end = text.find('>', at);
            std::string_view value = end == std::string_view::npos
                                         ? std::string_view{}
                                         : text.substr(at + kOpen.size(), end - at - kOpen.size());
            // The size check keeps a lone quote from counting as both the opening and the closing
            // one.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            Color color{};
            if (end != std::string_view::npos && ParseHexColor(value, color)) {
                Append(runs, text.substr(literalStart, at - literalStart), stack.back());
                stack.push_back(color);
                tagLength = end - at + 1;
            }
        }
        // Not a tag: only the search moves on. literalStart stays put, so the '<' is included in
        // the next literal that is flushed.
        if (tagLength == 0) {
            ++at;
            continue;
        }
        at += tagLength;
        literalStart = at;
    }
    Append(runs, text.substr(literalStart), stack.back());
    return runs;
}

}  // namespace engine
