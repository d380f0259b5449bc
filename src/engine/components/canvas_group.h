// CanvasGroup: alpha for a whole subtree and whether the subtree takes pointer input.
#pragma once

#include "engine/components/component.h"

namespace engine {

class CanvasGroup : public Component {
  public:
    float GetAlpha() const { return m_Alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }

    // Product of the alphas of the enabled groups on the node and above it.
    static float EffectiveAlpha(const Node& node);
    // False when an enabled group on the node or above it does not block raycasts.
    static bool AllowsRaycasts(const Node& node);

  private:
    float m_Alpha = 1.0f;
    bool m_BlocksRaycasts = true;
};

}  // namespace engine
