// A waiting form with one turning image, for screens that wait on the server.
#pragma once

#include <any>

#include "engine/components/image.h"
#include "server/net_loading_turn.h"
#include "ui/u_gui_form.h"

namespace zorvek {

// The image (named reference "mLoadingImage") turns while the form is open. No command of the
// game opens it.
class NetLoadingLayer : public UGuiForm {
  public:
    engine::Image* mLoadingImage = nullptr;

  protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

  private:
    NetLoadingTurn mTurn;
};

}  // namespace zorvek
