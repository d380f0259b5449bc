/*
 * Draws a node tree in two stages. Collect walks it depth first, carrying transform, opacity and
 * sorting order downwards, and records an item for each component to be drawn; Draw then sorts the
 * items and hands them to the method for their kind. Those methods turn components into quads or
 * strips in output pixels and feed one shared batch, so neighbouring items with the same texture
 * can go out together. Items point straight at the components, so the tree must stay unchanged
 * until Draw returns.
 */
#include "backends/sdl2/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl2/text_layout.h"
#include "engine/components/canvas.h"
#include "engine/components/canvas_group.h"
#include "engine/components/image.h"
#include "engine/components/particle_system.h"
#include "engine/components/text.h"
#include "engine/components/trail_renderer.h"

namespace engine {

namespace {

using Corner = GeometryBatch::Corner;

// Texture coordinates of a rectangle of texture pixels (origin top-left).
struct UvRect {
    // The defaults cover the whole texture, which is what the pieces of a label use.
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
};

UvRect UvOf(const Rect& source, const ImageTexture& texture) {
    const float width = static_cast<float>(texture.GetWidth());
    const float height = static_cast<float>(texture.GetHeight());
    // For a texture 256 pixels wide, a source at x 32 with width 64 runs from 0.125 to 0.375.
    return {source.x / width, source.y / height, (source.x + source.width) / width,
            (source.y + source.height) / height};
}

// The corners of a local rectangle (y up) in output pixels, bottom-left first, going clockwise
// on the screen, with the matching texture coordinates.
void RectCorners(const Affine2D& transform, const Rect& local, const UvRect& uv, Corner (&corners)[4]) {
    const float left = local.x;
    const float right = local.x + local.width;
    // Locally the smaller y is the lower edge, while texture rows count down from the top. Pairing
    // bottom with bottom here is what keeps pictures upright.
    const float bottom = local.y;
    const float top = local.y + local.height;
    corners[0] = {transform.Apply({left, bottom}), {uv.left, uv.bottom}};
    corners[1] = {transform.Apply({left, top}), {uv.left, uv.top}};
    corners[2] = {transform.Apply({right, top}), {uv.right, uv.top}};
    corners[3] = {transform.Apply({right, bottom}), {uv.right, uv.bottom}};
}

// Labels that are not turned or scaled land on whole pixels, so glyphs stay sharp.
void SnapToPixels(const Affine2D& transform, float scale, Corner (&corners)[4]) {
    // With no shear or rotation and both factors equal to the canvas scale, one texture pixel
    // covers one output pixel. The absolute values let mirrored axes through, which is needed
    // because y runs up locally and down on the output.
    if (transform.b != 0.0f || transform.c != 0.0f || std::fabs(transform.a) != scale ||
        std::fabs(transform.d) != scale) {
        return;
    }
    // One offset, taken from the top-left corner, moves the four corners together, so the size is
    // kept. A corner at (10.3, 20.6) shifts the piece by (-0.3, 0.4).
    const float dx = std::round(corners[1].position.x) - corners[1].position.x;
    const float dy = std::round(corners[1].position.y) - corners[1].position.y;
    for (Corner& corner : corners) corner.position = corner.position + Vector2{dx, dy};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::string fontPath)
    : m_Renderer(renderer), m_Textures(renderer), m_Text(renderer, std::move(fontPath)), m_Batch(renderer) {
    m_Items.reserve(1024);
    m_Strip.reserve(256);
}

void SceneRenderer::Draw(const Node& root, const Viewport& viewport) {
    // Kept for DrawText and DrawTrail, which need the canvas scale or transform besides the item's
    // own data.
    m_Viewport = viewport;
    m_Items.clear();
    // Starting from the canvas transform means the collected transforms lead from node space
    // directly to output pixels.
    Collect(root, viewport.CanvasToOutput(), 1.0f, false, 0);
    // std::sort does not keep equal elements in place, so the sequence number breaks ties: within
    // one order, what was collected later is drawn on top.
    std::sort(m_Items.begin(), m_Items.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    const Viewport::PixelRect area = viewport.OutputRect();
    const SDL_Rect clip{area.x, area.y, area.width, area.height};
    SDL_RenderSetClipRect(m_Renderer, &clip);
    for (const Item& item : m_Items) {
        switch (item.kind) {
            case Kind::Image:
                // The cast needs no check, since Collect sets the kind from the component's
                // dynamic type.
                DrawImage(static_cast<const Image&>(*item.component), item.transform, item.alpha);
                break;
            case Kind::Text:
                DrawText(static_cast<const Text&>(*item.component), item.transform, item.alpha);
                break;
            case Kind::Particles:
                DrawParticles(static_cast<const ParticleSystem&>(*item.component), item.transform,
                              item.alpha);
                break;
            case Kind::Trail:
                DrawTrail(static_cast<const TrailRenderer&>(*item.component), item.alpha);
                break;
        }
    }
    // The remaining geometry must go out before the clip is lifted, or it could be drawn outside
    // the canvas area. It also still refers to textures of the two caches, so it precedes their
    // end-of-frame calls.
    m_Batch.Flush();
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    m_Textures.EndFrame();
    m_Text.EndFrame();
}

void SceneRenderer::Add(Kind kind, int order, float alpha, const Component& component,
                        const Affine2D& transform) {
    m_Items.push_back(
        {order, static_cast<std::uint32_t>(m_Items.size()), kind, alpha, &component, transform});
}

// Alpha, canvas flag and order are passed by value: changes made here reach the children but not
// the siblings.
void SceneRenderer::Collect(const Node& node, const Affine2D& parent, float alpha, bool underCanvas,
                            int order) {
    if (!node.IsActiveSelf()) return;
    const Vector3 scale = node.GetLocalScale();
    // A node flattened to zero width or height hides its whole subtree, as an inactive one does.
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    const Vector3 position = node.GetLocalPosition();
    // The local transform applies first and the parent's after it, so children inherit position,
    // rotation and scale.
    const Affine2D transform =
        parent *
        Affine2D::NodeLocal({position.x, position.y}, node.GetLocalRotation().ZDegrees(), {scale.x, scale.y});
    const auto& components = node.GetComponents();
    // Canvases and groups are read in a pass of their own, so they affect the images and texts of
    // the same node wherever they stand in the component list.
    for (const auto& component : components) {
        if (!component->IsEnabled()) continue;
        if (const auto* canvas = dynamic_cast<const Canvas*>(component.get())) {
            // The nearest canvas with override sorting places what is below it, else the outermost.
            if (canvas->GetOverrideSorting() || !underCanvas) order = canvas->GetSortingOrder();
            underCanvas = true;
        } else if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
            // Opacities multiply on the way down: a group of 0.5 inside another of 0.5 gives 0.25.
            alpha *= group->GetAlpha();
        }
    }
    // Children can not regain opacity lost here, so the subtree is skipped.
    if (alpha <= 0.0f) return;
    for (const auto& component : components) {
        if (!component->IsEnabled()) continue;
        const Component& c = *component;
        if (dynamic_cast<const Image*>(&c) != nullptr) {
            // Images and texts outside a canvas are not drawn; particles and trails do not have
            // this condition.
            if (underCanvas) Add(Kind::Image, order, alpha, c, transform);
        } else if (dynamic_cast<const Text*>(&c) != nullptr) {
            if (underCanvas) Add(Kind::Text, order, alpha, c, transform);
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&c)) {
            if (!particles->GetParticles().empty())
                Add(Kind::Particles, particles->GetSortingOrder(), alpha, c, transform);
        } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(&c)) {
            // A trail needs two points to have a segment; DrawTrail relies on this when it looks
            // at neighbouring points.
            if (trail->GetPoints().size() >= 2) Add(Kind::Trail, order, alpha, c, transform);
        }
    }
    const std::size_t count = node.GetChildCount();
    // Children come after their parent's components, so with equal order they cover the parent,
    // and later siblings cover earlier ones.
    for (std::size_t i = 0; i < count; ++i) Collect(*node.GetChild(i), transform, alpha, underCanvas, order);
}

