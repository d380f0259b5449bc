/*
 * Exercises the scene tree: how anchors, pivots, scale and rotation place a node, and how
 * reparenting, activation, destruction and updates travel through it. The canvas tests compare
 * world positions with hand-worked numbers. The placement table applies one change both to a tree
 * that was already read and to a new one, and expects equal readings. The tree tests use small
 * components that write to a shared string log, so the order of updates and destructions can be
 * compared as text. Parents own their children; the raw pointers held here only observe them.
 */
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

// Compares axis by axis with a tolerance of 0.001, since scale and rotation leave rounding errors
// that exact equality would reject.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// A 1080 x 1920 canvas with its origin at the bottom-left corner.
class CanvasTree : public ::testing::Test {
  protected:
    // With the pivot at (0, 0), the root's rectangle runs from (0, 0) to (1080, 1920), so the
    // expected world numbers can be read straight off the canvas.
    CanvasTree() : scene(std::make_unique<Node>("Scene")) {
        scene->SetPivot({0.0f, 0.0f});
        scene->SetSizeDelta({1080.0f, 1920.0f});
    }
    // Anchors at opposite corners plus a zero size delta give the child exactly its parent's
    // rectangle. The pivot keeps its default in the middle, so a node stretched over the scene
    // reports the world position (540, 960), not a corner.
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
    // The anchor is at (1080, 1920), so the pivot lands on x = 1080 - 20 = 1060.
    badge->SetAnchoredPosition({-20.0f, 0.0f});
    ExpectNear(badge->GetWorldPosition(), {1060.0f, 1920.0f, 0.0f});
    const auto corners = badge->GetWorldCorners();
    // Corner 0 is the bottom-left and corner 2 the top-right. With the pivot at the top-right, the
    // size is subtracted: 1060 - 200 = 860 and 1920 - 100 = 1820.
    ExpectNear(corners[0], {860.0f, 1820.0f, 0.0f});
    ExpectNear(corners[2], {1060.0f, 1920.0f, 0.0f});

    // Horizontal stretch with a margin: width follows the parent.
    Node* bar = form->CreateChild("Bar");
    bar->SetAnchorMin({0.0f, 0.5f});
    bar->SetAnchorMax({1.0f, 0.5f});
    // On a stretched axis the delta is added to the anchor span: 1080 - 100 = 980. The y anchors
    // coincide, so there the delta is the height itself.
    bar->SetSizeDelta({-100.0f, 40.0f});
    EXPECT_EQ(bar->GetSize(), (Vector2{980.0f, 40.0f}));
    // Takes the wanted final size and works back to the delta, leaving the anchors alone: 500 -
    // 1080 = -580 across, and a plain 40 in height.
    bar->SetSizeWithCurrentAnchors({500.0f, 40.0f});
    EXPECT_EQ(bar->GetSizeDelta(), (Vector2{-580.0f, 40.0f}));
}

TEST_F(CanvasTree, OffsetMaxMovesOnlyTheTopRightCorner) {
    Node* form = Stretched(*scene, "Form");
    // The offset is measured from the top-right anchor, so -64 lowers the top edge to 1920 - 64 =
    // 1856 while the bottom-left corner stays put.
    form->SetOffsetMax({0.0f, -64.0f});
    EXPECT_EQ(form->GetSize(), (Vector2{1080.0f, 1856.0f}));
    EXPECT_EQ(form->GetOffsetMin(), (Vector2{0.0f, 0.0f}));
    const auto corners = form->GetWorldCorners();
    ExpectNear(corners[0], {0.0f, 0.0f, 0.0f});
    ExpectNear(corners[2], {1080.0f, 1856.0f, 0.0f});
    // A child stretched over it gets its top edge back by the same amount.
    Node* background = Stretched(*form, "bgImage");
    // The parent's top is at 1856, so an offset of +64 reaches 1920, outside the parent's own
    // rectangle.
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
    // The block's own scale is untouched; the 0.5 comes from the board above it.
    EXPECT_FLOAT_EQ(block->GetLossyScale().x, 0.5f);

    // The setter has to undo the board's scale and quarter turn to find the local placement, so
    // reading the same point back checks both directions.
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
    // The left node sits at (540 + 100, 960 + 100), which puts the item at (650, 1060).
    const Vector3 before = item->GetWorldPosition();

    // By default the move rewrites the local fields to hold the world placement. Under a parent
    // scaled by 2 the item's local scale becomes 0.5, and 2 * 0.5 keeps the overall scale at 1.
    ASSERT_TRUE(item->SetParent(*right));
    EXPECT_EQ(item->GetParent(), right);
    ExpectNear(item->GetWorldPosition(), before);
    EXPECT_FLOAT_EQ(item->GetLossyScale().x, 1.0f);

    // Passing false carries the local fields over as they are, so the 0.5 gained under the right
    // node stays, although the left node has scale 1.
    ASSERT_TRUE(item->SetParent(*left, false));
    EXPECT_EQ(item->GetLocalScale().x, 0.5f);
    // A node can not move below itself.
    EXPECT_FALSE(left->SetParent(*item));
}

