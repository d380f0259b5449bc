/*
 * Builds a full-screen ad from scene nodes and, for a video, counts its seconds down. The length
 * alone picks the form: above 0 it is a video with a progress bar and a count-down text, otherwise
 * an interstitial with just the picture and the close button. Advance lowers the time left and
 * redraws it through ShowLeft. A click or Close only calls the owner's handler, and the owner
 * decides when the object goes.
 */
#include "platform/full_screen_ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "platform/overlay_nodes.h"

namespace zorvek {

namespace {

constexpr engine::Color kShade{0.02f, 0.02f, 0.05f, 0.8f};
constexpr engine::Color kVideoPicture{0.93f, 0.36f, 0.16f, 1.0f};
constexpr engine::Color kInterstitialPicture{0.2f, 0.45f, 0.85f, 1.0f};
constexpr engine::Color kTrack{0.3f, 0.3f, 0.34f, 1.0f};
constexpr engine::Color kFill{1.0f, 0.82f, 0.2f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Vector2 kCentre{0.5f, 0.5f};
constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
constexpr engine::Vector2 kTopRight{1.0f, 1.0f};

}  // namespace

FullScreenAdOverlay::FullScreenAdOverlay(engine::Node& parent, const std::string& placeId, float seconds,
                                         Events events)
    : m_Seconds(std::max(seconds, 0.0f)), m_Left(m_Seconds), m_Events(std::move(events)) {
    // A negative length was raised to 0 above, so it gives an interstitial too.
    const bool video = m_Seconds > 0.0f;
    engine::Node& root = OverlayNodes::Layer(parent, video ? kVideoNodeName : kInterstitialNodeName, kShade);
    m_Root = &root;
    const engine::Vector2 pictureSize =
        video ? engine::Vector2{1000.0f, 562.0f} : engine::Vector2{900.0f, 1400.0f};
    engine::Node& picture = OverlayNodes::Box(root, "Picture", kCentre, {0.0f, 60.0f}, pictureSize,
                                              video ? kVideoPicture : kInterstitialPicture);
    picture.AddComponent<engine::Button>().OnClick().AddListener([this] {
        // A copy: the handler may close this overlay.
        const auto onClick = m_Events.onClick;
        if (onClick) onClick();
    });
    OverlayNodes::Label(picture, "Title",
                        (video ? "激励视频广告\n" : "插屏广告\n") + placeId + "\n（桌面模拟）", 64, kWhite);
    OverlayNodes::Button(root, "CloseButton", "关闭", kTopRight, {-120.0f, -110.0f}, {180.0f, 110.0f},
                         [this] { Close(); });
    // For an interstitial m_Progress and m_CountDown stay null, which ShowLeft tests for.
    if (!video) return;
    engine::Node& track =
        OverlayNodes::Box(root, "Progress", kCentre, {0.0f, -280.0f}, {1000.0f, 24.0f}, kTrack);
    engine::Node& fill = OverlayNodes::Layer(track, "Fill", kFill);
    m_Progress = fill.GetComponent<engine::Image>();
    m_Progress->SetType(engine::Image::Type::Filled);
    engine::Node& countDown =
        OverlayNodes::Box(root, "CountDown", kTopLeft, {300.0f, -110.0f}, {520.0f, 110.0f}, kShade);
    m_CountDown = &OverlayNodes::Label(countDown, "Text", "", 48, kWhite);
    ShowLeft();
}

FullScreenAdOverlay::~FullScreenAdOverlay() {
    if (engine::Node* root = m_Root.Get()) root->Destroy();
}

void FullScreenAdOverlay::Advance(float dt) {
    // Once watched, the time left no longer changes, so the reward text stays as it is.
    if (Watched()) return;
    m_Left -= dt;
    ShowLeft();
}

void FullScreenAdOverlay::Close() {
    // A copy: the handler usually ends this overlay.
    const auto onClose = m_Events.onClose;
    // Watched() is read before the handler runs. Nothing here may touch the object after the call,
    // as it may be destroyed by then.
    if (onClose) onClose(Watched());
}

void FullScreenAdOverlay::ShowLeft() {
    if (m_CountDown == nullptr || m_Progress == nullptr) return;
    // With 12 of 30 seconds left the bar is at 1 - 12 / 30 = 0.6. The last step can take m_Left
    // below 0, hence the clamp. Both pointers are set only for a video, so m_Seconds is above 0
    // here.
    m_Progress->SetFillAmount(1.0f - std::max(m_Left, 0.0f) / m_Seconds);
    // Rounded up, so 11.2 seconds left reads 12 and the text never shows 0 before the reward is
    // earned.
    m_CountDown->SetText(Watched() ? std::string("奖励已获得")
                                   : std::to_string(static_cast<int>(std::ceil(m_Left))) + " 秒后可获得奖励");
}

}  // namespace zorvek
