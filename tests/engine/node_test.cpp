#include "engine/node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/log.h"

namespace {

using engine::Node;
using engine::Vector2;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// A 1080 x 1920 canvas with its origin at the bottom-left corner.
class CanvasTree : public ::testing::Test {
  protected:
    CanvasTree() : scene(std::make_unique<Node>("Scene")) {
        scene->SetPivot({0.0f, 0.0f});
        scene->SetSizeDelta({1080.0f, 1920.0f});
    }
    Node* Stretched(Node& parent, const std::string& name) {
        Node* node = parent.CreateChild(name);
        node->SetAnchorMin({0.0f, 0.0f});
        node->SetAnchorMax({1.0f, 1.0f});
        node->SetSizeDelta({0.0f, 0.0f});
        return node;
    }
    std::unique_ptr<Node> scene;
};

TEST_F(CanvasTree, AnchorsAndPivotPlaceChildrenInTheParentRectangle) {
    Node* form = Stretched(*scene, "Form");
    EXPECT_EQ(form->GetSize(), (Vector2{1080.0f, 1920.0f}));
    ExpectNear(form->GetWorldPosition(), {540.0f, 960.0f, 0.0f});

    // Top-right corner anchor, pivot at the child's own top-right corner, moved 20 left.
    Node* badge = form->CreateChild("Badge");
    badge->SetAnchorMin({1.0f, 1.0f});
    badge->SetAnchorMax({1.0f, 1.0f});
    badge->SetPivot({1.0f, 1.0f});
    badge->SetSizeDelta({200.0f, 100.0f});
    badge->SetAnchoredPosition({-20.0f, 0.0f});
    ExpectNear(badge->GetWorldPosition(), {1060.0f, 1920.0f, 0.0f});
    const auto corners = badge->GetWorldCorners();
    ExpectNear(corners[0], {860.0f, 1820.0f, 0.0f});
    ExpectNear(corners[2], {1060.0f, 1920.0f, 0.0f});

    // Horizontal stretch with a margin: width follows the parent.
    Node* bar = form->CreateChild("Bar");
    bar->SetAnchorMin({0.0f, 0.5f});
    bar->SetAnchorMax({1.0f, 0.5f});
    bar->SetSizeDelta({-100.0f, 40.0f});
    EXPECT_EQ(bar->GetSize(), (Vector2{980.0f, 40.0f}));
    bar->SetSizeWithCurrentAnchors({500.0f, 40.0f});
    EXPECT_EQ(bar->GetSizeDelta(), (Vector2{-580.0f, 40.0f}));
}

TEST_F(CanvasTree, OffsetMaxMovesOnlyTheTopRightCorner) {
    Node* form = Stretched(*scene, "Form");
    form->SetOffsetMax({0.0f, -64.0f});
    EXPECT_EQ(form->GetSize(), (Vector2{1080.0f, 1856.0f}));
    EXPECT_EQ(form->GetOffsetMin(), (Vector2{0.0f, 0.0f}));
    const auto corners = form->GetWorldCorners();
    ExpectNear(corners[0], {0.0f, 0.0f, 0.0f});
    ExpectNear(corners[2], {1080.0f, 1856.0f, 0.0f});
    // A child stretched over it gets its top edge back by the same amount.
    Node* background = Stretched(*form, "bgImage");
    background->SetOffsetMax({0.0f, 64.0f});
    ExpectNear(background->GetWorldCorners()[2], {1080.0f, 1920.0f, 0.0f});
}

TEST_F(CanvasTree, WorldPositionThroughScaleAndRotationRoundTrips) {
    // Centred on the canvas by its default middle anchors.
    Node* board = scene->CreateChild("Board");
    board->SetLocalScale({0.5f, 0.5f, 1.0f});
    board->SetLocalRotation(engine::Quaternion::FromZDegrees(90.0f));
    Node* block = board->CreateChild("Block");
    block->SetAnchoredPosition({100.0f, 0.0f});
    // 100 to the right, halved, turned a quarter: 50 above the board's centre.
    ExpectNear(block->GetWorldPosition(), {540.0f, 1010.0f, 0.0f});
    EXPECT_FLOAT_EQ(block->GetLossyScale().x, 0.5f);

    block->SetWorldPosition({600.0f, 900.0f, 0.0f});
    ExpectNear(block->GetWorldPosition(), {600.0f, 900.0f, 0.0f});
    ExpectNear(board->InverseTransformPoint(board->TransformPoint({12.0f, -7.0f, 3.0f})),
               {12.0f, -7.0f, 3.0f});
}

TEST_F(CanvasTree, ReparentingKeepsWorldPlacementUnlessAskedNotTo) {
    Node* left = scene->CreateChild("Left");
    left->SetAnchoredPosition({100.0f, 100.0f});
    Node* right = scene->CreateChild("Right");
    right->SetAnchoredPosition({800.0f, 1500.0f});
    right->SetLocalScale({2.0f, 2.0f, 1.0f});
    Node* item = left->CreateChild("Item");
    item->SetAnchoredPosition({10.0f, 0.0f});
    const Vector3 before = item->GetWorldPosition();

    ASSERT_TRUE(item->SetParent(*right));
    EXPECT_EQ(item->GetParent(), right);
    ExpectNear(item->GetWorldPosition(), before);
    EXPECT_FLOAT_EQ(item->GetLossyScale().x, 1.0f);

    ASSERT_TRUE(item->SetParent(*left, false));
    EXPECT_EQ(item->GetLocalScale().x, 0.5f);
    // A node can not move below itself.
    EXPECT_FALSE(left->SetParent(*item));
}

TEST(NodeTree, FindsByNameAndPathAndKeepsSiblingOrder) {
    Node root("UI");
    Node* forms = root.CreateChild("UI Form Instances");
    Node* viewport = forms->CreateChild("Viewport");
    Node* content = viewport->CreateChild("Content");
    Node* other = forms->CreateChild("Other");
    EXPECT_EQ(root.Find("UI Form Instances"), forms);
    EXPECT_EQ(forms->Find("Viewport/Content"), content);
    EXPECT_EQ(forms->Find("Viewport/Missing"), nullptr);
    EXPECT_EQ(content->GetPath(), "UI/UI Form Instances/Viewport/Content");

    EXPECT_EQ(other->GetSiblingIndex(), 1);
    other->SetSiblingIndex(0);
    EXPECT_EQ(forms->GetChild(0), other);
    other->SetAsLastSibling();
    EXPECT_EQ(forms->GetChild(1), other);
}

TEST(NodeTree, ActiveInHierarchyAndComponentLookupFollowAncestors) {
    Node root("Root");
    Node* panel = root.CreateChild("Panel");
    Node* label = panel->CreateChild("Label");
    auto& text = label->AddComponent<engine::Text>();
    auto& image = panel->AddComponent<engine::Image>();
    panel->AddComponent<engine::Canvas>();

    EXPECT_EQ(label->GetComponent<engine::Graphic>(), &text);
    EXPECT_EQ(label->GetComponentInParent<engine::Canvas>(), panel->GetComponent<engine::Canvas>());
    EXPECT_EQ(root.GetComponentsInChildren<engine::Graphic>(),
              (std::vector<engine::Graphic*>{&image, &text}));

    panel->SetActive(false);
    EXPECT_TRUE(label->IsActiveSelf());
    EXPECT_FALSE(label->IsActiveInHierarchy());
    EXPECT_FALSE(text.IsActiveAndEnabled());
    EXPECT_TRUE(root.GetComponentsInChildren<engine::Graphic>().empty());
    EXPECT_EQ(root.GetComponentsInChildren<engine::Graphic>(true).size(), 2u);
}

// Counts destructions so the test can see components die with their node.
class Probe : public engine::Component {
  public:
    explicit Probe(std::vector<std::string>& log) : m_Log(log) {}
    ~Probe() override { m_Log.push_back("component of " + GetNode().GetName()); }
    void Update(float dt) override {
        m_Log.push_back("update " + GetNode().GetName());
        if (destroyOnUpdate != nullptr) destroyOnUpdate->Destroy();
        static_cast<void>(dt);
    }
    Node* destroyOnUpdate = nullptr;

