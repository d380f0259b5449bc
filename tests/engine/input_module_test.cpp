/*
 * Checks how engine::InputModule turns pointer positions into hit nodes, clicks, hover events and
 * scrolling over a small node tree. Two fixtures build that tree: TwoForms stacks two overlapping
 * canvases, and ScrollScene puts a tall content node inside a viewport. Tests change the tree,
 * feed positions to the module, then compare the node it returns or the record kept by listeners.
 * Coordinates start at the scene's bottom-left corner with y upwards, so {540, 960} is the middle
 * of the 1080 x 1920 scene.
 */
#include "engine/input_module.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/components/button.h"
#include "engine/components/canvas.h"
#include "engine/components/canvas_group.h"
#include "engine/components/image.h"
#include "engine/components/scroll_rect.h"

namespace {

using engine::Node;
using engine::Vector2;

// Two full-screen forms, each with its own canvas and a centred 200 x 200 button.
struct TwoForms {
    // The scene must exist before input is bound to it, and the member order below guarantees
    // that; it also destroys input before the scene.
    TwoForms() : scene(std::make_unique<Node>("Scene")), input(*scene) {
        scene->SetPivot({0.0f, 0.0f});
        scene->SetSizeDelta({1080.0f, 1920.0f});
        scene->AddComponent<engine::Canvas>();
        lower = Form("Lower", 10);
        upper = Form("Upper", 20);
    }
    // Anchors at 0 and 1 with a zero size delta stretch the form over the whole scene. The button
    // keeps its default anchors and lands at the form's centre, covering x 440 to 640 and y 860 to
    // 1060.
    Node* Form(const std::string& name, int order) {
        Node* form = scene->CreateChild(name);
        form->SetAnchorMin({0.0f, 0.0f});
        form->SetAnchorMax({1.0f, 1.0f});
        form->SetSizeDelta({0.0f, 0.0f});
        auto& canvas = form->AddComponent<engine::Canvas>();
        canvas.SetOverrideSorting(true);
        canvas.SetSortingOrder(order);
        Node* button = form->CreateChild(name + "Button");
        button->SetSizeDelta({200.0f, 200.0f});
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>().OnClick().AddListener(
            [this, name] { clicks.push_back(name); });
        return form;
    }
    // The click listeners capture this, so a copy would still report into the original's clicks.
    // Deleting the copy constructor also suppresses the implicit move.
    TwoForms(const TwoForms&) = delete;
    // Relies on the button being the form's first child. A test that gives the button another
    // parent has to hold its own reference to it.
    Node* ButtonOf(Node* form) { return form->GetChild(0); }
    void Tap(Vector2 point) {
        input.PointerDown(point);
        input.PointerUp(point);
    }

    const Vector2 centre{540.0f, 960.0f};
    std::unique_ptr<Node> scene;
    engine::InputModule input;
    Node* lower = nullptr;
    Node* upper = nullptr;
    std::vector<std::string> clicks;
};

TEST(PointerInput, HigherSortingOrderWinsWhateverTheSiblingOrder) {
    TwoForms f;
    EXPECT_EQ(f.input.Raycast(f.centre), f.ButtonOf(f.upper));
    f.upper->SetAsLastSibling();
    f.lower->SetAsLastSibling();  // drawn later, but its canvas sorts lower
    f.Tap(f.centre);
    EXPECT_EQ(f.clicks, (std::vector<std::string>{"Upper"}));
    f.upper->GetComponent<engine::Canvas>()->SetSortingOrder(5);
    f.Tap(f.centre);
    EXPECT_EQ(f.clicks.back(), "Lower");
}

TEST(PointerInput, NestedCanvasWithoutOverrideSortsWithItsParentCanvas) {
    TwoForms f;
    // A nested canvas in the lower form with a huge order but no override changes nothing.
    auto& nested = f.ButtonOf(f.lower)->AddComponent<engine::Canvas>();
    nested.SetSortingOrder(1000);
    EXPECT_EQ(f.input.Raycast(f.centre), f.ButtonOf(f.upper));
    // With the override the nested order counts by itself, and 1000 beats the upper form's 20.
    // Before that the button sorted with its form's 10.
    nested.SetOverrideSorting(true);
    EXPECT_EQ(f.input.Raycast(f.centre), f.ButtonOf(f.lower));
}

struct ExclusionCase {
    const char* what;
    void (*exclude)(Node& form, Node& button);
};

TEST(PointerInput, ExcludedNodesLetThePointerThroughToTheNextOne) {
    const ExclusionCase cases[] = {
        {"inactive button", [](Node&, Node& button) { button.SetActive(false); }},
        {"inactive form", [](Node& form, Node&) { form.SetActive(false); }},
        {"ray-cast target off, button disabled",
         [](Node&, Node& button) {
             // Both have to go: an enabled button takes input by itself even when its image is no
             // ray-cast target.
             button.GetComponent<engine::Image>()->SetRaycastTarget(false);
             button.GetComponent<engine::Button>()->SetEnabled(false);
         }},
        {"group not blocking raycasts",
         [](Node& form, Node&) { form.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false); }},
        {"scaled to zero",
         [](Node&, Node& button) {
             button.SetLocalScale({0.0f, 0.0f, 0.0f});
         }},
    };
    for (const ExclusionCase& c : cases) {
        // Once on a fresh module, once after a hit test has listed the tree as it was.
        for (const bool listedBefore : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (listedBefore ? ", after a hit test" : ""));
            TwoForms f;
            if (listedBefore) {
                // This hit test gives the module a chance to remember the tree, so the change that
                // follows must also reach anything it kept.
                ASSERT_EQ(f.input.Raycast(f.centre), f.ButtonOf(f.upper));
            }
            c.exclude(*f.upper, *f.ButtonOf(f.upper));
            f.Tap(f.centre);
            EXPECT_EQ(f.clicks, (std::vector<std::string>{"Lower"}));
        }
    }
}

