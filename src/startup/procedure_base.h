// Base of the game's procedures: a framework procedure that says whether it uses native dialogs.
#pragma once

#include "framework/procedure/procedure_base.h"

namespace zorvek {

class ProcedureBase : public framework::ProcedureBase {
  public:
    // True while the game's own dialogs can not be shown yet (before the main procedure).
    virtual bool UseNativeDialog() const = 0;
};

}  // namespace zorvek
