/*
 * Parses JSON documents into templates, builds node trees from them and compares the trees, or the
 * error texts, with what the document says. Parsing gives a null template and a filled error
 * string on bad input. A good template can be instantiated repeatedly, and a node of an instance
 * can be copied again from the part of the template that described it. Several tests share one
 * large form document; the others bring small ones made for a single rule.
 */
#include "engine/template.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/components/animator.h"
#include "engine/components/button.h"
#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/components/named_references.h"
#include "engine/components/scroll_rect.h"
#include "engine/components/slider.h"
#include "engine/components/text.h"
#include "support/log_capture.h"

namespace {

using engine::Node;
using engine::Template;
using engine::Vector2;

// The expectations below repeat numbers and names from this document, so a change here has to be
// followed there. Paths inside a component start at the node that carries it, as with "Fill" on
// the slider of Progress, while those under "references" start at the root.
constexpr const char* kForm = R"({
  "root": {
    "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
    "components": [
      {"type": "Canvas", "sortingOrder": 5, "overrideSorting": true},
      {"type": "GraphicRaycaster"},
      {"type": "Animator", "states": [
        {"name": "FormIn", "length": 0.3, "loop": true},
        {"name": "FormOut", "length": 0.25, "curves": [{"property": "scale", "keys": [[0, 1], [0.25, 0]]}]}
      ]}
    ],
    "children": [
      {"name": "Top", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 200],
       "children": [
         {"name": "LevelText", "anchoredPosition": [-300, -80], "sizeDelta": [200, 60],
          "components": [{"type": "Text", "text": "1", "fontSize": 48, "color": "#f32c17",
                          "alignment": "MiddleCenter", "raycastTarget": false}]}
       ]},
      {"name": "Progress", "scale": 0.5, "rotation": 90, "z": -1,
       "components": [{"type": "Slider", "fillRect": "Fill", "value": 0.25}],
       "children": [{"name": "Fill", "components": [{"type": "Image", "color": [0, 1, 0, 0.5]}]}]},
      {"name": "GetButton", "active": false,
       "components": [{"type": "Image", "imageType": "Simple"}, {"type": "Button", "interactable": false}]},
      {"name": "List", "components": [{"type": "ScrollRect", "content": "Viewport/Content", "horizontal": false}],
       "children": [{"name": "Viewport", "children": [{"name": "Content"}]}]},
      {"name": "Board", "children": [{"name": "Block_00"}, {"name": "Block_01"}]}
    ]
  },
  "references": {"LevelText": "Top/LevelText", "Blocks": ["Board/Block_00", "Board/Block_01"], "Self": ""}
})";

// Does not fail the test itself: it returns null with the error filled in, and the caller decides,
// as the error test expects exactly that. The default options know the engine's component types
// but bring no asset loader, so a document naming a sprite is refused.
std::shared_ptr<const Template> ParseOrFail(const char* text, std::string& error) {
    return Template::Parse(std::string_view(text), "BattleLayer", "BattleLayer.json",
                           Template::ParseOptions{}, error);
}

