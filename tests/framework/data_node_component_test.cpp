/*
 * Exercises a tree of named nodes addressed by dotted paths. Writing through a path creates the
 * nodes it lacks, reading does not, and removal takes a node with all below it. The tests reach
 * the same nodes by path, by child index and by parent pointer to show that these views agree.
 */
#include "framework/data_node/data_node_component.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/variable/variable_any.h"

namespace {

using framework::DataNodeComponent;

TEST(DataNodeTest, SetDataBuildsThePathAndGetDataReadsIt) {
    DataNodeComponent nodes;
    nodes.SetData("play.needOffLine", framework::VarBoolean(true));
    nodes.SetData("play.offlineTime", 120);

    const framework::DataNode* play = nodes.GetNode("play");
    ASSERT_NE(play, nullptr);
    // Both paths share one "play" node, and its children stand in the order they were set.
    EXPECT_EQ(play->ChildCount(), 2u);
    EXPECT_EQ(play->GetChild(0)->FullName(), "play.needOffLine");
    EXPECT_EQ(framework::ReadBool(nodes.GetData("play.needOffLine")), true);
    const int* offline = nodes.GetNode("play.offlineTime")->GetData<int>();
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(*offline, 120);
    // Empty parts are skipped; the empty path is the root.
    EXPECT_EQ(nodes.GetNode("play..offlineTime."), nodes.GetNode("play.offlineTime"));
    EXPECT_EQ(nodes.GetNode(""), &nodes.Root());

    EXPECT_EQ(nodes.GetNode("play.missing"), nullptr);
    EXPECT_EQ(nodes.GetNode("missing.deeper"), nullptr);
    EXPECT_FALSE(nodes.GetData("play.missing").has_value());
    // "play" exists only as a step on the way to its children, so it holds no value of its own.
    EXPECT_FALSE(nodes.GetData("play").has_value());
}

TEST(DataNodeTest, GetOrAddReusesNodesAndRemoveTakesTheSubtree) {
    DataNodeComponent nodes;
    framework::DataNode* deep = nodes.GetOrAddNode("a.b.c");
    EXPECT_EQ(nodes.GetOrAddNode("a.b.c"), deep);
    EXPECT_EQ(deep->Parent(), nodes.GetNode("a.b"));
    nodes.SetData("a.keep", std::string("kept"));

    EXPECT_TRUE(nodes.RemoveNode("a.b"));
    EXPECT_EQ(nodes.GetNode("a.b.c"), nullptr);
    EXPECT_EQ(framework::ReadString(nodes.GetData("a.keep")), "kept");
    // A second removal finds nothing, and the root, reached by the empty path, can't be removed.
    EXPECT_FALSE(nodes.RemoveNode("a.b"));
    EXPECT_FALSE(nodes.RemoveNode(""));

    // A child name is one path part.
    EXPECT_EQ(nodes.Root().GetOrAddChild("x.y"), nullptr);
    EXPECT_EQ(nodes.Root().GetOrAddChild(""), nullptr);

    nodes.Clear();
    EXPECT_EQ(nodes.Root().ChildCount(), 0u);
}

}  // namespace
