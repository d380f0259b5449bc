// The Android platform implementation: static calls into the native service class over JNI.
#pragma once

// Built for Android, and against a desktop JDK's jni.h when ZORVEK_JNI is defined (checks).
#if defined(__ANDROID__) || defined(ZORVEK_JNI)

#include <jni.h>

#include <string>

#include "platform/platform_interface.h"

namespace zorvek {

// Calls the static methods of com.zorvek.service.JniService. The class is looked up once, in
// JNI_OnLoad, because threads attached from native code can not find application classes.
// Answers come back through the service's native entry (JniMessageEntry), queued for the bridge.
// Texts cross as UTF-16, so characters beyond the basic plane survive.
class JniComponent final : public PlatformInterface {
  public:
    static constexpr const char* kServiceClass = "com/zorvek/service/JniService";

    // Takes the process's Java VM, a global reference to the service class, and registers the
    // service's native entry; false (logged) when the class or its entry is missing.
    static bool OnLoad(JavaVM* vm);
    // Drops the class reference (the library is unloaded, or a check is done with the VM).
    static void OnUnload();

    // Makes mAndroidObject with the class's no-argument constructor.
    JniComponent();
    ~JniComponent() override;

    void HideLogo() override;
    // The native side takes the duration three times over.
    void Vibrate(int time) override;
    void CheckVersion() override {}
    bool IsIphoneX() override { return false; }
    std::string GetChannel() override;
    void Login(int type) override;
    void ShowAd(int type, const std::string& placeId, int px, int py) override;
    void CloseAd(int type) override;
    void ToPay(int payId, int payType) override;
    void SubmitScore(int type, int score) override {
        static_cast<void>(type);
        static_cast<void>(score);
    }
    void OpenLeaderboards() override {}
    bool JoinQQGroup(const std::string& key) override {
        static_cast<void>(key);
        return false;
    }
    void CopyToClipboard(const std::string& input) override;

  private:
    // Global reference to the service instance; null when the class was not found.
    jobject mAndroidObject = nullptr;
};

}  // namespace zorvek

#endif
