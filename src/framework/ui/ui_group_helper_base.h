// Base of the helper the UI-form module puts on every UI group's node; the game supplies its own.
#pragma once

#include "engine/components/component.h"

namespace framework {

class UIGroupHelperBase : public engine::Component {
  public:
    // Right after the helper is added to the new group node, before the first SetDepth.
    virtual void OnCreate();
    // The group's depth was set (also once when the group is added).
    virtual void SetDepth(int depth);
};

}  // namespace framework
