/*
 * Checks the 2D matrices against two references: the node tree's own TransformPoint and products
 * worked out by hand. The first test turns a three-level tree into matrices, multiplies them from
 * the root down and compares where three points land. The second pins down the order of
 * multiplication, on which that root-first product depends.
 */
#include "backends/sdl2/affine2d.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/node.h"

namespace {

using engine::Affine2D;
using engine::Node;
using engine::Vector2;
using engine::Vector3;

// The renderer composes node matrices top-down; they must place points where the node tree does.
TEST(Affine2D, ComposedNodeMatricesAgreeWithTheNodeTree) {
    Node root("Root");
    root.SetPivot({0.0f, 0.0f});
    root.SetSizeDelta({1080.0f, 1920.0f});
    Node* panel = root.CreateChild("Panel");
    panel->SetAnchorMin({0.0f, 0.0f});
    panel->SetAnchorMax({1.0f, 0.5f});
    panel->SetSizeDelta({-100.0f, -40.0f});
    panel->SetAnchoredPosition({30.0f, 20.0f});
    panel->SetLocalRotation(engine::Quaternion::FromZDegrees(30.0f));
    panel->SetLocalScale({1.5f, 0.5f, 1.0f});
    Node* icon = panel->CreateChild("Icon");
    icon->SetAnchorMin({1.0f, 1.0f});
    icon->SetAnchorMax({1.0f, 1.0f});
    icon->SetPivot({0.2f, 0.8f});
    icon->SetAnchoredPosition({-50.0f, -60.0f});
    icon->SetLocalRotation(engine::Quaternion::FromZDegrees(-75.0f));
    // The unequal scales, one of them negative, together with the rotations make the result depend
    // on the order of the factors and on mirroring, so a swap or a lost sign would move the
    // points.
    icon->SetLocalScale({-2.0f, 3.0f, 1.0f});

    const auto local = [](const Node& node) {
        const Vector3 p = node.GetLocalPosition();
        const Vector3 s = node.GetLocalScale();
        return Affine2D::NodeLocal({p.x, p.y}, node.GetLocalRotation().ZDegrees(), {s.x, s.y});
    };
    const Affine2D world = local(root) * local(*panel) * local(*icon);
    for (const Vector2 point : {Vector2{0.0f, 0.0f}, Vector2{12.0f, -7.0f}, Vector2{-40.0f, 90.0f}}) {
        const Vector3 expected = icon->TransformPoint({point.x, point.y, 0.0f});
        const Vector2 actual = world.Apply(point);
        // A hundredth of a unit leaves room for float rounding in coordinates that run into the
        // hundreds.
        EXPECT_NEAR(actual.x, expected.x, 1e-2f);
        EXPECT_NEAR(actual.y, expected.y, 1e-2f);
    }
}

TEST(Affine2D, ProductAppliesTheRightHandSideFirst) {
    const Affine2D move = Affine2D::Translation({10.0f, 0.0f});
    const Affine2D turn = Affine2D::Rotation(90.0f);
    // (1, 0) turns to (0, 1) and then moves to (10, 1). The other order below moves it to (11, 0)
    // first and turns that to (0, 11).
    const Vector2 turnedThenMoved = (move * turn).Apply({1.0f, 0.0f});
    EXPECT_NEAR(turnedThenMoved.x, 10.0f, 1e-5f);
    EXPECT_NEAR(turnedThenMoved.y, 1.0f, 1e-5f);
    const Vector2 movedThenTurned = (turn * move).Apply({1.0f, 0.0f});
    EXPECT_NEAR(movedThenTurned.x, 0.0f, 1e-5f);
    EXPECT_NEAR(movedThenTurned.y, 11.0f, 1e-5f);
}

}  // namespace
