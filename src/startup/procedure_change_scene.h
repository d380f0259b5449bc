// The scene-change procedure: loads the scene that the procedure data "NextSceneId" names.
#pragma once

#include "framework/event/game_event_args.h"
#include "startup/procedure_base.h"

namespace zorvek {

// No transition of the start-up flow enters it, and it never leaves by itself.
class ProcedureChangeScene final : public ProcedureBase {
  public:
    static constexpr int MenuSceneId = 1;

    bool UseNativeDialog() const override { return false; }

    int BackgroundMusicId() const { return m_BackgroundMusicId; }
    int LoadedSceneCount() const { return m_LoadedSceneCount; }

  protected:
    void OnEnter(framework::ProcedureOwner& procedureOwner) override;
    void OnLeave(framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

  private:
    void SetEventHandlers(bool subscribe);
    void OnLoadSceneSuccess(const void* sender, const framework::GameEventArgs& e);
    void OnLoadSceneFailure(const void* sender, const framework::GameEventArgs& e);
    // Progress is not shown.
    void OnLoadSceneUpdate(const void* /*sender*/, const framework::GameEventArgs& /*e*/) {}
    void OnLoadSceneDependencyAsset(const void* sender, const framework::GameEventArgs& e);

    int m_BackgroundMusicId = 0;
    int m_LoadedSceneCount = 0;
};

}  // namespace zorvek
