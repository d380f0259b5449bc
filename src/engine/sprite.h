// Sprite: a rectangle of a texture with a pivot, a pixels-per-unit density and nine-slice borders.
#pragma once

#include <memory>

#include "engine/image_texture.h"
#include "engine/math_types.h"

namespace engine {

class Sprite {
  public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // Nine-slice borders in texture pixels, measured inwards from each edge of the rect.
    struct Border {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        friend bool operator==(Border a, Border b) = default;
        bool IsZero() const { return left == 0.0f && top == 0.0f && right == 0.0f && bottom == 0.0f; }
        // Every side at least 0; a pair of opposite sides longer than the extent between them is
        // shrunk in proportion to fill it exactly.
        Border FittedTo(float width, float height) const;
    };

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
    Border GetBorder() const { return m_Border; }
    // Kept fitted to the rect (see Border::FittedTo).
    void SetBorder(Border border);
    // Layout units one texture pixel covers at native size: 100 / pixels per unit.
    float GetUnitsPerPixel() const { return kDefaultPixelsPerUnit / m_PixelsPerUnit; }
    // Layout size when drawn at native size: the rect scaled by GetUnitsPerPixel().
    Vector2 GetNativeSize() const;

  private:
    std::shared_ptr<const ImageTexture> m_Texture;
    Rect m_Rect{};
    Vector2 m_Pivot{0.5f, 0.5f};
    float m_PixelsPerUnit = kDefaultPixelsPerUnit;
    Border m_Border{};
};

}  // namespace engine
