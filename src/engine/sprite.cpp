/*
 * Builds sprites and keeps their borders and density usable: borders are shrunk to fit the rect,
 * and a density that is not positive falls back to the default.
 */
#include "engine/sprite.h"

#include <algorithm>

namespace engine {

namespace {

void FitSides(float& first, float& second, float extent) {
    first = std::max(first, 0.0f);
    second = std::max(second, 0.0f);
    const float total = first + second;
    if (total > extent && total > 0.0f) {
        const float factor = std::max(extent, 0.0f) / total;
        first *= factor;
        second *= factor;
    }
}

}  // namespace

Sprite::Sprite(std::shared_ptr<const ImageTexture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : m_Texture(std::move(texture)),
      m_Rect(rect),
      m_Pivot(pivot),
      m_PixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const ImageTexture> texture, Vector2 pivot) {
    // Measured before the texture is moved away; a null texture gives an empty rect.
    const Rect whole{0.0f, 0.0f, texture ? static_cast<float>(texture->GetWidth()) : 0.0f,
                     texture ? static_cast<float>(texture->GetHeight()) : 0.0f};
    return std::make_shared<Sprite>(std::move(texture), whole, pivot);
}

Sprite::Border Sprite::Border::FittedTo(float width, float height) const {
    Border fitted = *this;
    FitSides(fitted.left, fitted.right, width);
    FitSides(fitted.bottom, fitted.top, height);
    return fitted;
}

void Sprite::SetBorder(Border border) {
    m_Border = border.FittedTo(m_Rect.width, m_Rect.height);
}

// At 50 pixels per unit the factor is 2, so a 64 by 32 rect measures 128 by 64.
Vector2 Sprite::GetNativeSize() const {
    const float factor = GetUnitsPerPixel();
    return {m_Rect.width * factor, m_Rect.height * factor};
}

}  // namespace engine