// A scene > form > panel > leaf chain with a second form beside it to move things into.
struct Chain {
    // The levels are placed in different ways: the form stretches over the scene, the panel over
    // the left half of the form, and the leaf hangs from a corner of the panel. A change at an
    // upper level therefore reaches the leaf through both position and size.
    Chain() : scene(std::make_unique<Node>("Scene")) {
        scene->SetPivot({0.0f, 0.0f});
        scene->SetSizeDelta({1080.0f, 1920.0f});
        form = scene->CreateChild("Form");
        form->SetAnchorMin({0.0f, 0.0f});
        form->SetAnchorMax({1.0f, 1.0f});
        form->SetSizeDelta({0.0f, 0.0f});
        other = scene->CreateChild("Other");
        // Shifted and scaled by 2, so moving the panel here gives different results depending on
        // whether its world placement is kept.
        other->SetAnchoredPosition({-300.0f, 200.0f});
        other->SetLocalScale({2.0f, 2.0f, 1.0f});
        panel = form->CreateChild("Panel");
        panel->SetAnchorMin({0.0f, 0.0f});
        panel->SetAnchorMax({0.5f, 1.0f});
        panel->SetOffsetMin({20.0f, 40.0f});
        leaf = panel->CreateChild("Leaf");
        leaf->SetAnchorMin({1.0f, 1.0f});
        // Anchored to the panel's top-right corner, the leaf shifts when the panel is resized and
        // not only when it is moved.
        leaf->SetAnchorMax({1.0f, 1.0f});
        leaf->SetAnchoredPosition({-50.0f, -60.0f});
    }
    std::unique_ptr<Node> scene;
    Node* form = nullptr;
    Node* other = nullptr;
    Node* panel = nullptr;
    Node* leaf = nullptr;
};

// What the leaf's placement reads as.
struct Placed {
    std::vector<Vector3> corners;
    Vector3 inverse;
    Vector3 lossy;
    float rotation = 0.0f;
    Vector2 size;
};

// Asks for the values derived from the leaf's ancestors in one go. The fixed world point is sent
// through the inverse mapping, so that direction is compared as well as the forward one.
Placed Read(const Node& leaf) {
    return {leaf.GetWorldCorners(), leaf.InverseTransformPoint({300.0f, 700.0f, 5.0f}), leaf.GetLossyScale(),
            leaf.GetWorldRotationZ(), leaf.GetSize()};
}

// The change is a plain function pointer, so the lambdas can't capture; they reach nodes only
// through the chain they are given. That lets the same change run on two separate trees.
struct ChangeCase {
    const char* what;
    void (*change)(Chain& c);
};

