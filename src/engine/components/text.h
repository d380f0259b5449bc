// Text: a label drawn in the node's rectangle (size, colour, alignment, optional rich-text colours).
#pragma once

#include <string>
#include <vector>

#include "engine/components/graphic.h"
#include "engine/components/rich_text.h"

namespace engine {

class Text : public Graphic {
  public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }
    Alignment GetAlignment() const { return m_Alignment; }
    void SetAlignment(Alignment alignment) { m_Alignment = alignment; }
    bool GetRichText() const { return m_RichText; }
    void SetRichText(bool value) { m_RichText = value; }
    // Font asset name; empty means the renderer's default font.
    const std::string& GetFont() const { return m_Font; }
    void SetFont(std::string font) { m_Font = std::move(font); }

    // The text as coloured runs: tags parsed with rich text on, one run of the label colour otherwise.
    std::vector<TextRun> GetRuns() const;

  private:
    std::string m_Text;
    int m_FontSize = 14;
    Alignment m_Alignment = Alignment::UpperLeft;
    bool m_RichText = true;
    std::string m_Font;
};

}  // namespace engine
