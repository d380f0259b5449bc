// The splash procedure: on to the version check, or straight to preloading in development resource mode.
#pragma once

#include "startup/procedure_base.h"

namespace zorvek {

class ProcedureSplash final : public ProcedureBase {
  public:
    bool UseNativeDialog() const override { return true; }

  protected:
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
};

}  // namespace zorvek