TEST(TemplateTest, InstanceIsANamedCloneWithChildrenComponentsAndReferences) {
    std::string error;
    const auto form = ParseOrFail(kForm, error);
    ASSERT_TRUE(form) << error;
    Node scene("Scene");
    // The form's root is stretched over its parent with a zero sizeDelta, so its size comes
    // entirely from this one.
    scene.SetSizeDelta({1080.0f, 1920.0f});
    Node& root = form->Instantiate(scene);

    // The document gives the root no name; this one is built from the name passed to Parse.
    EXPECT_EQ(root.GetName(), "BattleLayer(Clone)");
    EXPECT_EQ(root.GetParent(), &scene);
    EXPECT_EQ(root.GetSize(), (Vector2{1080.0f, 1920.0f}));
    ASSERT_EQ(root.GetChildCount(), 5u);
    EXPECT_EQ(root.GetChild(0)->GetName(), "Top");

    const auto* canvas = root.GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetSortingOrder(), 5);
    EXPECT_TRUE(canvas->GetOverrideSorting());
    const auto* animator = root.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->HasState("FormOut"));
    // No state has been played: the first one listed in the document is current from the start.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("FormIn"));

    Node* levelNode = root.Find("Top/LevelText");
    ASSERT_NE(levelNode, nullptr);
    EXPECT_EQ(levelNode->GetAnchoredPosition(), (Vector2{-300.0f, -80.0f}));
    const auto* level = levelNode->GetComponent<engine::Text>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetText(), "1");
    EXPECT_EQ(level->GetFontSize(), 48);
    EXPECT_EQ(level->GetAlignment(), engine::Text::Alignment::MiddleCenter);
    EXPECT_FALSE(level->GetRaycastTarget());
    // The red byte f3 is 15 * 16 + 3 = 243, scaled to 0..1 by dividing by 255.
    EXPECT_NEAR(level->GetColor().r, 243.0f / 255.0f, 1e-6f);

    Node* progress = root.Find("Progress");
    // A single number in the document scales every axis, including z.
    EXPECT_EQ(progress->GetLocalScale().x, 0.5f);
    EXPECT_EQ(progress->GetLocalScale().z, 0.5f);
    EXPECT_NEAR(progress->GetLocalRotation().ZDegrees(), 90.0f, 1e-3f);
    EXPECT_EQ(progress->GetLocalZ(), -1.0f);
    const auto* slider = progress->GetComponent<engine::Slider>();
    EXPECT_EQ(slider->GetFillRect(), progress->Find("Fill"));
    // The document gives Fill no anchors. The slider sets them from its value of 0.25, which shows
    // that its path was resolved and its value applied during instantiation.
    EXPECT_EQ(progress->Find("Fill")->GetAnchorMax(), (Vector2{0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(progress->Find("Fill")->GetComponent<engine::Image>()->GetColor().a, 0.5f);

    // Find also reaches inactive nodes; otherwise this would be null and the next line would
    // crash.
    Node* button = root.Find("GetButton");
    EXPECT_FALSE(button->IsActiveSelf());
    EXPECT_FALSE(button->GetComponent<engine::Button>()->IsInteractable());
    const auto* scroll = root.Find("List")->GetComponent<engine::ScrollRect>();
    EXPECT_EQ(scroll->GetContent(), root.Find("List/Viewport/Content"));
    EXPECT_FALSE(scroll->GetHorizontal());

    const auto* references = root.GetComponent<engine::NamedReferences>();
    ASSERT_NE(references, nullptr);
    EXPECT_EQ(references->Get("LevelText"), levelNode);
    // The list keeps the order of the paths in the document.
    EXPECT_EQ(references->GetList("Blocks"),
              (std::vector<Node*>{root.Find("Board/Block_00"), root.Find("Board/Block_01")}));
    EXPECT_EQ(references->Get("Self"), &root);
    // Asking for a name the document does not define gives null.
    EXPECT_EQ(references->Get("Missing"), nullptr);

    // Every instance is its own tree.
    Node& second = form->Instantiate(scene);
    EXPECT_NE(second.Find("Top/LevelText"), levelNode);
    // References are resolved anew for each instance; the second one must not point into the first
    // one's tree.
    EXPECT_EQ(second.GetComponent<engine::NamedReferences>()->Get("LevelText"), second.Find("Top/LevelText"));
}

struct BrokenCase {
    // One faulty JSON text, and below it a fragment that must occur somewhere in the resulting
    // error.
    const char* document;
    const char* message;
};

TEST(TemplateTest, LoadErrorsNameTheFileAndThePathOfTheBadElement) {
    // An error carries the slash-separated path of the faulty element, with list entries given by
    // their index from 0: the second child's bad name is "/root/children/1/name". A missing field
    // is reported at what should have held it, and a fault of the whole document has an empty
    // path, hence the two colons in a row.
    const BrokenCase cases[] = {
        {"{", "Template 'BattleLayer.json': not valid JSON"},
        {"[]", "Template 'BattleLayer.json': : expected an object with \"root\""},
        {R"({"references": {}})", "Template 'BattleLayer.json': : missing \"root\""},
        {R"({"root": {}, "extra": 1})", "/extra: unknown template field"},
        {R"({"root": {"sizeDelta": [1]}})", "/root/sizeDelta: expected [x, y]"},
        {R"({"root": {"colour": 1}})", "/root/colour: unknown node field"},
        {R"({"root": {"children": [{"name": "A"}, {"name": 5}]}})", "/root/children/1/name: expected a text"},
        {R"({"root": {"components": [{"type": "Imagee"}]}})",
         "/root/components/0/type: unknown component type 'Imagee'"},
        {R"({"root": {"components": [{"sortingOrder": 1}]}})", "/root/components/0: missing \"type\""},
        {R"({"root": {"children": [{"components": [{"type": "Image", "fillAmount": "full"}]}]}})",
         "/root/children/0/components/0/fillAmount: expected a number"},
        {R"({"root": {"components": [{"type": "Image", "fill": 1}]}})",
         "/root/components/0/fill: unknown property of Image"},
        {R"({"root": {"components": [{"type": "Image", "imageType": "Tiled"}]}})",
         "/root/components/0/imageType: expected one of Simple, Filled, Sliced"},
        {R"({"root": {"components": [{"type": "Image", "pixelsPerUnitMultiplier": 0}]}})",
         "/root/components/0/pixelsPerUnitMultiplier: expected a number above 0"},
        {R"({"root": {"components": [{"type": "Canvas", "sortingOrder": 1.5}]}})",
         "/root/components/0/sortingOrder: expected a 32-bit integer"},
        {R"({"root": {"components": [{"type": "Image", "color": "#12345"}]}})",
         "/root/components/0/color: expected a colour"},
        {R"({"root": {"components": [{"type": "Slider", "fillRect": "Fill"}]}})",
         "/root/components/0/fillRect: no node at path 'Fill'"},
        {R"({"root": {"components": [{"type": "Image", "sprite": "Assets/x.png"}]}})",
         "/root/components/0/sprite: sprite 'Assets/x.png' needs an asset loader"},
        {R"({"root": {"components": [{"type": "Animator", "states": [{"name": "A"}]}]}})",
         "/root/components/0/states: missing \"length\""},
        {R"({"root": {}, "references": {"Blocks": ["Board/Block_00"]}})",
         "/references/Blocks: no node at path 'Board/Block_00'"},
        {R"({"root": {}, "references": {"Blocks": 3}})",
         "/references/Blocks: expected a node path or a list of node paths"},
    };
    for (const BrokenCase& c : cases) {
        // Fresh for each case, so a message left by an earlier one can not satisfy the checks.
        std::string error;
        EXPECT_FALSE(ParseOrFail(c.document, error)) << c.document;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.document << "\n  gave: " << error;
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(error.rfind("Template 'BattleLayer.json': ", 0), 0u) << error;
    }
}

// A component of the game, registered into its own registry.
class StarBlock : public engine::Component {
  public:
    int Id = 0;
    // Filled from a path in the document with a node of the same instance; the component does not
    // own it.
    Node* MainImage = nullptr;
};

TEST(TemplateTest, GameComponentsRegisterTheirOwnProperties) {
    // The options hold only a pointer to this registry. It is declared before the template and the
    // node, and so outlives both.
    engine::TemplateRegistry registry;
    // The type given to each property decides how its JSON value is read: int takes a number,
    // Node* takes a path that is looked up in the instance. The setter then receives the converted
    // value.
    registry.Register<StarBlock>("StarBlock")
        .Property<int>("Id", [](StarBlock& b, int v) { b.Id = v; })
        .Property<Node*>("MainImage", [](StarBlock& b, Node* v) { b.MainImage = v; });
    Template::ParseOptions options;
    options.registry = &registry;
    std::string error;
    const auto block = Template::Parse(
        std::string_view(
            R"({"root": {"components": [{"type": "StarBlock", "Id": 7, "MainImage": "BlockImage", "enabled": false}],
                               "children": [{"name": "BlockImage"}]}})"),
        "Block", "Block.json", options, error);
    ASSERT_TRUE(block) << error;
    const auto node = block->Instantiate();
    const auto* star = node->GetComponent<StarBlock>();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->Id, 7);
    EXPECT_EQ(star->MainImage, node->Find("BlockImage"));
    // "enabled" was not registered for this type, yet it is accepted and takes effect, so it is
    // available without registration.
    EXPECT_FALSE(star->IsEnabled());
    // The engine's types are not in a fresh registry.
    EXPECT_FALSE(Template::Parse(std::string_view(R"({"root": {"components": [{"type": "Image"}]}})"), "X",
                                 "X.json", options, error));
}

