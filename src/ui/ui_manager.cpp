/*
 * Opens the battle screen through UIExtension; without a UI module the call does nothing.
 */
#include "ui/ui_manager.h"

#include "startup/game_entry.h"
#include "ui/ui_extension.h"

namespace zorvek {

void UiManager::ShowBattleLayer() {
    if (framework::UIComponent* ui = GameEntry::UI()) UIExtension::OpenUIForm(*ui, UIFormId::BattleLayer);
}

}  // namespace zorvek
