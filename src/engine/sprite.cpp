#include "engine/sprite.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<const ImageTexture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : m_Texture(std::move(texture)),
      m_Rect(rect),
      m_Pivot(pivot),
      m_PixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const ImageTexture> texture, Vector2 pivot) {
    const Rect whole{0.0f, 0.0f, texture ? static_cast<float>(texture->GetWidth()) : 0.0f,
                     texture ? static_cast<float>(texture->GetHeight()) : 0.0f};
    return std::make_shared<Sprite>(std::move(texture), whole, pivot);
}

Vector2 Sprite::GetNativeSize() const {
    const float factor = kDefaultPixelsPerUnit / m_PixelsPerUnit;
    return {m_Rect.width * factor, m_Rect.height * factor};
}

}  // namespace engine
