/*
 * Steps the turn by hand on a bare node, without a frame loop or a form, and checks the angle
 * after each step. Start binds the image, Update moves it, and turning ends through Stop or once
 * the image is destroyed.
 */
#include "server/net_loading_turn.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/node.h"

namespace zorvek {
namespace {

// The image's turn in degrees, in (-360, 0].
float Angle(const engine::Node& image) {
    const float degrees = image.GetLocalRotation().ZDegrees();
    // The same position can be reported as 90 or -270; the negative form is used, so three
    // quarters of a turn reads as -270.
    return degrees > 0.0f ? degrees - 360.0f : degrees;
}

TEST(NetLoadingTurnTest, TurnsLinearlyAndRestarts) {
    engine::Node root("root");
    engine::Node& image = *root.CreateChild("mLoadingImage");
    NetLoadingTurn turn;
    turn.Start(image);

    struct Step {
        float seconds;
        float angle;
    };
    // Cumulative: 0.625 s, 1.25 s, 1.875 s, then 2.5 + 0.625 s (restarted).
    const Step steps[] = {{0.625f, -90.0f}, {0.625f, -180.0f}, {0.625f, -270.0f}, {1.25f, -90.0f}};
    for (const Step& step : steps) {
        // A full turn in 2.5 s is 144 degrees per second, so 0.625 s gives 90.
        turn.Update(step.seconds);
        EXPECT_NEAR(Angle(image), step.angle, 0.05f);
    }
}

TEST(NetLoadingTurnTest, StopsOnCloseAndWhenTheImageIsGone) {
    engine::Node root("root");
    engine::Node* image = root.CreateChild("mLoadingImage");
    NetLoadingTurn turn;
    turn.Start(*image);
    turn.Update(0.625f);
    turn.Stop();
    turn.Update(0.625f);
    EXPECT_NEAR(Angle(*image), -90.0f, 0.05f);
    EXPECT_FALSE(turn.IsTurning());

    turn.Start(*image);
    EXPECT_TRUE(turn.IsTurning());
    image->Destroy();
    // Stop is not called here: Update has to notice by itself that the node is gone.
    turn.Update(0.625f);
    EXPECT_FALSE(turn.IsTurning());
}

}  // namespace
}  // namespace zorvek
