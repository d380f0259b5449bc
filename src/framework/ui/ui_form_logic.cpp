#include "framework/ui/ui_form_logic.h"

namespace framework {

void UIFormLogic::SetVisible(bool visible) {
    if (!m_Available || m_Visible == visible) return;
    m_Visible = visible;
    InternalSetVisible(visible);
}

void UIFormLogic::OnInit(const std::any& /*userData*/) {}

void UIFormLogic::OnRecycle() {}

void UIFormLogic::OnOpen(const std::any& /*userData*/) {
    // Forced, so a pooled instance that was left hidden shows again.
    m_Visible = true;
    InternalSetVisible(true);
}

void UIFormLogic::OnClose(bool /*isShutdown*/, const std::any& /*userData*/) {
    SetVisible(false);
}

void UIFormLogic::OnPause() {
    SetVisible(false);
}

void UIFormLogic::OnResume() {
    SetVisible(true);
}

void UIFormLogic::OnCover() {}

void UIFormLogic::OnReveal() {}

void UIFormLogic::OnRefocus(const std::any& /*userData*/) {}

void UIFormLogic::OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

void UIFormLogic::OnDepthChanged(int /*uiGroupDepth*/, int /*depthInUIGroup*/) {}

void UIFormLogic::InternalSetVisible(bool visible) {
    GetNode().SetActive(visible);
}

}  // namespace framework
