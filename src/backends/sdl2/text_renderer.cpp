/*
 * Get looks a label up by text, size, wrap width and rich flag, and on a miss has Build lay it out
 * and rasterise each piece into a texture. Entries own their textures and carry a byte cost and
 * the frame of last use. EndFrame evicts by these, so it belongs after the frame's drawing.
 */
#include "backends/sdl2/text_renderer.h"

#include <algorithm>

#include "backends/sdl2/lru_eviction.h"
#include "backends/sdl2/text_layout.h"
#include "engine/components/rich_text.h"
#include "engine/log.h"

namespace engine {

namespace {

// Bookkeeping of a label beyond its pixels, so that many tiny labels also count.
constexpr std::size_t kLabelOverhead = 256;

bool IsBlankText(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

// A stored Key is hashed through its KeyView, so both forms hash alike and a lookup needs no
// string copy.
std::size_t TextRenderer::KeyHash::operator()(const KeyView& key) const {
    std::size_t hash = std::hash<std::string_view>{}(key.text);
    for (const std::size_t part : {static_cast<std::size_t>(key.size), static_cast<std::size_t>(key.wrap),
                                   static_cast<std::size_t>(key.rich)}) {
        // Mixing in the running hash makes order count: size 20 with wrap 30 differs from size 30
        // with wrap 20.
        hash ^= part + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    }
    return hash;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string fontPath, std::size_t byteBudget)
    : m_Renderer(renderer), m_FontPath(std::move(fontPath)), m_Budget(byteBudget) {
    m_Labels.reserve(512);
}

bool TextRenderer::FontOpens() {
    return FontOfSize(16) != nullptr;
}

// One failed open blocks every size from then on, including sizes already open, so the error is
// logged once.
TTF_Font* TextRenderer::FontOfSize(int pixelSize) {
    if (m_FontPath.empty() || m_FontBroken) return nullptr;
    const auto found = m_Fonts.find(pixelSize);
    if (found != m_Fonts.end()) return found->second.get();
    TtfFontPtr font(TTF_OpenFontIndex(m_FontPath.c_str(), pixelSize, 0));
    if (font == nullptr) {
        Log::Error("Can not open the font '{0}': {1}", m_FontPath, TTF_GetError());
        m_FontBroken = true;
        return nullptr;
    }
    TTF_Font* result = font.get();
    m_Fonts.emplace(pixelSize, std::move(font));
    return result;
}

// The pointer stays valid while other labels are added, since the map's elements do not move, but
// only until EndFrame evicts the entry.
const TextRenderer::Label* TextRenderer::Get(std::string_view text, bool rich, int pixelSize,
                                             int wrapPixels) {
    if (pixelSize < 1) return nullptr;
    // Clamped before the lookup, so sizes 600 and 512 share one entry and a negative wrap equals
    // 0.
    const KeyView key{text, std::min(pixelSize, kLargestPixelSize), std::max(wrapPixels, 0), rich};
    auto found = m_Labels.find(key);
    if (found == m_Labels.end()) {
        TTF_Font* font = FontOfSize(key.size);
        if (font == nullptr) return nullptr;
        Entry entry = Build(key, font);
        m_Bytes += entry.cost;
        found =
            m_Labels.emplace(Key{std::string(text), key.size, key.wrap, key.rich}, std::move(entry)).first;
    }
    found->second.lastUsed = m_Frame;
    return &found->second.label;
}

TextRenderer::Entry TextRenderer::Build(const KeyView& key, TTF_Font* font) {
    Entry entry;
    entry.cost = kLabelOverhead;
    entry.label.lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    const std::vector<TextRun> runs = key.rich
                                          ? RichText::Parse(key.text, kLabelColor)
                                          : std::vector<TextRun>{TextRun{std::string(key.text), kLabelColor}};
    // SDL_ttf needs a terminated string, which a view does not promise; one buffer is reused for
    // all measurements.
    std::string buffer;
    const TextLayout::Measure measure = [font, &buffer](std::string_view text) {
        buffer.assign(text);
        int width = 0;
        int height = 0;
        return TTF_SizeUTF8(font, buffer.c_str(), &width, &height) == 0 ? static_cast<float>(width) : 0.0f;
    };
    for (const TextLayout::Line& line : TextLayout::Break(runs, measure, static_cast<float>(key.wrap))) {
        Line& out = entry.label.lines.emplace_back();
        out.width = line.width;
        float x = 0.0f;
        for (const TextLayout::Piece& piece : line.pieces) {
            Piece& drawn = out.pieces.emplace_back();
            drawn.x = x;
            drawn.width = piece.width;
            drawn.height = entry.label.lineHeight;
            drawn.color = runs[piece.run].color;
            // Advances by the measured width, not the surface's set below, so pieces match the
            // line width: widths 40, 8 and 30 start at 0, 40 and 48.
            x += piece.width;
            // Blanks keep their place in the line but get no texture; a piece that fails to
            // rasterise ends up the same way.
            if (IsBlankText(piece.text)) continue;
            const SdlSurfacePtr surface(
                TTF_RenderUTF8_Blended(font, piece.text.c_str(), SDL_Color{255, 255, 255, 255}));
            if (surface == nullptr) continue;
            SdlTexturePtr texture(SDL_CreateTextureFromSurface(m_Renderer, surface.get()));
            if (texture == nullptr) continue;
            SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
            // A plain pointer; the owning one goes into entry.textures, and moving the entry
            // leaves the texture's address unchanged.
            drawn.texture = texture.get();
            drawn.width = static_cast<float>(surface->w);
            drawn.height = static_cast<float>(surface->h);
            // Four bytes a pixel: a 100 by 20 piece adds 8000 to the label's fixed 256.
            entry.cost += static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
            entry.textures.push_back(std::move(texture));
        }
    }
    return entry;
}

void TextRenderer::EndFrame() {
    EvictLeastRecentlyUsed(m_Labels, m_Frame, m_Bytes, m_Budget);
    // Counted up after eviction, so labels fetched in this frame still carry the current number
    // while eviction runs.
    ++m_Frame;
}

}  // namespace engine
