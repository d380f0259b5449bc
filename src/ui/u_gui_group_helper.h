// The helper on every UI group's node: the group's own canvas in a sorting band of its own.
#pragma once

#include "engine/components/canvas.h"
#include "framework/ui/ui_group_helper_base.h"

namespace zorvek {

class UGuiGroupHelper : public framework::UIGroupHelperBase {
  public:
    // Sorting steps per group: a group at depth g sorts at g x 10000, its forms above that.
    static constexpr int DepthFactor = 10000;

    void OnCreate() override;
    void SetDepth(int depth) override;
    // The first call (the group's first frame) sets the sorting again and lays the node over its parent.
    void Update(float dt) override;

    int GetDepth() const { return m_Depth; }
    engine::Canvas* GetCanvas() const { return m_CachedCanvas; }

  private:
    void Start();
    // Anchors over the whole parent, no offsets, world z 0.
    void FillParent();

    int m_Depth = 0;
    engine::Canvas* m_CachedCanvas = nullptr;
    bool m_Started = false;
};

}  // namespace zorvek
