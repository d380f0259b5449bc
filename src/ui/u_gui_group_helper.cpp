#include "ui/u_gui_group_helper.h"

#include "engine/components/graphic_raycaster.h"
#include "engine/node.h"

namespace zorvek {

void UGuiGroupHelper::OnCreate() {
    m_CachedCanvas = &GetNode().GetOrAddComponent<engine::Canvas>();
    GetNode().GetOrAddComponent<engine::GraphicRaycaster>();
    // Laid out at once as well: forms fill the group's node, and a run that never steps the
    // group's components must not leave them in a default-sized rectangle.
    FillParent();
}

void UGuiGroupHelper::SetDepth(int depth) {
    m_Depth = depth;
    if (m_CachedCanvas == nullptr) OnCreate();
    m_CachedCanvas->SetOverrideSorting(true);
    m_CachedCanvas->SetSortingOrder(depth * DepthFactor);
}

void UGuiGroupHelper::Update(float /*dt*/) {
    if (!m_Started) Start();
}

void UGuiGroupHelper::Start() {
    m_Started = true;
    SetDepth(m_Depth);
    FillParent();
}

void UGuiGroupHelper::FillParent() {
    engine::Node& node = GetNode();
    node.SetAnchorMin({0.0f, 0.0f});
    node.SetAnchorMax({1.0f, 1.0f});
    node.SetAnchoredPosition({0.0f, 0.0f});
    node.SetSizeDelta({0.0f, 0.0f});
    const engine::Vector3 world = node.GetWorldPosition();
    node.SetWorldPosition({world.x, world.y, 0.0f});
}

}  // namespace zorvek
