// Base of every procedure: a state of the procedure component's state machine.
#pragma once

#include "framework/fsm/fsm.h"
#include "framework/fsm/fsm_state.h"

namespace framework {

class ProcedureComponent;

// The machine a procedure's hooks receive; its named data is the procedure data.
using ProcedureOwner = Fsm<ProcedureComponent>;

class ProcedureBase : public FsmState<ProcedureComponent> {};

}  // namespace framework
