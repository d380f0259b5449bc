// Sprite: a rectangle of a texture with a pivot and a pixels-per-unit density.
#pragma once

#include <memory>

#include "engine/image_texture.h"
#include "engine/math_types.h"

namespace engine {

class Sprite {
  public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // rect is in texture pixels, origin at the top-left corner, y down (as the pixel rows).
    // pivot is relative to the rect, 0..1, y up.
    Sprite(std::shared_ptr<const ImageTexture> texture, Rect rect, Vector2 pivot,
           float pixelsPerUnit = kDefaultPixelsPerUnit);
    // A sprite over the whole texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const ImageTexture> texture,
                                               Vector2 pivot = {0.5f, 0.5f});

    const std::shared_ptr<const ImageTexture>& GetTexture() const { return m_Texture; }
    Rect GetRect() const { return m_Rect; }
    Vector2 GetPivot() const { return m_Pivot; }
    float GetPixelsPerUnit() const { return m_PixelsPerUnit; }
    // Layout size when drawn at native size: the rect scaled by 100 / pixels per unit.
    Vector2 GetNativeSize() const;

  private:
    std::shared_ptr<const ImageTexture> m_Texture;
    Rect m_Rect{};
    Vector2 m_Pivot{0.5f, 0.5f};
    float m_PixelsPerUnit = kDefaultPixelsPerUnit;
};

}  // namespace engine