struct MoveCase {
    const char* what;
    // Moves the upper form's button (directly or through its form or the scene); returns where
    // its centre is now.
    Vector2 (*move)(TwoForms& f, Node& form, Node& button);
};

// The expected centres are worked out by hand and checked against both Raycast and
// GetWorldCorners, so hit testing and layout have to agree. The lower form is inactive to keep its
// button from answering at the old centre.
TEST(PointerInput, HitTestsFollowMovesReparentingAndLayoutAfterTheFirstTest) {
    const MoveCase cases[] = {
        {"button moved",
         [](TwoForms&, Node&, Node& button) {
             button.SetAnchoredPosition({300.0f, -500.0f});
             return Vector2{840.0f, 460.0f};
         }},
        {"button re-anchored to the top-left corner",
         [](TwoForms&, Node&, Node& button) {
             // With anchors and pivot at the top-left, the 200 x 200 box spans x 0 to 200 and y
             // 1720 to 1920, which puts its centre at {100, 1820}.
             button.SetAnchorMin({0.0f, 1.0f});
             button.SetAnchorMax({0.0f, 1.0f});
             button.SetPivot({0.0f, 1.0f});
             return Vector2{100.0f, 1820.0f};
         }},
        {"form shrunk to its lower half",
         [](TwoForms&, Node& form, Node&) {
             form.SetAnchorMax({1.0f, 0.5f});
             return Vector2{540.0f, 480.0f};
         }},
        {"scene resized",
         [](TwoForms& f, Node&, Node&) {
             f.scene->SetSizeDelta({720.0f, 1280.0f});
             return Vector2{360.0f, 640.0f};
         }},
        {"form scaled and turned",
         [](TwoForms&, Node& form, Node& button) {
             // The offset of 200 is halved to 100 by the form's scale, then the quarter turn
             // points it upwards: 960 + 100 = 1060.
             button.SetAnchoredPosition({200.0f, 0.0f});
             form.SetLocalScale({0.5f, 0.5f, 1.0f});
             form.SetLocalRotation(engine::Quaternion::FromZDegrees(90.0f));
             return Vector2{540.0f, 1060.0f};
         }},
        {"button moved under a node placed elsewhere, keeping its local fields",
         [](TwoForms&, Node& form, Node& button) {
             // Both anchors at {1, 0} pin the new node to the form's bottom-right corner, {1080,
             // 0}. Passing false keeps the button's anchored position instead of its world place,
             // so it jumps there.
             Node* corner = form.CreateChild("Corner");
             corner->SetAnchorMin({1.0f, 0.0f});
             corner->SetAnchorMax({1.0f, 0.0f});
             button.SetParent(*corner, false);
             return Vector2{1080.0f, 0.0f};
         }},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        TwoForms f;
        f.lower->SetActive(false);
        Node& button = *f.ButtonOf(f.upper);
        ASSERT_EQ(f.input.Raycast(f.centre), &button);
        const Vector2 now = c.move(f, *f.upper, button);
        EXPECT_EQ(f.input.Raycast(now), &button);
        // Corners 0 and 2 are diagonally opposite, so their average is the centre even when the
        // button is turned.
        const auto corners = button.GetWorldCorners();
        EXPECT_NEAR((corners[0].x + corners[2].x) / 2.0f, now.x, 1e-3f);
        EXPECT_NEAR((corners[0].y + corners[2].y) / 2.0f, now.y, 1e-3f);
        // The old place is free, unless the button still covers it.
        if (std::hypot(now.x - f.centre.x, now.y - f.centre.y) > 300.0f) {
            // Beyond 300 units the 200 x 200 button cannot reach back, since its half diagonal is
            // about 141. The turned form moves it just 100 units and skips this check.
            EXPECT_EQ(f.input.Raycast(f.centre), nullptr);
        }
    }
}