TEST(TemplateTest, NodesOfAnInstanceAreCopiedAsTheTemplateDescribesThem) {
    std::string error;
    auto form = ParseOrFail(kForm, error);
    ASSERT_TRUE(form) << error;
    Node scene("Scene");
    Node& root = form->Instantiate(scene);
    // The instance keeps what it needs of its template.
    form.reset();
    Node* progress = root.Find("Progress");
    // Two kinds of change are made before copying: to the node's own layout and active state,
    // which the copy takes over, and to the colour of a child's component, which it does not.
    progress->SetPivot({0.0f, 1.0f});
    progress->SetActive(false);
    root.Find("Progress/Fill")->GetComponent<engine::Image>()->SetColor({1.0f, 0.0f, 0.0f, 1.0f});

    Node* copy = Template::InstantiateCopy(*progress, *root.Find("Board"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Progress(Clone)");
    EXPECT_EQ(copy->GetParent(), root.Find("Board"));
    // Its own layout is the original's now; its components and children are the template's.
    EXPECT_EQ(copy->GetPivot(), (Vector2{0.0f, 1.0f}));
    EXPECT_FALSE(copy->IsActiveSelf());
    EXPECT_EQ(copy->GetLocalScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
    const auto* slider = copy->GetComponent<engine::Slider>();
    ASSERT_NE(slider, nullptr);
    // The path is resolved inside the copy; a plain copy of the pointer would still lead to the
    // original's Fill.
    EXPECT_EQ(slider->GetFillRect(), copy->Find("Fill"));
    // Green at half alpha as in the document, not the red set on the original above.
    EXPECT_EQ(copy->Find("Fill")->GetComponent<engine::Image>()->GetColor(),
              (engine::Color{0.0f, 1.0f, 0.0f, 0.5f}));
    // A copy can be copied in turn; a node that no template built can not.
    Node* again = Template::InstantiateCopy(*copy->Find("Fill"), scene);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetComponent<engine::Image>(), nullptr);
    // Created before the refused copy so that the error logged by that call is captured.
    zorvek::test::LogCapture log;
    // A node added by hand has no description to copy from, so the call returns null and logs the
    // node's full path from the scene down.
    EXPECT_EQ(Template::InstantiateCopy(*root.CreateChild("Extra"), scene), nullptr);
    EXPECT_TRUE(log.Has(
        engine::LogLevel::Error,
        "Node 'Scene/BattleLayer(Clone)/Extra' was not built from a template; it can not be copied."));
}

TEST(TemplateTest, NodesWhoseNamesAPathCanNotCarryAreCopiedFromTheirOwnPart) {
    // As a path, the empty name would lead to the root, "a/b" to a node "a", and the second
    // "Twin" to the first.
    std::string error;
    // The component on each inner Leaf shows which part a copy came from: Image in the first and
    // last of the four parts, Text in the two between. The second Twin also has an extra child.
    // The Leaf directly under the root has neither component, so a copy taken from it by mistake
    // fails the checks.
    const auto form = ParseOrFail(R"({"root": {"children": [
        {"name": "", "children": [{"name": "Leaf", "components": [{"type": "Image"}]}]},
        {"name": "a/b", "children": [{"name": "Leaf", "components": [{"type": "Text"}]}]},
        {"name": "Twin", "children": [{"name": "Leaf", "components": [{"type": "Text"}]}]},
        {"name": "Twin", "children": [{"name": "Leaf", "components": [{"type": "Image"}]}, {"name": "More"}]},
        {"name": "Leaf"}]}})",
                                  error);
    ASSERT_TRUE(form) << error;
    Node scene("Scene");
    const Node& root = form->Instantiate(scene);
    struct Part {
        std::size_t children;
        bool imageLeaf;
    };
    // In the order of the root's first four children; the bare Leaf that follows them is left out.
    const Part parts[] = {{1, true}, {1, false}, {1, false}, {2, true}};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        // Taken by index, since a lookup by path would miss or confuse exactly these nodes.
        const Node& part = *root.GetChild(i);
        // Adds the index to failure messages, as the two Twins could not be told apart by name.
        SCOPED_TRACE(i);
        const Node* copy = Template::InstantiateCopy(part, scene);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetChildCount(), parts[i].children);
        // Copies the inner node on its own as well: it too must lead back to its own part, though
        // all four share the name Leaf.
        const Node* leaf = Template::InstantiateCopy(*part.GetChild(0), scene);
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(leaf->GetComponent<engine::Image>() != nullptr, parts[i].imageLeaf);
        // Together with the line above this demands exactly one of the two components, so a Leaf
        // with neither fails as well.
        EXPECT_EQ(leaf->GetComponent<engine::Text>() != nullptr, !parts[i].imageLeaf);
    }
}

}  // namespace
