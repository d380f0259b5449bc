// The game's bridge to the phone's native layer: ads, WeChat login, payment, vibration, channel, logo.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/trace.h"
#include "framework/framework_component.h"
#include "platform/ads_type.h"
#include "platform/call_back_status.h"
#include "platform/native_message_queue.h"
#include "platform/platform_interface.h"

namespace engine {
struct ScriptCommand;
}

namespace zorvek {

class GMBillingInfo;

// Requests go to the platform implementation; each call into it writes a trace line
// {"kind":"native","call":NAME,"args":[...]}. The native side answers with one text per message
// (LoginData, OnVideoAdReward, PaymentReturnData, EnterForeground), posted to a message queue and
// delivered by Update, each writing {"kind":"native","call":NAME,"args":[TEXT],"answer":true}. An
// answer calls
// the handler stored for its request once and removes it; an unreadable one is a failure of its
// request. Main thread only.
class PlatformComponent final : public framework::FrameworkComponent {
  public:
    // The answer's object (the login record, the ad type or the pay id as an int; empty when there
    // is none) and its status.
    using CallBack = std::function<void(const std::any& data, CallBackStatus status)>;

    static constexpr std::string_view LoginKey = "Login";
    static constexpr std::string_view ToPayKey = "ToPay";
    static constexpr std::string_view AdKeyPrefix = "AD_";

    // The object the native side addresses its messages to.
    static constexpr std::string_view kMessageTarget = "Platform";

    // Without an implementation the Android build makes a JniComponent and every other build uses
    // the default bodies, which answer at once. Answers posted to `messages` are delivered here.
    explicit PlatformComponent(std::unique_ptr<PlatformInterface> platform = nullptr,
                               NativeMessageQueue& messages = NativeMessageQueue::Shared());
    // Drops the answers not delivered yet.
    ~PlatformComponent() override;

    // Delivers the messages posted to the queue before this frame, in order.
    void Update(float elapseSeconds, float realElapseSeconds) override;

    // Requests.
    // A rewarded video sends analytics 100002 first. A handler replaces the one of the same placement.
    void ShowAD(AdsType type, const std::string& placeId, CallBack callBack, int px, int py);
    void CloseAd(AdsType type);
    // WeChat login. While a login is pending a second one is refused: its handler is called at once
    // with no record and CALL_FALIED, and the native side is not asked again.
    void Login(CallBack action);
    // Replaces any pending payment handler, then asks for the row's product.
    void ToPay(const GMBillingInfo& bInfo, CallBack callBack);
    // Does nothing: payments are made by billing row.
    void ToPay(int pId, CallBack callBack);
    // Only while the "VibrateSwitch" dictionary value (default 1) is non-zero; isBattle is not used.
    void Vibrate(int time, bool isBattle);
    void HideLogo();
    void CheckVersion();
    bool IsIphoneX();
    std::string GetChannel();
    void SubmitScore(int type, int score);
    void OpenLeaderboards();
    bool JoinQQGroup(const std::string& key);
    void CopyToClipboard(const std::string& input);
    // From the engine's device model.
    bool IsIpad() const;
    // The model, lower-cased and trimmed, starts with "ipa" (and so not with "iph").
    static bool IsIpadModel(std::string_view model);

    // Answers.
    // The login record as JSON ("openid", "name", "iconurl"); empty (or unreadable) means failure.
    void LoginData(const std::string& data);
    // "adType#status#placeId". Show and click reports (8, 9) only feed analytics and leave the
    // handler waiting; any other status ends the wait. An unreadable type or status fails the
    // placement's request; without a placement every ad request still waiting fails.
    void OnVideoAdReward(const std::string& data);
    // "payId#status"; unreadable, the payment fails.
    void PaymentReturnData(const std::string& data);
    // The app is back in front: the interstitial "3002", without a handler; key is not used.
    void EnterForeground(const std::string& key);

    // Delivers a native message by method name; false, with a warning, for an unknown name.
    bool ReceiveMessage(std::string_view method, const std::string& text);
    // The script command `native MESSAGE TEXT`, delivered to GameEntry::Platform().
    static void RunScriptCommand(const engine::ScriptCommand& command);

    bool HasCallBack(std::string_view key) const { return mCallBacks.find(key) != mCallBacks.end(); }

  private:
    // Writes the trace line of a call into the implementation and returns it.
    PlatformInterface& Call(std::string_view name, engine::Trace::Fields args);
    // Takes the handler stored under key out and calls it; nothing when there is none.
    void Answer(std::string_view key, const std::any& data, CallBackStatus status);
    // Every ad handler still stored gets (none, CALL_FALIED).
    void FailWaitingAds();

    std::unique_ptr<PlatformInterface> mPlatform;
    NativeMessageQueue& mMessages;
    std::map<std::string, CallBack, std::less<>> mCallBacks;
};

}  // namespace zorvek
