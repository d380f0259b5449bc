// Draws a node tree: canvases by sorting order, within one sorting order in hierarchy order
// (parents before children, siblings in order); images, labels, particles and trails of
// active nodes with enabled components.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backends/sdl2/affine2d.h"
#include "backends/sdl2/geometry_batch.h"
#include "backends/sdl2/text_renderer.h"
#include "backends/sdl2/texture_cache.h"
#include "backends/sdl2/viewport.h"
#include "engine/node.h"

namespace engine {

class Image;
class ParticleSystem;
class Text;
class TrailRenderer;

// Images and labels are drawn only below a Canvas (as UI graphics are); particle systems use
// their own sorting order, trails that of their canvas. A CanvasGroup's alpha multiplies
// everything below it; subtrees at alpha 0 or a zero scale are skipped.
class SceneRenderer {
  public:
    // The renderer must outlive this object; fontPath as for TextRenderer.
    SceneRenderer(SDL_Renderer* renderer, std::string fontPath);

    // Draws the subtree of root into the viewport's rectangle; the space root lives in (its
    // parent's, or the world for a parentless root) is the viewport's canvas.
    void Draw(const Node& root, const Viewport& viewport);

    TextRenderer& GetTextRenderer() { return m_Text; }
    TextureCache& GetTextureCache() { return m_Textures; }

  private:
    enum class Kind : std::uint8_t { Image, Text, Particles, Trail };
    struct Item {
        int order = 0;
        std::uint32_t sequence = 0;
        Kind kind = Kind::Image;
        float alpha = 1.0f;
        const Component* component = nullptr;
        // The node's local space to output pixels.
        Affine2D transform{};
    };

    void Collect(const Node& node, const Affine2D& parent, float alpha, bool underCanvas, int order);
    void Add(Kind kind, int order, float alpha, const Component& component, const Affine2D& transform);
    void DrawImage(const Image& image, const Affine2D& transform, float alpha);
    void DrawText(const Text& text, const Affine2D& transform, float alpha);
    void DrawParticles(const ParticleSystem& system, const Affine2D& transform, float alpha);
    void DrawTrail(const TrailRenderer& trail, float alpha);

    SDL_Renderer* m_Renderer = nullptr;
    TextureCache m_Textures;
    TextRenderer m_Text;
    GeometryBatch m_Batch;
    Viewport m_Viewport;
    std::vector<Item> m_Items;
    std::vector<SDL_Vertex> m_Strip;
};

}  // namespace engine