TEST(PointerInput, AButtonAloneTakesInputButAGraphicStillBlocksWhenNotInteractable) {
    TwoForms f;
    f.ButtonOf(f.upper)->GetComponent<engine::Image>()->SetRaycastTarget(false);
    f.Tap(f.centre);
    EXPECT_EQ(f.clicks, (std::vector<std::string>{"Upper"}));
    // Not interactable differs from disabled: the button still stops the pointer but runs no
    // click. The count stays at 1, so the tap did not reach the lower form either.
    f.ButtonOf(f.upper)->GetComponent<engine::Button>()->SetInteractable(false);
    f.Tap(f.centre);
    EXPECT_EQ(f.clicks.size(), 1u);
    EXPECT_EQ(f.input.Raycast({10.0f, 10.0f}), nullptr);
}

TEST(PointerInput, ClickNeedsReleaseOverThePressedButton) {
    TwoForms f;
    f.input.PointerDown(f.centre);
    f.input.PointerUp({10.0f, 10.0f});
    EXPECT_TRUE(f.clicks.empty());
}

TEST(PointerInput, ALaterChildIsOnTopWithinOneCanvas) {
    TwoForms f;
    Node* cover = f.ButtonOf(f.upper)->CreateChild("Cover");
    cover->SetSizeDelta({50.0f, 50.0f});
    cover->AddComponent<engine::Image>();
    EXPECT_EQ(f.input.Raycast(f.centre), cover);
    // The cover has no click handler, so the click goes to the button above it.
    f.Tap(f.centre);
    EXPECT_EQ(f.clicks, (std::vector<std::string>{"Upper"}));
}

TEST(PointerInput, ButtonDestroyingItsFormInAClickIsSafe) {
    TwoForms f;
    // The form goes away inside PointerUp, while the button's own click is being delivered. That
    // click must still be recorded, and f.upper is not to be used after the tap.
    f.ButtonOf(f.upper)->GetComponent<engine::Button>()->OnClick().AddListener([&f] { f.upper->Destroy(); });
    f.Tap(f.centre);
    EXPECT_EQ(f.clicks, (std::vector<std::string>{"Upper"}));
    EXPECT_EQ(f.scene->GetChildCount(), 1u);
}

// Writes "enter <name>" and "exit <name>" to a shared log.
class HoverLog : public engine::Component,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler {
  public:
    explicit HoverLog(std::vector<std::string>& log) : m_Log(log) {}
    void OnPointerEnter(const engine::PointerEventData&) override {
        m_Log.push_back("enter " + GetNode().GetName());
    }
    void OnPointerExit(const engine::PointerEventData&) override {
        m_Log.push_back("exit " + GetNode().GetName());
    }

  private:
    std::vector<std::string>& m_Log;
};

TEST(PointerInput, HoverEntersAndExitsTheNodeUnderThePointerAndThoseAboveIt) {
    TwoForms f;
    Node* button = f.ButtonOf(f.upper);
    Node* badge = button->CreateChild("Badge");
    badge->SetSizeDelta({50.0f, 50.0f});
    badge->AddComponent<engine::Image>();
    std::vector<std::string> log;
    for (Node* node : {f.upper, button, badge}) node->AddComponent<HoverLog>(log);

    f.input.PointerMove({10.0f, 10.0f});
    f.input.PointerMove(f.centre);                          // onto the badge: deepest first
    // The badge reaches 25 from the centre and the button 100, so a step of 60 leaves just the
    // badge. The button and the form stay entered and log nothing.
    f.input.PointerMove({f.centre.x + 60.0f, f.centre.y});  // off the badge, still on the button
    f.input.PointerMove({10.0f, 10.0f});                    // the form's canvas takes no input here
    EXPECT_EQ(log, (std::vector<std::string>{"enter Badge", "enter UpperButton", "enter Upper", "exit Badge",
                                             "exit UpperButton", "exit Upper"}));
    // A finger enters where it goes down and leaves when it lifts.
    log.clear();
    f.input.PointerDown(f.centre);
    f.input.PointerUp(f.centre);
    // The log is compared after both the lift and the leave, so together they may produce one set
    // of exits, not two.
    f.input.PointerLeave();
    EXPECT_EQ(log, (std::vector<std::string>{"enter Badge", "enter UpperButton", "enter Upper", "exit Badge",
                                             "exit UpperButton", "exit Upper"}));
    EXPECT_EQ(f.clicks, (std::vector<std::string>{"Upper"}));
}

