// The preloading procedure: loads every data table and the optional preload lists, then the main procedure.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "framework/event/game_event_args.h"
#include "startup/procedure_base.h"

namespace zorvek {

// Waits while any awaited load has not reported back. A data table that fails keeps it waiting:
// the failure is logged and handed to the failure handler, which shows it to the player.
class ProcedurePreload final : public ProcedureBase {
  public:
    // Told once per failed table: the table name and the logged error line.
    using DataTableFailureHandler =
        std::function<void(const std::string& dataTableName, const std::string& message)>;

    explicit ProcedurePreload(DataTableFailureHandler onDataTableFailure = {})
        : m_OnDataTableFailure(std::move(onDataTableFailure)) {}

    bool UseNativeDialog() const override { return true; }

    // Load flags by key ("DataTable.Sound", "Atlas.X", a form or entity name): true when done.
    const std::map<std::string, bool, std::less<>>& LoadedFlags() const { return m_LoadedFlag; }

  protected:
    void OnEnter(framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

  private:
    void PreloadResources();
    void LoadDataTable(std::string_view dataTableName);
    void LoadAtlas(std::string_view atlasName);
    void LoadUIform(std::string_view uiFormName);
    void LoadEntity(std::string_view entityName);
    // No dictionary or font is preloaded by this game.
    void LoadDictionary(std::string_view /*dictionaryName*/) {}
    void LoadFont(std::string_view /*fontName*/) {}
    // Subscribes (true) or unsubscribes the seven load-event handlers.
    void SetEventHandlers(bool subscribe);

    void OnLoadDataTableSuccess(const void* sender, const framework::GameEventArgs& e);
    void OnLoadDataTableFailure(const void* sender, const framework::GameEventArgs& e);
    void OnLoadDictionarySuccess(const void* sender, const framework::GameEventArgs& e);
    void OnLoadDictionaryFailure(const void* sender, const framework::GameEventArgs& e);
    void OnShowEntityFailure(const void* sender, const framework::GameEventArgs& e);
    void OnShowEntitySuccess(const void* /*sender*/, const framework::GameEventArgs& /*e*/) {}
    void OnOpenUIFormSuccess(const void* /*sender*/, const framework::GameEventArgs& /*e*/) {}

    std::map<std::string, bool, std::less<>> m_LoadedFlag;
    DataTableFailureHandler m_OnDataTableFailure;
};

}  // namespace zorvek
