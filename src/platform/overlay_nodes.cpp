/*
 * Creates child nodes under a given parent and sets their anchors, sizes and components, so that
 * an overlay can be put together from a few calls. Layer and Box give a node an Image, Label gives
 * it a Text, and Button combines a Box, a click listener and a Label.
 */
#include "platform/overlay_nodes.h"

#include <utility>

#include "engine/components/button.h"
#include "engine/components/graphic.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/node.h"

namespace zorvek {

namespace {

constexpr engine::Color kButtonColor{0.16f, 0.68f, 0.38f, 1.0f};
constexpr engine::Color kCaptionColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr int kCaptionFontSize = 44;

// With the anchors at opposite corners of the parent, a size delta of zero makes the node exactly
// as large as the parent.
void Stretch(engine::Node& node) {
    node.SetAnchorMin({0.0f, 0.0f});
    node.SetAnchorMax({1.0f, 1.0f});
    node.SetSizeDelta({0.0f, 0.0f});
}

}  // namespace

engine::Node& OverlayNodes::Layer(engine::Node& parent, std::string name, engine::Color color) {
    engine::Node& node = *parent.CreateChild(std::move(name));
    Stretch(node);
    node.AddComponent<engine::Image>().SetColor(color);
    return node;
}

engine::Node& OverlayNodes::Box(engine::Node& parent, std::string name, engine::Vector2 anchor,
                                engine::Vector2 position, engine::Vector2 size, engine::Color color) {
    engine::Node& node = *parent.CreateChild(std::move(name));
    // Equal anchors tie the node to one point, so the size delta is its full size. The anchor
    // {0.5, 0} with the position {170, 110} puts the centre 170 to the right of and 110 above the
    // middle of the bottom edge.
    node.SetAnchorMin(anchor);
    node.SetAnchorMax(anchor);
    node.SetSizeDelta(size);
    node.SetAnchoredPosition(position);
    node.AddComponent<engine::Image>().SetColor(color);
    return node;
}

engine::Text& OverlayNodes::Label(engine::Node& parent, std::string name, std::string text, int fontSize,
                                  engine::Color color) {
    engine::Node& node = *parent.CreateChild(std::move(name));
    Stretch(node);
    auto& label = node.AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetAlignment(engine::Text::Alignment::MiddleCenter);
    label.SetColor(color);
    // A caption covers its whole button, so the pointer has to pass through it to the box below.
    label.SetRaycastTarget(false);
    // Typed nicknames are shown as they are, tags and all.
    label.SetRichText(false);
    return label;
}

engine::Node& OverlayNodes::Button(engine::Node& parent, std::string name, std::string caption,
                                   engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                   std::function<void()> onClick) {
    engine::Node& node = Box(parent, std::move(name), anchor, position, size, kButtonColor);
    node.AddComponent<engine::Button>().OnClick().AddListener(std::move(onClick));
    Label(node, "Caption", std::move(caption), kCaptionFontSize, kCaptionColor);
    return node;
}

void OverlayNodes::LetPointerThrough(engine::Node& node) {
    // Reaches the graphics present at this moment; call it once the subtree is complete, as nodes
    // added later take the pointer again.
    for (engine::Graphic* graphic : node.GetComponentsInChildren<engine::Graphic>(true)) {
        graphic->SetRaycastTarget(false);
    }
}

}  // namespace zorvek