// A vertical list: 400 high viewport, 1000 high content anchored at the top.
class ScrollScene : public ::testing::Test {
  protected:
    // The viewport is centred in the scene and spans x 240 to 840 and y 760 to 1160. With the
    // content hung from its top-left corner, position {0, 0} shows the top of the list and a
    // larger y pushes the content up, to at most 1000 - 400 = 600. The item's centre starts at
    // {540, 1110}.
    ScrollScene() : scene(std::make_unique<Node>("Scene")), input(*scene) {
        scene->SetPivot({0.0f, 0.0f});
        scene->SetSizeDelta({1080.0f, 1920.0f});
        view = scene->CreateChild("Scroll View");
        view->SetSizeDelta({600.0f, 400.0f});
        view->AddComponent<engine::Image>();
        content = view->CreateChild("Content");
        content->SetAnchorMin({0.0f, 1.0f});
        content->SetAnchorMax({0.0f, 1.0f});
        content->SetPivot({0.0f, 1.0f});
        content->SetSizeDelta({600.0f, 1000.0f});
        scroll = &view->AddComponent<engine::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->OnValueChanged().AddListener([this](Vector2 position) { changes.push_back(position.y); });
        item = content->CreateChild("Item");
        item->AddComponent<engine::Image>();
        item->AddComponent<engine::Button>().OnClick().AddListener([this] { ++itemClicks; });
        item->SetAnchorMin({0.5f, 1.0f});
        item->SetAnchorMax({0.5f, 1.0f});
        item->SetAnchoredPosition({0.0f, -50.0f});
    }
    // Moves halfway before releasing, so the second half of the distance arrives with PointerUp
    // and has to be applied there as well.
    void Drag(Vector2 from, Vector2 to) {
        input.PointerDown(from);
        input.PointerMove({(from.x + to.x) / 2, (from.y + to.y) / 2});
        input.PointerUp(to);
    }
    std::unique_ptr<Node> scene;
    engine::InputModule input;
    Node* view = nullptr;
    Node* content = nullptr;
    Node* item = nullptr;
    engine::ScrollRect* scroll = nullptr;
    std::vector<float> changes;
    int itemClicks = 0;
};

TEST_F(ScrollScene, DragMovesContentOnItsAxisWithinBoundsAndCancelsTheClick) {
    const Vector2 onItem = {540.0f, 1110.0f};
    ASSERT_EQ(input.Raycast(onItem), item);
    // The pointer goes 40 left and 200 up. The horizontal part is dropped, the content follows by
    // 200, and the item under the press gets no click.
    Drag(onItem, {500.0f, 1310.0f});
    EXPECT_EQ(content->GetAnchoredPosition(), (Vector2{0.0f, 200.0f}));
    EXPECT_EQ(itemClicks, 0);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back(), 1.0f - 200.0f / 600.0f, 1e-4f);

    // Far past the bottom: clamped so the content still covers the viewport.
    Drag({540.0f, 900.0f}, {540.0f, 1800.0f});
    EXPECT_EQ(content->GetAnchoredPosition(), (Vector2{0.0f, 600.0f}));
    EXPECT_NEAR(scroll->GetNormalizedPosition().y, 0.0f, 1e-4f);
    // And back beyond the top.
    Drag({540.0f, 1100.0f}, {540.0f, 100.0f});
    EXPECT_EQ(content->GetAnchoredPosition(), (Vector2{0.0f, 0.0f}));
    EXPECT_NEAR(scroll->GetNormalizedPosition().y, 1.0f, 1e-4f);
}

