/*
 * Maps form ids to readable names for log messages.
 */
#include "ui/ui_form_id.h"

namespace zorvek {

std::string UIFormIdName(UIFormId id) {
    switch (id) {
        case UIFormId::Undefined:
            return "Undefined";
        case UIFormId::BattleLayer:
            return "BattleLayer";
        case UIFormId::PassLevelLayer:
            return "PassLevelLayer";
        case UIFormId::BonusLayer:
            return "BonusLayer";
        case UIFormId::PauseLayer:
            return "PauseLayer";
        case UIFormId::MsgDialog:
            return "MsgDialog";
    }
    // Reached by values cast from plain integers that match no enumerator: 105 gives "105".
    return std::to_string(static_cast<std::int32_t>(id));
}

}  // namespace zorvek
