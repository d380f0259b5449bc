/*
 * Draws labelled boxes in place of banner and native ads and keeps a reference to the shown node
 * of a type in a map. Show turns the type into a caption, anchor and offset, drops the earlier box
 * of that type and builds the new one under the parent. Close and the destructor destroy what is
 * still there.
 */
#include "platform/ad_placeholders.h"

#include "platform/overlay_nodes.h"

namespace zorvek {

namespace {

constexpr engine::Color kPlaceholder{0.22f, 0.24f, 0.3f, 0.94f};
constexpr engine::Color kCaption{0.9f, 0.9f, 0.9f, 1.0f};

}  // namespace

AdPlaceholders::~AdPlaceholders() {
    for (const auto& [type, node] : m_Shown) {
        if (engine::Node* shown = node.Get()) shown->Destroy();
    }
}

bool AdPlaceholders::Show(AdsType type, const std::string& placeId, engine::Vector2 top) {
    const char* kind = nullptr;
    engine::Vector2 anchor{};
    engine::Vector2 position{};
    engine::Vector2 size = kBannerSize;
    switch (type) {
        case AdsType::AT_Banner_Top:
            kind = "横幅广告";
            anchor = {0.5f, 1.0f};
            // The offset goes to the middle of the box, so moving 150 / 2 = 75 units down from the
            // top edge keeps the whole strip on the canvas.
            position = {0.0f, -kBannerSize.y / 2.0f};
            break;
        case AdsType::AT_Banner_Bottom:
            kind = "横幅广告";
            anchor = {0.5f, 0.0f};
            position = {0.0f, kBannerSize.y / 2.0f};
            break;
        case AdsType::AT_Native:
            kind = "原生广告";
            size = kNativeSize;
            position = {top.x, top.y - kNativeSize.y / 2.0f};
            break;
        case AdsType::AT_Interstitial:
        case AdsType::AT_RewardVideo:
            return false;
    }
    // Runs only once the type is accepted, and before the map entry is overwritten, which by
    // itself would leave the old node in the scene.
    Close(type);
    const std::string name =
        type == AdsType::AT_Native ? "NativeAd" : "Banner" + std::to_string(static_cast<int>(type));
    engine::Node& node = OverlayNodes::Box(m_Parent, name, anchor, position, size, kPlaceholder);
    OverlayNodes::Label(node, "Caption", std::string(kind) + " " + placeId + "（桌面模拟）", 40, kCaption);
    OverlayNodes::LetPointerThrough(node);
    m_Shown[type] = &node;
    return true;
}

void AdPlaceholders::Close(AdsType type) {
    const auto found = m_Shown.find(type);
    if (found == m_Shown.end()) return;
    if (engine::Node* shown = found->second.Get()) shown->Destroy();
    m_Shown.erase(found);
}

engine::Node* AdPlaceholders::Find(AdsType type) const {
    const auto found = m_Shown.find(type);
    return found != m_Shown.end() ? found->second.Get() : nullptr;
}

}  // namespace zorvek
