/*
 * Checks that channels are created, found and destroyed by name, and that empty or repeated names
 * are refused. Each log capture lives in a short block, so it counts only the lines of its own
 * calls.
 */
#include "framework/network/network_component.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace {

using zorvek::test::LogCapture;

TEST(NetworkComponentTest, StartsEmptyAndNamesAMissingChannelInItsWarning) {
    framework::NetworkComponent network;
    EXPECT_EQ(network.NetworkChannelCount(), 0);
    {
        LogCapture log;
        EXPECT_EQ(network.GetNetworkChannel("Battle"), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        // Only the quoted name is required; the remaining wording is free to change.
        EXPECT_NE(log.lines[0].find("'Battle'"), std::string::npos) << log.lines[0];
    }
    auto* channel = network.CreateNetworkChannel("Battle");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->Name(), "Battle");
    EXPECT_EQ(network.GetNetworkChannel("Battle"), channel);
    {
        LogCapture log;
        EXPECT_EQ(network.CreateNetworkChannel("Battle"), nullptr);
        EXPECT_EQ(network.CreateNetworkChannel(""), nullptr);
        // One line for each of the two refusals.
        EXPECT_EQ(log.lines.size(), 2u);
    }
    EXPECT_EQ(network.GetAllNetworkChannels().size(), 1u);
    EXPECT_TRUE(network.DestroyNetworkChannel("Battle"));
    EXPECT_FALSE(network.HasNetworkChannel("Battle"));
    EXPECT_FALSE(network.DestroyNetworkChannel("Battle"));
}

}  // namespace
