// Image: draws a sprite in the node's rectangle, optionally filled horizontally or aspect-kept.
#pragma once

#include <memory>

#include "engine/components/graphic.h"
#include "engine/sprite.h"

namespace engine {

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal };

    // What a renderer draws: a part of the local rectangle and the matching texture pixels.
    struct Geometry {
        Rect local{};
        // Texture pixels, origin top-left (as Sprite::GetRect).
        Rect source{};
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
    float GetAlphaHitTestMinimumThreshold() const { return m_AlphaHitThreshold; }
    // Pointer hits only where the sprite's alpha is at least this (0 = everywhere in the rectangle).
    void SetAlphaHitTestMinimumThreshold(float threshold) { m_AlphaHitThreshold = threshold; }

    // Sizes the rectangle to the sprite's native size (anchors collapse onto anchorMin).
    void SetNativeSize();
    Geometry ComputeGeometry() const;
    bool IsRaycastLocationValid(Vector2 localPoint) const override;

  private:
    std::shared_ptr<Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    float m_FillAmount = 1.0f;
    bool m_PreserveAspect = false;
    float m_AlphaHitThreshold = 0.0f;
};

}  // namespace engine