// Guards against placement results that outlive a change. One tree is read, changed and read
// again; the other gets the change before its first read. A value worked out earlier and wrongly
// kept would make the two readings differ. A new way to move or resize a node deserves a row here.
TEST(NodePlacement, QueriesAfterAChangeMatchATreeBuiltWithTheChangeAlready) {
    const ChangeCase cases[] = {
        {"leaf moved",
         [](Chain& c) {
             c.leaf->SetAnchoredPosition({10.0f, 20.0f});
         }},
        {"leaf resized",
         [](Chain& c) {
             c.leaf->SetSizeWithCurrentAnchors({30.0f, 300.0f});
         }},
        {"leaf re-pivoted",
         [](Chain& c) {
             c.leaf->SetPivot({0.0f, 1.0f});
         }},
        {"leaf placed by its local position",
         [](Chain& c) {
             c.leaf->SetLocalPosition({5.0f, 6.0f, 7.0f});
         }},
        {"leaf placed in the world",
         [](Chain& c) {
             c.leaf->SetWorldPosition({700.0f, 100.0f, 0.0f});
         }},
        {"panel re-anchored",
         [](Chain& c) {
             c.panel->SetAnchorMax({1.0f, 0.5f});
         }},
        {"panel anchored at its parent's top-left corner",
         [](Chain& c) {
             c.panel->SetAnchorPoint({0.0f, 1.0f});
         }},
        {"panel corner moved",
         [](Chain& c) {
             c.panel->SetOffsetMax({-100.0f, -10.0f});
         }},
        {"form scaled, turned and lifted",
         [](Chain& c) {
             c.form->SetLocalScale({0.5f, 0.25f, 2.0f});
             c.form->SetLocalRotation(engine::Quaternion::FromZDegrees(30.0f));
             // Scale, turn and z are changed together, so the leaf has to pick up a combined
             // change made two levels above it.
             c.form->SetLocalZ(3.0f);
         }},
        {"scene resized",
         [](Chain& c) {
             c.scene->SetSizeDelta({720.0f, 1280.0f});
         }},
        {"panel moved to the other node", [](Chain& c) { c.panel->SetParent(*c.other); }},
        {"panel moved keeping its local fields", [](Chain& c) { c.panel->SetParent(*c.other, false); }},
        {"panel detached and added back under the other node",
         [](Chain& c) { c.other->AddChild(c.panel->Detach()); }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both chains are built anew for each row, so changes never add up across rows.
        Chain queried;
        Read(*queried.leaf);
        // The panel is read too, so the node between the form and the leaf has also answered
        // queries before the change.
        Read(*queried.panel);
        c.change(queried);
        const Placed after = Read(*queried.leaf);
        Chain fresh;
        c.change(fresh);
        const Placed expected = Read(*fresh.leaf);
        for (std::size_t i = 0; i < 4; ++i) ExpectNear(after.corners[i], expected.corners[i]);
        ExpectNear(after.inverse, expected.inverse);
        ExpectNear(after.lossy, expected.lossy);
        EXPECT_NEAR(after.rotation, expected.rotation, 1e-3f);
        EXPECT_NEAR(after.size.x, expected.size.x, 1e-3f);
        EXPECT_NEAR(after.size.y, expected.size.y, 1e-3f);
    }
}

// A zero scale can't be divided out, so the inverse needs a rule for it. The expected numbers
// treat the flattened axis as 0 at that level and carry on down to the block.
TEST_F(CanvasTree, ZeroScaleOnTheWayMapsThroughTheHierarchyStepByStep) {
    Node* board = scene->CreateChild("Board");
    Node* block = board->CreateChild("Block");
    block->SetAnchoredPosition({100.0f, 0.0f});
    // The block sits at (540 + 100, 960), so this world point is its own origin.
    ExpectNear(block->InverseTransformPoint({640.0f, 960.0f, 0.0f}), {0.0f, 0.0f, 0.0f});
    // The point is 100 right of the board's centre, but with x flattened the board step yields 0.
    // Taking off the block's offset then gives 0 - 100 = -100.
    board->SetLocalScale({0.0f, 1.0f, 1.0f});
    // x collapses at the board; the block's own offset stays.
    ExpectNear(block->InverseTransformPoint({640.0f, 960.0f, 0.0f}), {-100.0f, 0.0f, 0.0f});
    board->SetLocalScale({1.0f, 1.0f, 1.0f});
    // Restoring the scale brings back the first answer, so nothing from the flattened state may
    // linger.
    ExpectNear(block->InverseTransformPoint({640.0f, 960.0f, 0.0f}), {0.0f, 0.0f, 0.0f});
}

TEST(NodeTree, ActiveInHierarchyFollowsReparentingAndDetaching) {
    Node root("Root");
    Node* shown = root.CreateChild("Shown");
    Node* hidden = root.CreateChild("Hidden");
    hidden->SetActive(false);
    Node* item = shown->CreateChild("Item");
    Node* deep = item->CreateChild("Deep");
    auto& text = deep->AddComponent<engine::Text>();
    ASSERT_TRUE(text.IsActiveAndEnabled());

    // No active flag of the moved nodes changes here; the inactive new parent alone switches off
    // the deep node and its text.
    item->SetParent(*hidden);
    EXPECT_FALSE(deep->IsActiveInHierarchy());
    EXPECT_FALSE(text.IsActiveAndEnabled());
    hidden->SetActive(true);
    EXPECT_TRUE(deep->IsActiveInHierarchy());
    root.SetActive(false);
    EXPECT_FALSE(deep->IsActiveInHierarchy());
    // A detached subtree is active by its own state alone.
    std::unique_ptr<Node> loose = item->Detach();
    EXPECT_TRUE(deep->IsActiveInHierarchy());
    loose->SetActive(false);
    root.SetActive(true);
    // Now the ancestors are all active and the item's own flag is off, so the added subtree stays
    // inactive until that flag is set.
    shown->AddChild(std::move(loose));
    EXPECT_FALSE(deep->IsActiveInHierarchy());
    // The raw pointer is still good, because only the ownership of the node moved.
    item->SetActive(true);
    EXPECT_TRUE(text.IsActiveAndEnabled());
}

TEST(NodeTree, FindsByNameAndPathAndKeepsSiblingOrder) {
    Node root("UI");
    Node* forms = root.CreateChild("UI Form Instances");
    Node* viewport = forms->CreateChild("Viewport");
    Node* content = viewport->CreateChild("Content");
    Node* other = forms->CreateChild("Other");
    EXPECT_EQ(root.Find("UI Form Instances"), forms);
    // A slash descends one level, and the search starts below the node it is called on. GetPath,
    // by contrast, includes the root's name.
    EXPECT_EQ(forms->Find("Viewport/Content"), content);
    EXPECT_EQ(forms->Find("Viewport/Missing"), nullptr);
    EXPECT_EQ(content->GetPath(), "UI/UI Form Instances/Viewport/Content");

    EXPECT_EQ(other->GetSiblingIndex(), 1);
    // Moving to index 0 pushes the viewport to 1; the later call to go last swaps them back.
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

    // Lookup by a base type finds the derived component, here a Text asked for as a Graphic.
    EXPECT_EQ(label->GetComponent<engine::Graphic>(), &text);
    EXPECT_EQ(label->GetComponentInParent<engine::Canvas>(), panel->GetComponent<engine::Canvas>());
    // The parent's image comes before the child's text, although the text was added first: order
    // follows the tree, not creation.
    EXPECT_EQ(root.GetComponentsInChildren<engine::Graphic>(),
              (std::vector<engine::Graphic*>{&image, &text}));

    panel->SetActive(false);
    EXPECT_TRUE(label->IsActiveSelf());
    EXPECT_FALSE(label->IsActiveInHierarchy());
    EXPECT_FALSE(text.IsActiveAndEnabled());
    EXPECT_TRUE(root.GetComponentsInChildren<engine::Graphic>().empty());
    // Passing true includes components on inactive nodes, which the plain call leaves out.
    EXPECT_EQ(root.GetComponentsInChildren<engine::Graphic>(true).size(), 2u);
}

// Counts destructions so the test can see components die with their node.
class Probe : public engine::Component {
  public:
    // Holds a reference, so the log must outlive the node; the tests declare it before the root
    // for that reason.
    explicit Probe(std::vector<std::string>& log) : m_Log(log) {}
    // Reads the node's name while dying, so the node must still be usable when its components are
    // destroyed.
    ~Probe() override { m_Log.push_back("component of " + GetNode().GetName()); }
    void Update(float dt) override {
        m_Log.push_back("update " + GetNode().GetName());
        // Logs first and destroys afterwards, so the log shows the update ahead of what it causes.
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
    // Unlike the raw pointer, the reference can still be asked about the node after its death.
    const Node::Ref childRef = child;

    parent->Destroy();
    EXPECT_FALSE(childRef.IsAlive());
    EXPECT_EQ(root.GetChildCount(), 0u);
    // The child's listener runs before its component dies, and the listener removed by its id
    // leaves no entry.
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
    // Starts out non-null, so finding null at the end also proves that the listener ran.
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

// Counts its updates; may add a sibling node with another counter, or switch another component.
class Counter : public engine::Component {
  public:
    explicit Counter(std::vector<std::string>& log) : m_Log(log) {}
    void Update(float) override {
        m_Log.push_back(GetNode().GetName());
        // The new counter shares the log and has its own flag off, so it doesn't spawn in turn.
        if (spawnSibling) GetNode().GetParent()->CreateChild("Spawned")->AddComponent<Counter>(m_Log);
        if (toggle != nullptr) toggle->SetEnabled(!toggle->IsEnabled());
        // Makes spawning happen once per request; toggling repeats until the test clears the
        // pointer.
        spawnSibling = false;
    }
    bool spawnSibling = false;
    engine::Component* toggle = nullptr;

  private:
    std::vector<std::string>& m_Log;
};

TEST(NodeTree, UpdateListFollowsTheTreeBetweenAndDuringCalls) {
    std::vector<std::string> log;
    Node root("Root");
    Node* a = root.CreateChild("A");
    Node* b = root.CreateChild("B");
    auto& first = a->AddComponent<Counter>(log);
    auto& second = b->AddComponent<Counter>(log);
    // Clears the log, runs one update over the tree and returns a copy, so each expectation sees a
    // single call.
    const auto pass = [&] {
        log.clear();
        root.UpdateComponents(0.016f);
        return log;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(pass(), (Names{"A", "B"}));
    // Changes between calls show in the next one.
    b->SetSiblingIndex(0);
    EXPECT_EQ(pass(), (Names{"B", "A"}));
    a->SetActive(false);
    EXPECT_EQ(pass(), (Names{"B"}));
    a->SetActive(true);
    second.SetEnabled(false);
    EXPECT_EQ(pass(), (Names{"A"}));
    b->CreateChild("C")->AddComponent<Counter>(log);
    second.SetEnabled(true);
    // Parents come before their children and a whole subtree before the next sibling: B, its child
    // C, then A.
    EXPECT_EQ(pass(), (Names{"B", "C", "A"}));
    // What an update adds or enables waits for the next call; what it disables stops at once.
    second.spawnSibling = true;
    // B runs first and disables A before its turn, so A is already missing from this pass. The
    // node spawned in the same pass appears only in the next one.
    second.toggle = &first;
    EXPECT_EQ(pass(), (Names{"B", "C"}));
    second.toggle = nullptr;
    EXPECT_EQ(pass(), (Names{"B", "C", "Spawned"}));
    // This time the toggle enables A, which must wait, so A returns only in the pass after it.
    second.toggle = &first;
    EXPECT_EQ(pass(), (Names{"B", "C", "Spawned"}));
    second.toggle = nullptr;
    EXPECT_EQ(pass(), (Names{"B", "C", "A", "Spawned"}));
}

TEST(NodeTree, UpdateSkipsNodesDestroyedByAnEarlierUpdate) {
    std::vector<std::string> log;
    Node root("Root");
    Node* first = root.CreateChild("First");
    Node* second = root.CreateChild("Second");
    Node* hidden = root.CreateChild("Hidden");
    // The second node dies after the pass has begun but before its turn, so its destruction is
    // logged and its update never is. The hidden node logs nothing, being inactive.
    first->AddComponent<Probe>(log).destroyOnUpdate = second;
    second->AddComponent<Probe>(log);
    hidden->AddComponent<Probe>(log);
    hidden->SetActive(false);
    root.UpdateComponents(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"update First", "component of Second"}));
}

}  // namespace
