// The desktop stand-in of the phone's native service: ads, WeChat login, payment, vibration, channel,
// clipboard and launch logo, answered with the messages the phone's service sends.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/node.h"
#include "platform/ad_placeholders.h"
#include "platform/call_back_status.h"
#include "platform/delayed_actions.h"
#include "platform/desktop_host.h"
#include "platform/desktop_service_settings.h"
#include "platform/full_screen_ad_overlay.h"
#include "platform/native_message_queue.h"
#include "platform/nickname_dialog.h"
#include "platform/platform_interface.h"
#include "server/net_login_data.h"

namespace zorvek {

// Draws what a phone would show as nodes of the scene, in a canvas above every form: the launch
// logo until HideLogo, banners and the native ad as placeholders, full-screen ads with a close
// button, the nickname dialog of the first login. Answers go to the message queue, so they reach
// the bridge at a later frame as a phone's do. Answers nobody has to wait for come after
// kAnswerDelaySeconds of game time. The same in a window and headless, apart from drawing.
class DesktopNativeService final : public PlatformInterface, private DesktopHost::Listener {
  public:
    static constexpr const char* kNodeName = "NativeService";
    static constexpr const char* kLogoNodeName = "LaunchLogo";
    // Above every form and the loading screen, below the data-table error screen.
    static constexpr int kSortingOrder = 31800;
    static constexpr float kAnswerDelaySeconds = 0.5f;
    // Bounds of a shake, in milliseconds (a vibration of t lasts 3 t, as the phone is asked).
    static constexpr int kShortestShakeMs = 50;
    static constexpr int kLongestShakeMs = 1000;

    // Adds its node under `scene` and listens to `host` (the window's, or none).
    DesktopNativeService(engine::Node& scene, DesktopServiceSettings settings,
                         NativeMessageQueue& messages = NativeMessageQueue::Shared(),
                         DesktopHost* host = DesktopHost::Current());
    ~DesktopNativeService() override;

    void HideLogo() override;
    void Vibrate(int time) override;
    // The configured channel name.
    std::string GetChannel() override;
    // The stand-in account of the data directory; the first one is named in the nickname dialog in
    // a window. Empty text for a failure or a cancelled dialog.
    void Login(int type) override;
    // Banners and the native ad (at px, py from the screen's top-left corner) are placed and
    // reported shown; a rewarded video or an interstitial covers the game until closed, then
    // answers with its final status. One full-screen ad at a time: another fails meanwhile.
    void ShowAd(int type, const std::string& placeId, int px, int py) override;
    void CloseAd(int type) override;
    void ToPay(int payId, int payType) override;
    void CopyToClipboard(const std::string& input) override;

    // The window lost or regained the focus; a return after a loss sends EnterForeground.
    void OnFocusChanged(bool focused) override;

    engine::Node* GetNode() const { return m_Root.Get(); }
    FullScreenAdOverlay* Overlay() const { return m_Overlay.get(); }
    NicknameDialog* Dialog() const { return m_Dialog.get(); }
    // True while a full-screen ad or the nickname dialog covers the game and takes its input.
    bool CoversGame() const { return m_Overlay != nullptr || m_Dialog != nullptr; }
    const AdPlaceholders& Placeholders() const { return *m_Placeholders; }

  private:
    struct FullScreenRequest {
        int type = 0;
        std::string placeId;
    };

    void OnTextInput(std::string_view text) override;
    void OnTextErase() override;
    void Tick(float dt);
    void Post(std::string_view method, std::string text);
    void PostAd(int type, CallBackStatus status, const std::string& placeId);
    void PostLogin(const NetLoginData& account);
    // Runs the action after kAnswerDelaySeconds.
    void Later(std::function<void()> action);
    void ShowFullScreen(int type, const std::string& placeId);
    void EndFullScreen(CallBackStatus status);
    void OnNickName(std::optional<std::string> nickName);

    DesktopServiceSettings m_Settings;
    NativeMessageQueue& m_Messages;
    DesktopHost* m_Host = nullptr;
    engine::Node::Ref m_Root;
    engine::Node::Ref m_Logo;
    DelayedActions m_Later;
    std::unique_ptr<AdPlaceholders> m_Placeholders;
    std::unique_ptr<FullScreenAdOverlay> m_Overlay;
    FullScreenRequest m_OverlayRequest;
    // Tells a delayed answer whether the overlay it was meant for is still the one shown.
    unsigned m_OverlaySerial = 0;
    std::unique_ptr<NicknameDialog> m_Dialog;
    bool m_FocusLost = false;
};

}  // namespace zorvek
