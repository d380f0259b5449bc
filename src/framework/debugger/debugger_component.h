// The debugger module: whether the debug console is active and whether its window is shown.
#pragma once

#include "framework/framework_component.h"

namespace framework {

// The window can only be visible while the console is active; deactivating hides it.
class DebuggerComponent final : public FrameworkComponent {
  public:
    bool ActiveWindow() const { return m_Active; }
    void SetActiveWindow(bool active) {
        m_Active = active;
        if (!active) m_WindowVisible = false;
    }
    bool WindowVisible() const { return m_WindowVisible; }
    // False (nothing changes) when showing the window of an inactive console.
    bool SetWindowVisible(bool visible) {
        if (visible && !m_Active) return false;
        m_WindowVisible = visible;
        return true;
    }

  private:
    bool m_Active = false;
    bool m_WindowVisible = false;
};

}  // namespace framework
