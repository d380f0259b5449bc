// The version-check procedure: initialises the asset system's resources, then on to preloading.
#pragma once

#include "framework/event/game_event_args.h"
#include "startup/procedure_base.h"

namespace zorvek {

// No version request is sent; the web-request handlers only hear requests made by this
// procedure.
class ProcedureCheckVersion final : public ProcedureBase {
  public:
    bool UseNativeDialog() const override { return true; }

  protected:
    void OnEnter(framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

  private:
    void SetEventHandlers(bool subscribe);
    void OnResourceInitComplete();
    void OnWebRequestSuccess(const void* sender, const framework::GameEventArgs& e);
    void OnWebRequestFailure(const void* sender, const framework::GameEventArgs& e);

    bool m_InitResourcesComplete = false;
};

}  // namespace zorvek