void SceneRenderer::DrawImage(const Image& image, const Affine2D& transform, float alpha) {
    const Color color = image.GetColor();
    if (color.a * alpha <= 0.0f) return;
    // Stays null for an image without a sprite texture, which then draws as a plain coloured
    // rectangle.
    SDL_Texture* texture = nullptr;
    const Sprite* sprite = image.GetSprite().get();
    const ImageTexture* pixels = sprite != nullptr ? sprite->GetTexture().get() : nullptr;
    if (pixels != nullptr) {
        texture = m_Textures.Get(sprite->GetTexture());
        // A texture the renderer refused draws nothing rather than a plain box.
        if (texture == nullptr) return;
    }
    const SDL_Color tint = GeometryBatch::ToSdlColor(color, alpha);
    // The nine parts share the texture, so they join one batch.
    const auto addPart = [&](const Image::Geometry& part) {
        // A part without area would only add vertices that cover no pixels.
        if (part.local.width == 0.0f || part.local.height == 0.0f) return;
        Corner corners[4];
        RectCorners(transform, part.local, pixels != nullptr ? UvOf(part.source, *pixels) : UvRect{},
                    corners);
        m_Batch.AddQuad(texture, corners, tint);
    };
    if (image.GetType() == Image::Type::Sliced) {
        const Image::SlicedGeometry sliced = image.ComputeSlicedGeometry();
        for (std::size_t i = 0; i < sliced.count; ++i) addPart(sliced.parts[i]);
    } else {
        addPart(image.ComputeGeometry());
    }
}

