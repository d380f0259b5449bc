/*
 * Answers platform requests on a desktop by drawing nodes over the scene and posting text messages
 * to a queue. A FrameTick on the root node drives Tick, which moves the open full-screen ad on and
 * then the delayed answers. The settings decide whether logins, ads and payments succeed. The
 * nickname dialog and the full-screen ad call back into the service, which destroys them and posts
 * the result, so there is at most one of either at a time.
 */
#include "platform/desktop_native_service.h"

#include <algorithm>
#include <utility>

#include "engine/components/canvas.h"
#include "engine/components/graphic_raycaster.h"
#include "engine/data_dir.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "platform/ads_type.h"
#include "platform/frame_tick.h"
#include "platform/overlay_nodes.h"
#include "platform/stand_in_account.h"
#include "startup/config_component.h"
#include "startup/game_entry.h"

namespace zorvek {

namespace {

using Answer = DesktopServiceSettings::Answer;

constexpr engine::Color kLogoBackground{0.98f, 0.97f, 0.94f, 1.0f};
constexpr engine::Color kLogoInk{0.85f, 0.22f, 0.2f, 1.0f};

// The ad status a failing policy answers with; none for the policies that show the ad.
std::optional<CallBackStatus> AdFailure(Answer answer) {
    switch (answer) {
        case Answer::Fail:
            return CallBackStatus::CALL_FALIED;
        case Answer::LoadFail:
            return CallBackStatus::CALL_LOADFALIED;
        case Answer::Error:
            return CallBackStatus::CALL_ERROR;
        case Answer::Watch:
        case Answer::Success:
        case Answer::Cancel:
            break;
    }
    return std::nullopt;
}

CallBackStatus PayStatus(Answer answer) {
    switch (answer) {
        case Answer::Success:
            return CallBackStatus::CALL_SUCCESS;
        case Answer::Cancel:
            return CallBackStatus::CALL_CANCEL;
        case Answer::Watch:
        case Answer::Fail:
        case Answer::LoadFail:
        case Answer::Error:
            break;
    }
    // The policies without a payment status of their own, Watch and LoadFail among them, count as
    // a failed payment.
    return CallBackStatus::CALL_FALIED;
}

// A screen point measured from the top-left corner, in pixels, as a canvas point.
engine::Vector2 CanvasPointOf(int px, int py) {
    // Projects two canvas points to find the origin and the pixels per canvas unit, then inverts
    // that mapping. With the origin at (0, 0), a scale of 2 and a screen 1000 pixels high, pixel
    // (200, 100) becomes (100, 450).
    const engine::Vector2 origin = engine::Screen::CanvasToScreen({0.0f, 0.0f});
    const float scale = engine::Screen::CanvasToScreen({1.0f, 0.0f}).x - origin.x;
    // Such a scale cannot be divided by, so the point falls back to the canvas origin.
    if (scale <= 0.0f) return {};
    const float fromBottom = engine::Screen::Size().y - static_cast<float>(py);
    return {(static_cast<float>(px) - origin.x) / scale, (fromBottom - origin.y) / scale};
}

engine::Node& MakeRoot(engine::Node& scene, std::function<void(float)> tick) {
    engine::Node& root = *scene.CreateChild(DesktopNativeService::kNodeName);
    // Anchors at opposite corners with no extra size stretch the root over its whole parent.
    root.SetAnchorMin({0.0f, 0.0f});
    root.SetAnchorMax({1.0f, 1.0f});
    root.SetSizeDelta({0.0f, 0.0f});
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(DesktopNativeService::kSortingOrder);
    root.AddComponent<engine::GraphicRaycaster>();
    root.AddComponent<FrameTick>(std::move(tick));
    return root;
}

}  // namespace

DesktopNativeService::DesktopNativeService(engine::Node& scene, DesktopServiceSettings settings,
                                           NativeMessageQueue& messages, DesktopHost* host)
    : m_Settings(settings), m_Messages(messages), m_Host(host) {
    // The callback holds this, so the node must not tick once the service is gone; the destructor
    // destroys it.
    engine::Node& root = MakeRoot(scene, [this](float dt) { Tick(dt); });
    m_Root = &root;
    m_Placeholders = std::make_unique<AdPlaceholders>(root);
    engine::Node& logo = OverlayNodes::Layer(root, kLogoNodeName, kLogoBackground);
    OverlayNodes::Label(logo, "Title", "Zorvek", 160, kLogoInk);
    m_Logo = &logo;
    if (m_Host != nullptr) m_Host->SetListener(this);
}

DesktopNativeService::~DesktopNativeService() {
    // The window may have closed first. Comparing the pointers does not touch the host, which is
    // called only if it is still the current one.
    if (m_Host != nullptr && DesktopHost::Current() == m_Host) {
        m_Host->SetListener(nullptr);
        if (m_Dialog != nullptr) m_Host->SetTextInput(false);
    }
    // What was built under the root goes before the root itself.
    m_Dialog.reset();
    m_Overlay.reset();
    m_Placeholders.reset();
    if (engine::Node* root = m_Root.Get()) root->Destroy();
}

void DesktopNativeService::HideLogo() {
    if (engine::Node* logo = m_Logo.Get()) logo->Destroy();
}

void DesktopNativeService::Vibrate(int time) {
    if (m_Host == nullptr) return;
    // A time of 10 gives 30 ms and is raised to 50, 100 gives 300 ms, and 400 gives 1200 ms and is
    // cut to 1000.
    const int milliseconds = std::clamp(time * 3, kShortestShakeMs, kLongestShakeMs);
    m_Host->Shake(static_cast<float>(milliseconds) / 1000.0f);
}

std::string DesktopNativeService::GetChannel() {
    const ConfigComponent* config = GameEntry::Config();
    return config != nullptr ? config->ChannelName : std::string();
}

void DesktopNativeService::Login(int type) {
    static_cast<void>(type);
    if (m_Settings.login == Answer::Fail) {
        Later([this] { Post("LoginData", ""); });
        return;
    }
    const std::filesystem::path directory = engine::DataDir::Path();
    std::optional<NetLoginData> account = StandInAccount::Load(directory);
    // Without a window nobody can type a name, so a missing account is created straight away.
    if (!account && !m_Settings.window) account = StandInAccount::Create(directory, "");
    if (account) {
        Later([this, login = std::move(*account)] { PostLogin(login); });
        return;
    }
    // A repeated login while the dialog is open gets no message of its own; the one dialog posts a
    // single LoginData.
    if (m_Dialog != nullptr) return;
    m_Dialog = std::make_unique<NicknameDialog>(
        *m_Root.Get(), StandInAccount::kDefaultNickName,
        [this](std::optional<std::string> nickName) { OnNickName(std::move(nickName)); });
    if (m_Host != nullptr) m_Host->SetTextInput(true);
}

void DesktopNativeService::OnNickName(std::optional<std::string> nickName) {
    // The dialog itself makes this call. The name is held by value, so it outlives the dialog
    // destroyed here.
    m_Dialog.reset();
    if (m_Host != nullptr) m_Host->SetTextInput(false);
    if (!nickName) {
        Post("LoginData", "");
        return;
    }
    PostLogin(StandInAccount::Create(engine::DataDir::Path(), std::move(*nickName)));
}

void DesktopNativeService::ShowAd(int type, const std::string& placeId, int px, int py) {
    // Checked before the type, so a failing policy covers banners and the native ad too, and
    // nothing is drawn.
    if (const std::optional<CallBackStatus> failure = AdFailure(m_Settings.ads)) {
        Later([this, type, placeId, status = *failure] { PostAd(type, status, placeId); });
        return;
    }
    const auto adType = static_cast<AdsType>(type);
    switch (adType) {
        case AdsType::AT_Banner_Top:
        case AdsType::AT_Banner_Bottom:
        case AdsType::AT_Native:
            m_Placeholders->Show(adType, placeId, CanvasPointOf(px, py));
            PostAd(type, CallBackStatus::CALL_AD_SHOW, placeId);
            return;
        case AdsType::AT_Interstitial:
        case AdsType::AT_RewardVideo:
            ShowFullScreen(type, placeId);
            return;
    }
    // Reached only by a number that matches no AdsType, since the cases above all return.
    engine::Log::Warning("The stand-in native service has no ad of type {0}.", type);
    Later([this, type, placeId] { PostAd(type, CallBackStatus::CALL_ERROR, placeId); });
}

void DesktopNativeService::ShowFullScreen(int type, const std::string& placeId) {
    // Returns before m_OverlayRequest is written, so the open ad still reports under its own type
    // and place.
    if (m_Overlay != nullptr) {
        Later([this, type, placeId] { PostAd(type, CallBackStatus::CALL_FALIED, placeId); });
        return;
    }
    const bool video = type == static_cast<int>(AdsType::AT_RewardVideo);
    FullScreenAdOverlay::Events events;
    events.onClick = [this, type, placeId] { PostAd(type, CallBackStatus::CALL_AD_CLICK, placeId); };
    events.onClose = [this](bool watched) {
        EndFullScreen(watched ? CallBackStatus::CALL_SUCCESS : CallBackStatus::CALL_CANCEL);
    };
    // An interstitial gets 0 seconds and so counts as watched from the start: closing it reports
    // CALL_SUCCESS.
    m_Overlay = std::make_unique<FullScreenAdOverlay>(
        *m_Root.Get(), placeId, video ? m_Settings.videoSeconds : 0.0f, std::move(events));
    m_OverlayRequest = {type, placeId};
    const unsigned serial = ++m_OverlaySerial;
    PostAd(type, CallBackStatus::CALL_AD_SHOW, placeId);
    if (m_Settings.ads == Answer::Watch) return;
    // Cancel applies to videos only; under it an interstitial still ends with CALL_SUCCESS.
    const CallBackStatus status = video && m_Settings.ads == Answer::Cancel ? CallBackStatus::CALL_CANCEL
                                                                            : CallBackStatus::CALL_SUCCESS;
    // If ad 1 is closed by hand and ad 2 opens before this runs, the answer holds serial 1 while
    // m_OverlaySerial is 2, so ad 2 stays open.
    Later([this, serial, status] {
        if (m_Overlay != nullptr && m_OverlaySerial == serial) EndFullScreen(status);
    });
}

void DesktopNativeService::EndFullScreen(CallBackStatus status) {
    // Moves the request out first, which leaves the field empty for the next ad and gives PostAd
    // values that do not depend on the overlay.
    const FullScreenRequest request = std::exchange(m_OverlayRequest, {});
    m_Overlay.reset();
    PostAd(request.type, status, request.placeId);
}

void DesktopNativeService::CloseAd(int type) {
    const auto adType = static_cast<AdsType>(type);
    // Of the full-screen ads only an interstitial closes on request, and its result is posted
    // through onClose. A rewarded video falls through to the placeholders, which hold no entry for
    // its type, so it stays open.
    if (adType == AdsType::AT_Interstitial && m_Overlay != nullptr && m_OverlayRequest.type == type) {
        m_Overlay->Close();
        return;
    }
    m_Placeholders->Close(adType);
}

void DesktopNativeService::ToPay(int payId, int payType) {
    static_cast<void>(payType);
    // Settled at the time of the request. Payment 7 under Cancel is later posted as "7#4".
    const CallBackStatus status = PayStatus(m_Settings.pay);
    Later([this, payId, status] {
        Post("PaymentReturnData", engine::Log::Format("{0}#{1}", payId, static_cast<int>(status)));
    });
}

void DesktopNativeService::CopyToClipboard(const std::string& input) {
    if (m_Host != nullptr && !m_Host->SetClipboardText(input)) {
        engine::Log::Warning("The clipboard did not take the text.");
    }
}

void DesktopNativeService::OnFocusChanged(bool focused) {
    if (!focused) {
        m_FocusLost = true;
        return;
    }
    // Gaining the focus without an earlier loss sends nothing.
    if (!m_FocusLost) return;
    m_FocusLost = false;
    Post("EnterForeground", "focus");
}

void DesktopNativeService::OnTextInput(std::string_view text) {
    if (m_Dialog != nullptr) m_Dialog->Type(text);
}

void DesktopNativeService::OnTextErase() {
    if (m_Dialog != nullptr) m_Dialog->Erase();
}

void DesktopNativeService::Tick(float dt) {
    // Comes before the delayed answers because one of them may destroy the overlay.
    if (m_Overlay != nullptr) m_Overlay->Advance(dt);
    m_Later.Advance(dt);
}

void DesktopNativeService::Post(std::string_view method, std::string text) {
    // The message carries the number of the frame it was posted in.
    m_Messages.Post(std::string(method), std::move(text), engine::Time::FrameCount());
}

void DesktopNativeService::PostAd(int type, CallBackStatus status, const std::string& placeId) {
    // A rewarded video watched at place "p1" gives "4#1#p1".
    Post("OnVideoAdReward", engine::Log::Format("{0}#{1}#{2}", type, static_cast<int>(status), placeId));
}

void DesktopNativeService::PostLogin(const NetLoginData& account) {
    Post("LoginData", engine::ToJson(account));
}

void DesktopNativeService::Later(std::function<void()> action) {
    // The actions capture this. The list is a member, so those still waiting when the service is
    // destroyed are dropped without running.
    m_Later.After(kAnswerDelaySeconds, std::move(action));
}

}  // namespace zorvek
