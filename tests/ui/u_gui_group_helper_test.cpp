/*
 * Checks that each UI group's helper gives its canvas a sorting order of depth * 10000 and fills
 * the instance root, both without waiting for a frame.
 */
#include "ui/u_gui_group_helper.h"

#include <gtest/gtest.h>

#include "engine/components/canvas.h"
#include "engine/components/graphic_raycaster.h"
#include "engine/node.h"
#include "framework/ui/ui_group.h"
#include "ui_test_world.h"

namespace {

// Throws std::bad_cast if the group was made with another kind of helper.
zorvek::UGuiGroupHelper& HelperOf(framework::UIComponent& ui, const char* group) {
    return dynamic_cast<zorvek::UGuiGroupHelper&>(ui.GetUIGroup(group)->GetHelper());
}

TEST(UGuiGroupHelperTest, GroupSortsInItsOwnBandAndCoversTheCanvasFromTheStart) {
    zorvek_test::UITestWorld world;
    engine::Node& root = world.UI().GetInstanceRoot();
    // The groups already exist by now, so their size must follow a later change of the root.
    root.SetSizeDelta({1080.0f, 1920.0f});
    for (int depth = 0; depth < 4; ++depth) {
        // In the order in which UITestWorld adds the groups, so the index is also the depth.
        const char* names[] = {"Main", "Second", "Third", "Tips"};
        zorvek::UGuiGroupHelper& helper = HelperOf(world.UI(), names[depth]);
        EXPECT_EQ(helper.GetDepth(), depth);
        EXPECT_TRUE(helper.GetCanvas()->GetOverrideSorting());
        EXPECT_EQ(helper.GetCanvas()->GetSortingOrder(), depth * 10000);
        EXPECT_NE(helper.GetNode().GetComponent<engine::GraphicRaycaster>(), nullptr);
        // No frame has run yet.
        EXPECT_EQ(helper.GetNode().GetSize(), (engine::Vector2{1080.0f, 1920.0f}));
    }
    world.UI().GetUIGroup("Second")->SetDepth(5);
    EXPECT_EQ(HelperOf(world.UI(), "Second").GetCanvas()->GetSortingOrder(), 50000);
    // A frame must not put the order back to the old 10000.
    world.Frames(1);
    EXPECT_EQ(HelperOf(world.UI(), "Second").GetCanvas()->GetSortingOrder(), 50000);
}

}  // namespace