void SceneRenderer::DrawText(const Text& text, const Affine2D& transform, float alpha) {
    const Color labelColor = text.GetColor();
    if (text.GetText().empty() || labelColor.a * alpha <= 0.0f) return;
    const float scale = m_Viewport.Scale();
    const Rect rect = text.GetNode().GetRect();
    // Text is laid out at output resolution rather than stretched: size 24 at scale 1.5 is
    // requested as 36 pixels. The wrap width is converted likewise, with 0 standing for a
    // rectangle without width.
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.GetFontSize()) * scale));
    const int wrap = rect.width > 0.0f ? static_cast<int>(std::lround(rect.width * scale)) : 0;
    const TextRenderer::Label* label = m_Text.Get(text.GetText(), text.GetRichText(), pixelSize, wrap);
    if (label == nullptr) return;
    const Vector2 box{rect.width * scale, rect.height * scale};
    const std::size_t lineCount = label->lines.size();
    for (std::size_t index = 0; index < lineCount; ++index) {
        const TextRenderer::Line& line = label->lines[index];
        const Vector2 origin =
            TextLayout::LineOrigin(text.GetAlignment(), box, line.width, index, lineCount, label->lineHeight);
        for (const TextRenderer::Piece& piece : line.pieces) {
            if (piece.texture == nullptr) continue;
            const float left = rect.x + (origin.x + piece.x) / scale;
            // Layout measures down from the top of the box in pixels, the node up from its bottom
            // in canvas units. At scale 2, an origin 20 pixels down in a rectangle from 0 to 50
            // puts the top at 40.
            const float top = rect.y + rect.height - origin.y / scale;
            const Rect local{left, top - piece.height / scale, piece.width / scale, piece.height / scale};
            Corner corners[4];
            RectCorners(transform, local, UvRect{}, corners);
            SnapToPixels(transform, scale, corners);
            Color color = labelColor;
            // Pieces marked with the label colour follow the component. Others keep their own
            // colour but still fade with the label: 0.5 under a label alpha of 0.8 gives 0.4.
            if (piece.color != TextRenderer::kLabelColor) {
                color = piece.color;
                color.a *= labelColor.a;
            }
            m_Batch.AddQuad(piece.texture, corners, GeometryBatch::ToSdlColor(color, alpha));
        }
    }
}

