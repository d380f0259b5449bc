/*
 * Ties the turning of the image to the life of the form: it is looked up once at init, restarted
 * at each opening, advanced by frame time and stopped before the base class closes.
 */
#include "server/net_loading_layer.h"

namespace zorvek {

void NetLoadingLayer::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    mLoadingImage = NamedComponent<engine::Image>("mLoadingImage");
}

void NetLoadingLayer::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (mLoadingImage != nullptr) {
        mTurn.Start(mLoadingImage->GetNode());
    }
}

void NetLoadingLayer::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    mTurn.Update(elapseSeconds);
}

void NetLoadingLayer::OnClose(bool isShutdown, const std::any& userData) {
    mTurn.Stop();
    UGuiForm::OnClose(isShutdown, userData);
}

}  // namespace zorvek
