#include "engine/components/image.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    m_FillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!m_Sprite) return;
    Node& node = GetNode();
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
    if (m_Type == Type::Filled) {
        geometry.local.width *= m_FillAmount;
        geometry.source.width *= m_FillAmount;
    }
    return geometry;
}

bool Image::IsRaycastLocationValid(Vector2 localPoint) const {
    if (m_AlphaHitThreshold <= 0.0f || !m_Sprite || !m_Sprite->GetTexture()) return true;
    const Geometry geometry = ComputeGeometry();
    if (!geometry.local.Contains(localPoint) || geometry.local.width <= 0.0f ||
        geometry.local.height <= 0.0f) {
        return false;
    }
    const float u = (localPoint.x - geometry.local.x) / geometry.local.width;
    const float v = (localPoint.y - geometry.local.y) / geometry.local.height;
    const int x = static_cast<int>(geometry.source.x + u * geometry.source.width);
    const int y = static_cast<int>(geometry.source.y + (1.0f - v) * geometry.source.height);
    return static_cast<float>(m_Sprite->GetTexture()->GetPixel(x, y).a) / 255.0f >= m_AlphaHitThreshold;
}

}  // namespace engine
