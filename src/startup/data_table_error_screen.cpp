/*
 * Builds a full-screen error panel in code from a dark image and one centred text, so reporting a
 * failed table needs no loaded template. Show finds an earlier panel by its node name and extends
 * its text; otherwise it creates the panel.
 */
#include "startup/data_table_error_screen.h"

#include <string>

#include "engine/components/canvas.h"
#include "engine/components/graphic_raycaster.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/node.h"

namespace zorvek {

namespace {

// Anchors on the parent's corners with a zero size delta give the node its parent's size.
void FillParent(engine::Node& node) {
    node.SetAnchorMin({0.0f, 0.0f});
    node.SetAnchorMax({1.0f, 1.0f});
    node.SetSizeDelta({0.0f, 0.0f});
}

}  // namespace

engine::Node& DataTableErrorScreen::Show(engine::Node& scene, std::string_view dataTableName,
                                         std::string_view message) {
    const std::string line =
        "数据表“" + std::string(dataTableName) + "”加载失败，请重新安装游戏。\n" + std::string(message);
    if (engine::Node* shown = scene.FindChild(kNodeName)) {
        // The name must match the child created below, since the result is used directly.
        auto* text = shown->Find("Message")->GetComponent<engine::Text>();
        text->SetText(text->GetText() + "\n\n" + line);
        return *shown;
    }
    engine::Node& screen = *scene.CreateChild(kNodeName);
    FillParent(screen);
    auto& canvas = screen.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(kSortingOrder);
    screen.AddComponent<engine::GraphicRaycaster>();
    auto& background = screen.AddComponent<engine::Image>();
    background.SetColor({0.08f, 0.08f, 0.1f, 1.0f});

    engine::Node& messageNode = *screen.CreateChild("Message");
    FillParent(messageNode);
    // With stretched anchors the size delta is added to the parent's size: a parent 1080 wide
    // leaves 960 for the text.
    messageNode.SetSizeDelta({-120.0f, -240.0f});
    auto& text = messageNode.AddComponent<engine::Text>();
    text.SetText(line);
    text.SetFontSize(44);
    text.SetAlignment(engine::Text::Alignment::MiddleCenter);
    text.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    text.SetRaycastTarget(false);
    return screen;
}

}  // namespace zorvek
