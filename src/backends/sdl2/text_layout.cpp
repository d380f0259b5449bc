#include "backends/sdl2/text_layout.h"

namespace engine {

namespace {

// One code point of the runs: where it is and what it is.
struct Cell {
    std::size_t run = 0;
    std::size_t offset = 0;
    std::size_t length = 0;
    char32_t code = 0;
};

// Code points of a UTF-8 text; a byte that does not start a well-formed sequence is one cell of
// U+FFFD so that nothing is lost or read past the end.
void Decode(std::size_t run, std::string_view text, std::vector<Cell>& cells) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? (lead & 0x1F)
                        : length == 3 ? (lead & 0x0F)
                                      : (lead & 0x07);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
            if ((next & 0xC0) != 0x80) {
                length = 0;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (length == 0) {
            length = 1;
            code = 0xFFFD;
        }
        cells.push_back({run, at, length, code});
        at += length;
    }
}

bool IsBlank(char32_t code) {
    return code == U' ' || code == U'\t';
}

// Scripts written without spaces between words: a line may break between any two of their characters.
bool IsWide(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7AF) ||
           (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFE30 && code <= 0xFE4F) ||
           (code >= 0xFF00 && code <= 0xFFEF) || code >= 0x20000;
}

bool IsIn(char32_t code, std::u32string_view set) {
    return set.find(code) != std::u32string_view::npos;
}

// Punctuation that must not start a line, and punctuation that must not end one.
constexpr std::u32string_view kClosing = U",.!?;:)]}%，。、！？；：）」』》〉】〕”’…·";
constexpr std::u32string_view kOpening = U"([{（「『《〈【〔“‘";

bool BreakBetween(char32_t previous, char32_t current) {
    if (IsBlank(current)) return false;
    if (IsBlank(previous)) return true;
    if (IsIn(current, kClosing) || IsIn(previous, kOpening)) return false;
    return IsWide(previous) || IsWide(current);
}

class Breaker {
  public:
    Breaker(const std::vector<TextRun>& runs, const TextLayout::Measure& measure, float wrapWidth)
        : m_Runs(runs), m_Measure(measure), m_Wrap(wrapWidth) {
        for (std::size_t run = 0; run < runs.size(); ++run) Decode(run, runs[run].text, m_Cells);
    }

    std::vector<TextLayout::Line> Run() {
        std::size_t begin = 0;
        while (begin < m_Cells.size()) {
            std::size_t end = begin;
            while (end < m_Cells.size() && m_Cells[end].code != U'\n') ++end;
            Paragraph(begin, end);
            if (end + 1 == m_Cells.size()) m_Lines.emplace_back();  // a final "\n" opens an empty line
            begin = end + 1;
        }
        return std::move(m_Lines);
    }

  private:
    // The cells [begin, end) of one run as text.
    std::string_view Slice(std::size_t begin, std::size_t end) const {
        const Cell& first = m_Cells[begin];
        const Cell& last = m_Cells[end - 1];
        return std::string_view(m_Runs[first.run].text)
            .substr(first.offset, last.offset + last.length - first.offset);
    }

    // Calls visit(run, begin, end) for each stretch of cells of one run in [begin, end).
    template <typename Visit>
    void ForEachRunPart(std::size_t begin, std::size_t end, Visit visit) const {
        while (begin < end) {
            std::size_t stop = begin + 1;
            while (stop < end && m_Cells[stop].run == m_Cells[begin].run) ++stop;
            visit(m_Cells[begin].run, begin, stop);
            begin = stop;
        }
    }

    float Width(std::size_t begin, std::size_t end) const {
        float width = 0.0f;
        ForEachRunPart(begin, end,
                       [&](std::size_t, std::size_t a, std::size_t b) { width += m_Measure(Slice(a, b)); });
        return width;
    }

    void Emit(std::size_t begin, std::size_t end) {
        TextLayout::Line line;
        ForEachRunPart(begin, end, [&](std::size_t run, std::size_t a, std::size_t b) {
            const std::string_view text = Slice(a, b);
            const float width = m_Measure(text);
            line.pieces.push_back({run, std::string(text), width});
            line.width += width;
        });
        m_Lines.push_back(std::move(line));
    }

    // Greedy filling of the paragraph [begin, end) with unbreakable segments (a word with the
    // blanks after it, or one wide character).
    void Paragraph(std::size_t begin, std::size_t end) {
        std::size_t lineStart = begin;
        std::size_t contentEnd = begin;
        float lineWidth = 0.0f;
        for (std::size_t segment = begin; segment < end;) {
            std::size_t next = segment + 1;
            while (next < end && !BreakBetween(m_Cells[next - 1].code, m_Cells[next].code)) ++next;
            std::size_t content = next;
            while (content > segment && IsBlank(m_Cells[content - 1].code)) --content;
            // Blanks that open the paragraph are kept as indentation.
            if (content == segment) content = next;
            if (m_Wrap > 0.0f && segment > lineStart && lineWidth + Width(segment, content) > m_Wrap) {
                Emit(lineStart, contentEnd);
                lineStart = segment;
                lineWidth = 0.0f;
            }
            lineWidth += Width(segment, next);
            contentEnd = content;
            segment = next;
        }
        Emit(lineStart, contentEnd);
    }

    const std::vector<TextRun>& m_Runs;
    const TextLayout::Measure& m_Measure;
    float m_Wrap = 0.0f;
    std::vector<Cell> m_Cells;
    std::vector<TextLayout::Line> m_Lines;
};

}  // namespace

std::vector<TextLayout::Line> TextLayout::Break(const std::vector<TextRun>& runs, const Measure& measure,
                                                float wrapWidth) {
    return Breaker(runs, measure, wrapWidth).Run();
}

Vector2 TextLayout::LineOrigin(Text::Alignment alignment, Vector2 boxSize, float lineWidth, std::size_t index,
                               std::size_t lineCount, float lineHeight) {
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    const float x = column == 0 ? 0.0f : column == 1 ? (boxSize.x - lineWidth) * 0.5f : boxSize.x - lineWidth;
    const float blockHeight = static_cast<float>(lineCount) * lineHeight;
    const float top = row == 0 ? 0.0f : row == 1 ? (boxSize.y - blockHeight) * 0.5f : boxSize.y - blockHeight;
    return {x, top + static_cast<float>(index) * lineHeight};
}

}  // namespace engine
