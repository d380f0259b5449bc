#include "startup/procedure_splash.h"

#include "framework/base/base_component.h"
#include "startup/game_entry.h"
#include "startup/procedure_check_version.h"
#include "startup/procedure_preload.h"

namespace zorvek {

void ProcedureSplash::OnUpdate(framework::ProcedureOwner& procedureOwner, float /*elapseSeconds*/,
                               float /*realElapseSeconds*/) {
    // Development resource mode reads the assets straight from the working tree: nothing to check.
    if (GameEntry::Base()->EditorResourceMode()) {
        ChangeState<ProcedurePreload>(procedureOwner);
    } else {
        ChangeState<ProcedureCheckVersion>(procedureOwner);
    }
}

}  // namespace zorvek
