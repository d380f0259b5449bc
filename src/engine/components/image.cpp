/*
 * Works out which part of the node's rectangle shows which texture pixels, and uses the same
 * geometry to test pointer hits against the sprite's alpha. Simple and Filled images have one
 * part, Sliced ones up to nine. Everything is computed afresh from the node and sprite on each
 * call. Local y runs up while texture rows run down, so the vertical direction is flipped wherever
 * the two meet.
 */
#include "engine/components/image.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

namespace {

// Keeps the multiplier above zero, since ComputeSlicedGeometry divides by it.
constexpr float kMinimumPixelsPerUnitMultiplier = 0.01f;

}  // namespace

void Image::SetFillAmount(float amount) {
    m_FillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
    m_PixelsPerUnitMultiplier = std::max(multiplier, kMinimumPixelsPerUnitMultiplier);
}

void Image::SetNativeSize() {
    if (!m_Sprite) return;
    Node& node = GetNode();
    // The anchors are joined first so that the size delta alone sets the rectangle's size.
    node.SetAnchorMax(node.GetAnchorMin());
    node.SetSizeDelta(m_Sprite->GetNativeSize());
}

Image::Geometry Image::ComputeGeometry() const {
    const Node& node = GetNode();
    const Rect rect = node.GetRect();
    const Vector2 pivot = node.GetPivot();
    Geometry geometry{rect, m_Sprite ? m_Sprite->GetRect() : Rect{}};
    if (m_PreserveAspect && m_Sprite && geometry.source.width > 0.0f && geometry.source.height > 0.0f &&
        rect.height > 0.0f) {
        const float spriteRatio = geometry.source.width / geometry.source.height;
        // A rectangle wider than the sprite limits the width, otherwise the height. A 200 x 100
        // sprite in a 300 x 100 rectangle is drawn 200 wide, and with pivot 0.5 the spare 100
        // moves it right by 50.
        if (rect.width / rect.height > spriteRatio) {
            const float width = rect.height * spriteRatio;
            geometry.local.x += (rect.width - width) * pivot.x;
            geometry.local.width = width;
        } else {
            const float height = rect.width / spriteRatio;
            geometry.local.y += (rect.height - height) * pivot.y;
            geometry.local.height = height;
        }
    }
    // This comes after the aspect fit and cuts both widths alike, so the sprite is cropped rather
    // than squeezed.
    if (m_Type == Type::Filled) {
        geometry.local.width *= m_FillAmount;
        geometry.source.width *= m_FillAmount;
    }
    return geometry;
}

Image::SlicedGeometry Image::ComputeSlicedGeometry() const {
    const Rect rect = GetNode().GetRect();
    const Rect source = m_Sprite ? m_Sprite->GetRect() : Rect{};
    const Sprite::Border pixels = m_Sprite ? m_Sprite->GetBorder() : Sprite::Border{};
    // Without a sprite the corners have no size, which leaves a single part covering the
    // rectangle.
    const float units = m_Sprite ? m_Sprite->GetUnitsPerPixel() / m_PixelsPerUnitMultiplier : 0.0f;
    const Sprite::Border corners =
        Sprite::Border{pixels.left * units, pixels.top * units, pixels.right * units, pixels.bottom * units}
            .FittedTo(rect.width, rect.height);
    // Cut lines: local x left to right and y bottom to top, with the texture columns and rows
    // (rows counted from the texture's top) that meet them.
    const float localX[4] = {rect.x, rect.x + corners.left, rect.x + rect.width - corners.right,
                             rect.x + rect.width};
    const float localY[4] = {rect.y, rect.y + corners.bottom, rect.y + rect.height - corners.top,
                             rect.y + rect.height};
    const float sourceX[4] = {source.x, source.x + pixels.left, source.x + source.width - pixels.right,
                              source.x + source.width};
    // The rows descend to match local y going up: a source at y 0, 100 high with borders of 10,
    // gives 100, 90, 10, 0. The bottom row then starts at texture row 90 and is 10 high.
    const float sourceY[4] = {source.y + source.height, source.y + source.height - pixels.bottom,
                              source.y + pixels.top, source.y};
    SlicedGeometry sliced;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect local{localX[column], localY[row], localX[column + 1] - localX[column],
                             localY[row + 1] - localY[row]};
            // Skipped parts leave no gaps: only the first count entries are filled.
            if (local.width <= 0.0f || local.height <= 0.0f) continue;
            sliced.parts[sliced.count++] = {
                local,
                {sourceX[column], sourceY[row + 1], sourceX[column + 1] - sourceX[column],
                 sourceY[row] - sourceY[row + 1]}};
        }
    }
    return sliced;
}

Image::Geometry Image::SlicedPartAt(Vector2 localPoint) const {
    const SlicedGeometry sliced = ComputeSlicedGeometry();
    for (std::size_t i = 0; i < sliced.count; ++i) {
        if (sliced.parts[i].local.Contains(localPoint)) return sliced.parts[i];
    }
    return {};
}

bool Image::IsRaycastLocationValid(Vector2 localPoint) const {
    // Without a threshold or a texture to sample, the whole rectangle takes hits.
    if (m_AlphaHitThreshold <= 0.0f || !m_Sprite || !m_Sprite->GetTexture()) return true;
    const Geometry geometry = m_Type == Type::Sliced ? SlicedPartAt(localPoint) : ComputeGeometry();
    // Points outside the drawn part miss, such as those in the unfilled end or the aspect margins.
    // The size checks also catch the empty part SlicedPartAt returns and protect the divisions
    // below.
    if (!geometry.local.Contains(localPoint) || geometry.local.width <= 0.0f ||
        geometry.local.height <= 0.0f) {
        return false;
    }
    const float u = (localPoint.x - geometry.local.x) / geometry.local.width;
    const float v = (localPoint.y - geometry.local.y) / geometry.local.height;
    const int x = static_cast<int>(geometry.source.x + u * geometry.source.width);
    // v is measured from the bottom: 0.25 up a source 100 high at y 0 reads texture row 75.
    const int y = static_cast<int>(geometry.source.y + (1.0f - v) * geometry.source.height);
    return static_cast<float>(m_Sprite->GetTexture()->GetPixel(x, y).a) / 255.0f >= m_AlphaHitThreshold;
}

}  // namespace engine