void SceneRenderer::DrawParticles(const ParticleSystem& system, const Affine2D& transform, float alpha) {
    SDL_Texture* texture = nullptr;
    UvRect uv;
    const Sprite* sprite = system.GetSprite().get();
    if (sprite != nullptr && sprite->GetTexture()) {
        texture = m_Textures.Get(sprite->GetTexture());
        // As with images, a sprite whose texture is unavailable draws nothing instead of coloured
        // squares.
        if (texture == nullptr) return;
        uv = UvOf(sprite->GetRect(), *sprite->GetTexture());
    }
    for (const ParticleSystem::Particle& particle : system.GetParticles()) {
        if (particle.color.a * alpha <= 0.0f || particle.size <= 0.0f) continue;
        // The particle's position is the centre of its square, in the node's local space, so the
        // node's transform moves and scales live particles too.
        const float half = particle.size * 0.5f;
        Corner corners[4];
        RectCorners(transform,
                    {particle.position.x - half, particle.position.y - half, particle.size, particle.size},
                    uv, corners);
        m_Batch.AddQuad(texture, corners, GeometryBatch::ToSdlColor(particle.color, alpha));
    }
}

void SceneRenderer::DrawTrail(const TrailRenderer& trail, float alpha) {
    const auto& points = trail.GetPoints();
    // Points are in canvas space and bypass the node's transform, so the trail already laid down
    // stays put when the node moves on.
    const Affine2D toOutput = m_Viewport.CanvasToOutput();
    const float halfWidth = trail.GetWidth() * trail.GetWidthMultiplier() * m_Viewport.Scale() * 0.5f;
    // The lower bound keeps the fade below from dividing by zero.
    const float lifetime = std::max(trail.GetTime(), 1e-4f);
    const Color color = trail.GetColor();
    if (halfWidth <= 0.0f || color.a * alpha <= 0.0f) return;
    m_Strip.clear();
    // Gives the strip a direction even if the first points coincide.
    Vector2 normal{0.0f, 1.0f};
    const std::size_t count = points.size();
    const auto outputAt = [&](std::size_t i) {
        const Vector3& point = points[i].position;
        return toOutput.Apply({point.x, point.y});
    };
    for (std::size_t i = 0; i < count; ++i) {
        // The direction at a point runs from its previous to its next neighbour, which smooths
        // bends; at the two ends the point itself replaces the missing neighbour.
        const Vector2 along = outputAt(std::min(i + 1, count - 1)) - outputAt(i == 0 ? 0 : i - 1);
        const float length = std::sqrt(along.x * along.x + along.y * along.y);
        // Points on top of each other keep the direction the strip had.
        if (length > 1e-4f) normal = {-along.y / length, along.x / length};
        const Vector2 at = outputAt(i);
        // Newest point fully opaque, fading to nothing at the end of a point's life.
        const float fade = std::clamp(1.0f - points[i].age / lifetime, 0.0f, 1.0f);
        const SDL_Color vertexColor = GeometryBatch::ToSdlColor(color, alpha * fade);
        // The sides must alternate in the same order at each point, since AddStrip joins
        // consecutive pairs into quads.
        for (const float side : {1.0f, -1.0f}) {
            const Vector2 corner = at + normal * (halfWidth * side);
            m_Strip.push_back({{corner.x, corner.y}, vertexColor, {0.0f, 0.0f}});
        }
    }
    m_Batch.AddStrip(m_Strip.data(), static_cast<int>(m_Strip.size()));
}

}  // namespace engine
