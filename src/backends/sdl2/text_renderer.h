// Labels as textures: fonts per pixel size, and laid-out, rasterised labels cached per
// (text, size, wrap width) with least-recently-used eviction. Glyphs are rasterised white and
// tinted when drawn, so a colour or alpha change costs nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backends/sdl2/sdl_handles.h"
#include "engine/math_types.h"

namespace engine {

class TextRenderer {
  public:
    static constexpr std::size_t kDefaultBudget = std::size_t{64} << 20;
    // Pixel sizes are clamped to this.
    static constexpr int kLargestPixelSize = 512;
    // Colour of the runs drawn in the label's own colour (no channel of a parsed colour is negative).
    static constexpr Color kLabelColor{-1.0f, -1.0f, -1.0f, -1.0f};

    struct Piece {
        // None for a piece of blanks.
        SDL_Texture* texture = nullptr;
        // Offset from the line's left edge and size, in pixels.
        float x = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        // kLabelColor or the run's colour.
        Color color = kLabelColor;
    };
    struct Line {
        float width = 0.0f;
        std::vector<Piece> pieces;
    };
    struct Label {
        float lineHeight = 0.0f;
        std::vector<Line> lines;
    };

    // fontPath: empty when there is no font (labels are then not drawn). The renderer must
    // outlive this object.
    TextRenderer(SDL_Renderer* renderer, std::string fontPath, std::size_t byteBudget = kDefaultBudget);

    const std::string& GetFontPath() const { return m_FontPath; }
    // Whether the font opens (the first call opens it at a small size); the reason is logged once.
    bool FontOpens();

    // The label for a text at a pixel size, wrapped at wrapPixels (0: only at line breaks);
    // rich: parse colour tags. None without a font or for a size below 1.
    const Label* Get(std::string_view text, bool rich, int pixelSize, int wrapPixels);
    // Ends a frame: drops labels beyond the budget, least recently used first.
    void EndFrame();

    std::size_t GetCount() const { return m_Labels.size(); }

  private:
    struct KeyView {
        std::string_view text;
        int size = 0;
        int wrap = 0;
        bool rich = false;
    };
    struct Key {
        std::string text;
        int size = 0;
        int wrap = 0;
        bool rich = false;
        operator KeyView() const { return {text, size, wrap, rich}; }
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& key) const;
        std::size_t operator()(const Key& key) const { return (*this)(KeyView(key)); }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(const KeyView& a, const KeyView& b) const {
            return a.size == b.size && a.wrap == b.wrap && a.rich == b.rich && a.text == b.text;
        }
    };
    struct Entry {
        Label label;
        std::vector<SdlTexturePtr> textures;
        std::size_t cost = 0;
        std::uint64_t lastUsed = 0;
    };

    TTF_Font* FontOfSize(int pixelSize);
    Entry Build(const KeyView& key, TTF_Font* font);

    SDL_Renderer* m_Renderer = nullptr;
    std::string m_FontPath;
    bool m_FontBroken = false;
    std::size_t m_Budget = kDefaultBudget;
    std::size_t m_Bytes = 0;
    std::uint64_t m_Frame = 1;
    std::map<int, TtfFontPtr> m_Fonts;
    std::unordered_map<Key, Entry, KeyHash, KeyEqual> m_Labels;
};

}  // namespace engine
