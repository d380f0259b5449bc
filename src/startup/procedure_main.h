// The main procedure, final: the game stays in it; it can run one of the template's game modes.
#pragma once

#include <map>
#include <memory>

#include "framework/event/game_event_args.h"
#include "startup/game_base.h"
#include "startup/game_mode.h"
#include "startup/procedure_base.h"

namespace zorvek {

// The puzzle itself is run by the battle screen; no game mode is registered in this game.
class ProcedureMain final : public ProcedureBase {
  public:
    bool UseNativeDialog() const override { return false; }

    // Registers the game of its mode (replacing one of the same mode).
    void AddGame(std::unique_ptr<GameBase> game);
    // Makes the game of `mode` current and initialises it; an unregistered mode is logged as an
    // error and changes nothing.
    void StartGame(GameMode mode);
    // Shuts the current game down (not for the application's end) and clears it.
    void Close();
    GameBase* CurrentGame() const { return m_CurrentGame; }

  protected:
    void OnInit(framework::ProcedureOwner& procedureOwner) override;
    void OnEnter(framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::ProcedureOwner& procedureOwner, bool isShutdown) override;
    void OnDestroy(framework::ProcedureOwner& procedureOwner) override;

  private:
    // Subscribes (true) or unsubscribes the three handlers, which do nothing.
    void SetEventHandlers(bool subscribe);
    void OnLoadSceneSuccess(const void* /*sender*/, const framework::GameEventArgs& /*e*/) {}
    void OnShowEntitySuccess(const void* /*sender*/, const framework::GameEventArgs& /*e*/) {}
    void OnOpenUIFormSuccess(const void* /*sender*/, const framework::GameEventArgs& /*e*/) {}

    std::map<GameMode, std::unique_ptr<GameBase>> m_Games;
    GameBase* m_CurrentGame = nullptr;
};

}  // namespace zorvek