  private:
    std::vector<std::string>& m_Log;
};

TEST(NodeTree, DestroyTakesSubtreeAndComponentsAndNotifiesListeners) {
    std::vector<std::string> log;
    Node root("Root");
    Node* parent = root.CreateChild("Parent");
    Node* child = parent->CreateChild("Child");
    child->AddComponent<Probe>(log);
    child->AddDestroyListener([&log](Node& node) { log.push_back("listener " + node.GetName()); });
    const int removed = parent->AddDestroyListener([&log](Node&) { log.push_back("removed listener"); });
    parent->RemoveDestroyListener(removed);
    const Node::Ref childRef = child;

    parent->Destroy();
    EXPECT_FALSE(childRef.IsAlive());
    EXPECT_EQ(root.GetChildCount(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"listener Child", "component of Child"}));

    // A parentless node is owned by its holder and refuses to destroy itself.
    auto previous = engine::Log::SetHandler([](engine::LogLevel, std::string_view) {});
    root.Destroy();
    engine::Log::SetHandler(previous);
    EXPECT_EQ(root.GetName(), "Root");
}

TEST(NodeTree, ListenersDuringTeardownSeeAConsistentTree) {
    Node root("Root");
    Node* parent = root.CreateChild("Parent");
    parent->CreateChild("First");
    Node* second = parent->CreateChild("Second");
    std::vector<std::string> seen;
    Node* seenParent = parent;
    second->AddDestroyListener([parent, &seen, &seenParent](Node& self) {
        seenParent = self.GetParent();
        for (std::size_t i = 0; i < parent->GetChildCount(); ++i)
            seen.push_back(parent->GetChild(i)->GetName());
    });
    parent->Destroy();
    // The children being torn down are no longer listed, and the dying node has left its parent.
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(seenParent, nullptr);
    EXPECT_EQ(root.GetChildCount(), 0u);
}

TEST(NodeTree, UpdateSkipsNodesDestroyedByAnEarlierUpdate) {
    std::vector<std::string> log;
    Node root("Root");
    Node* first = root.CreateChild("First");
    Node* second = root.CreateChild("Second");
    Node* hidden = root.CreateChild("Hidden");
    first->AddComponent<Probe>(log).destroyOnUpdate = second;
    second->AddComponent<Probe>(log);
    hidden->AddComponent<Probe>(log);
    hidden->SetActive(false);
    root.UpdateComponents(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"update First", "component of Second"}));
}

}  // namespace
