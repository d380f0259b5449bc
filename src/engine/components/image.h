// Image: draws a sprite in the node's rectangle: stretched (optionally aspect-kept), filled horizontally
// or nine-sliced.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "engine/components/graphic.h"
#include "engine/sprite.h"

namespace engine {

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal };

    // What a renderer draws: a part of the local rectangle and the matching texture pixels.
    struct Geometry {
        Rect local{};
        // Texture pixels, origin top-left (as Sprite::GetRect).
        Rect source{};
    };
    // A sliced image: up to nine parts, rows from the bottom, each row left to right; parts of
    // no area are left out.
    struct SlicedGeometry {
        std::array<Geometry, 9> parts{};
        std::size_t count = 0;
    };

    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
    Type GetType() const { return m_Type; }
    void SetType(Type type) { m_Type = type; }
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }
    float GetFillAmount() const { return m_FillAmount; }
    // Clamped to 0..1; only drawn when the type is Filled (horizontal fill grows from the left).
    void SetFillAmount(float amount);
    bool GetPreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool value) { m_PreserveAspect = value; }
    float GetPixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    // Divides the size of a sliced image's corners (2 draws them half as big); at least 0.01.
    void SetPixelsPerUnitMultiplier(float multiplier);
    float GetAlphaHitTestMinimumThreshold() const { return m_AlphaHitThreshold; }
    // Pointer hits only where the sprite's alpha is at least this (0 = everywhere in the rectangle).
    void SetAlphaHitTestMinimumThreshold(float threshold) { m_AlphaHitThreshold = threshold; }

    // Sizes the rectangle to the sprite's native size (anchors collapse onto anchorMin).
    void SetNativeSize();
    // The drawn part of a Simple or Filled image.
    Geometry ComputeGeometry() const;
    // The nine parts of a Sliced image over the whole rectangle. Corners keep the sprite's border
    // size in layout units (border pixels x Sprite::GetUnitsPerPixel() / pixels-per-unit
    // multiplier) and shrink in proportion when the rectangle is smaller than two of them;
    // edges stretch along the side, the centre both ways. Without borders it is one part.
    SlicedGeometry ComputeSlicedGeometry() const;
    bool IsRaycastLocationValid(Vector2 localPoint) const override;

  private:
    // The sliced part under a local point; an empty one when none is.
    Geometry SlicedPartAt(Vector2 localPoint) const;

    std::shared_ptr<Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    float m_FillAmount = 1.0f;
    float m_PixelsPerUnitMultiplier = 1.0f;
    bool m_PreserveAspect = false;
    float m_AlphaHitThreshold = 0.0f;
};

}  // namespace engine
