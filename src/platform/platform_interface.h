// Base of the platform implementations: the native-layer operations, with bodies that answer at once.
#pragma once

#include <string>

namespace zorvek {

// The defaults stand for a native side that always succeeds: a login, an ad or a payment is
// answered inside the call, through GameEntry::Platform(), with the text the native service would
// send. Implementations that reach a real native layer override what they support.
class PlatformInterface {
  public:
    PlatformInterface() = default;
    PlatformInterface(const PlatformInterface&) = delete;
    PlatformInterface& operator=(const PlatformInterface&) = delete;
    virtual ~PlatformInterface() = default;

    virtual void HideLogo() {}
    virtual void Vibrate(int time) { static_cast<void>(time); }
    virtual void CheckVersion() {}
    virtual bool IsIphoneX() { return false; }
    virtual std::string GetChannel() { return {}; }
    // Answers LoginData with {"openid": the device identifier, "name": the player's nickname}.
    virtual void Login(int type);
    // Answers OnVideoAdReward with "type#1#placeId" (watched to the end).
    virtual void ShowAd(int type, const std::string& placeId, int px, int py);
    virtual void CloseAd(int type) { static_cast<void>(type); }
    // Answers PaymentReturnData with "payId#1".
    virtual void ToPay(int payId, int payType);
    virtual void SubmitScore(int type, int score) {
        static_cast<void>(type);
        static_cast<void>(score);
    }
    virtual void OpenLeaderboards() {}
    virtual bool JoinQQGroup(const std::string& key) {
        static_cast<void>(key);
        return false;
    }
    virtual void CopyToClipboard(const std::string& input) { static_cast<void>(input); }
};

}  // namespace zorvek