TEST_F(ScrollScene, SmallMovesStillClickAndCodeMovesAreReportedOnUpdate) {
    Drag({540.0f, 1110.0f}, {543.0f, 1114.0f});
    EXPECT_EQ(itemClicks, 1);
    EXPECT_EQ(content->GetAnchoredPosition(), (Vector2{0.0f, 0.0f}));
    // This first update reports nothing, so the starting position is not itself a change; the set
    // that follows is also silent until the next update.
    scene->UpdateComponents(0.016f);
    content->SetAnchoredPosition({0.0f, 300.0f});
    EXPECT_TRUE(changes.empty());
    scene->UpdateComponents(0.016f);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0], 0.5f, 1e-4f);
    scroll->SetNormalizedPosition({0.0f, 0.0f});
    EXPECT_EQ(content->GetAnchoredPosition(), (Vector2{0.0f, 600.0f}));
}

TEST_F(ScrollScene, TheWheelMovesTheContentByItsStepClampedLikeADrag) {
    // Content 1500 x 1000 in the 600 x 400 view, starting in the middle of both ranges.
    struct Case {
        bool horizontal;
        bool vertical;
        Vector2 wheel;
        Vector2 position;
    };
    const Case cases[] = {
        {false, true, {0.0f, -1.0f}, {-300.0f, 400.0f}},   // towards the user: on down
        {false, true, {0.0f, 2.0f}, {-300.0f, 100.0f}},    // away: back up
        {false, true, {1.0f, 0.0f}, {-300.0f, 400.0f}},    // tilted right, on a vertical view: on down
        {false, true, {0.0f, -10.0f}, {-300.0f, 600.0f}},  // clamped at the bottom
        {true, false, {0.0f, -1.0f}, {-400.0f, 300.0f}},   // on a horizontal view: on to the right
        {true, false, {1.0f, 0.0f}, {-400.0f, 300.0f}},    // tilted right: on to the right
        {true, true, {1.0f, -1.0f}, {-400.0f, 400.0f}},    // both axes at once
    };
    // Width 1500 in a 600 view gives x a range of -900 to 0, next to y's 0 to 600. One wheel unit
    // moves 100, so a wheel y of -1 takes y from 300 to 400, while -10 would reach 1300 and stops
    // at 600.
    content->SetSizeDelta({1500.0f, 1000.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.horizontal << c.vertical << " " << c.wheel.x << ", " << c.wheel.y);
        scroll->SetHorizontal(c.horizontal);
        scroll->SetVertical(c.vertical);
        content->SetAnchoredPosition({-300.0f, 300.0f});
        input.PointerScroll({540.0f, 1110.0f}, c.wheel);
        EXPECT_EQ(content->GetAnchoredPosition(), c.position);
    }
    ASSERT_FALSE(changes.empty());
    // Over nothing that scrolls, the wheel does nothing.
    content->SetAnchoredPosition({-300.0f, 300.0f});
    input.PointerScroll({10.0f, 10.0f}, {0.0f, -1.0f});
    EXPECT_EQ(content->GetAnchoredPosition(), (Vector2{-300.0f, 300.0f}));
}

TEST_F(ScrollScene, ContentLeftBeyondAnEdgeComesBackOnUpdateUnlessHeldByADrag) {
    scene->UpdateComponents(0.016f);
    content->SetAnchoredPosition({0.0f, 900.0f});
    // Code may place the content outside its range; the update pulls it back from 900 to 600 and
    // reports one change, with the corrected value.
    scene->UpdateComponents(0.016f);
    EXPECT_EQ(content->GetAnchoredPosition(), (Vector2{0.0f, 600.0f}));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0], 0.0f, 1e-4f);
    // Content of 300 is shorter than the 400 viewport, leaving no range, so the old 600 must
    // return to 0.
    content->SetSizeDelta({600.0f, 300.0f});
    scene->UpdateComponents(0.016f);
    EXPECT_EQ(content->GetAnchoredPosition(), (Vector2{0.0f, 0.0f}));
}

// What tells the game the pointer is in use: presses and moves count, a release where it went down
// or a pointer that only appeared does not, and nothing needs to be under the pointer.
TEST(PointerInput, PressesAndMovesCountAsPointerActivity) {
    TwoForms forms;
    forms.input.PointerAppear(forms.centre);
    EXPECT_EQ(forms.input.GetPointerActivity(), 0u);
    forms.input.PointerMove({1.0f, 1.0f});
    // The move gives 1 and the press gives 2; the release at the same point adds nothing.
    forms.Tap(forms.centre);
    EXPECT_EQ(forms.input.GetPointerActivity(), 2u);
    forms.input.PointerDown({5.0f, 5.0f});
    forms.input.PointerUp({50.0f, 5.0f});
    EXPECT_EQ(forms.input.GetPointerActivity(), 4u);
}

}  // namespace
