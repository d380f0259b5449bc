// The survival mode of the shared template: a level counter and operations that do nothing.
#pragma once

#include "startup/game_base.h"

namespace zorvek {

class SurvivalGame final : public GameBase {
  public:
    zorvek::GameMode GameMode() const override { return GameMode::Survival; }
    void Initialize() override {}
    void Shutdown(bool /*isShutdown*/) override {}
    void Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) override {}
    void StartGame() {}
    void OnGameOver(const void* /*sender*/, const framework::GameEventArgs& /*e*/) override {}
    void ReStart() {}
    void NextStage() {}
    void OnShowEntitySuccess(const void* /*sender*/, const framework::GameEventArgs& /*e*/) override {}
    void OnShowEntityFailure(const void* /*sender*/, const framework::GameEventArgs& /*e*/) override {}

    int gameLevel = 0;
};

}  // namespace zorvek
