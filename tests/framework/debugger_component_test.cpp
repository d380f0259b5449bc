/*
 * Ties the debugger window to the console: a request to show it is refused while the console is
 * inactive, and deactivating the console hides a visible window.
 */
#include "framework/debugger/debugger_component.h"

#include <gtest/gtest.h>

namespace {

TEST(DebuggerComponentTest, TheWindowShowsOnlyWhileTheConsoleIsActive) {
    framework::DebuggerComponent debugger;
    EXPECT_FALSE(debugger.ActiveWindow());
    EXPECT_FALSE(debugger.SetWindowVisible(true));
    EXPECT_FALSE(debugger.WindowVisible());
    debugger.SetActiveWindow(true);
    EXPECT_TRUE(debugger.SetWindowVisible(true));
    EXPECT_TRUE(debugger.WindowVisible());
    debugger.SetActiveWindow(false);
    EXPECT_FALSE(debugger.WindowVisible());
}

}  // namespace
