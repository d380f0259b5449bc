// Check of the JNI bridge in a desktop JVM: the game's JniComponent calls the Java service, whose
// answers come back through the game's native entry into the message queue, texts intact.
// Usage: jni_bridge_check CLASS_PATH (the compiled service classes and their check services).
#include <jni.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/java_string.h"
#include "platform/jni_component.h"
#include "platform/native_message_queue.h"

namespace {

// Starts a Java VM inside this process, installs the check services, calls the bridge through a
// JniComponent and compares the messages that come back with a fixed list. The VM must exist
// before OnLoad, and the check services are installed before the component's first call. Answers
// gather in the shared NativeMessageQueue and are taken after the last call. Fail returns 1 so
// that it serves both as the exit code of a setup step that ends the run and as an addend to the
// failure count, which lets one run report several mismatches.
int Fail(const std::string& what) {
    std::fprintf(stderr, "jni_bridge_check: %s\n", what.c_str());
    return 1;
}

std::string Describe(const std::vector<zorvek::NativeMessageQueue::Message>& messages) {
    std::string text;
    for (const auto& message : messages) text += "  " + message.method + " " + message.text + "\n";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: jni_bridge_check CLASS_PATH");
    std::string classPath = std::string("-Djava.class.path=") + argv[1];
    // The option points into classPath's own buffer, so classPath must stay alive and unchanged
    // until the VM is created.
    JavaVMOption option{classPath.data(), nullptr};
    JavaVMInitArgs arguments{JNI_VERSION_1_6, 1, &option, JNI_FALSE};
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK)
        return Fail("no Java VM");
    if (!zorvek::JniComponent::OnLoad(vm)) return Fail("the service class or its native entry is missing");

    jclass check = env->FindClass("com/zorvek/service/BridgeCheckServices");
    // A null class must not be passed to GetStaticMethodID, so a failed lookup falls through to
    // the one error below.
    jmethodID install = check != nullptr ? env->GetStaticMethodID(check, "install", "()V") : nullptr;
    if (install == nullptr) return Fail("no check services");
    env->CallStaticVoidMethod(check, install);

    int failures = 0;
    {
        // This block ends the component and the Java strings while the VM is still running, ahead
        // of OnUnload and DestroyJavaVM.
        zorvek::JniComponent service;
        service.ShowAd(4, "1002", 0, 0);
        service.Login(1);
        service.ToPay(7, 0);
        // The emoji lies outside the 16-bit range: four bytes in UTF-8, but a surrogate pair in a
        // Java string, so a wrong conversion in either direction changes the text.
        service.CopyToClipboard("邀请码😀");
        service.Vibrate(20);
        service.HideLogo();
        service.CloseAd(5);
        if (service.GetChannel() != "渠道😀")
            failures += Fail("the channel came back as '" + service.GetChannel() + "'");
        // A message for another object than the bridge's goes nowhere.
        jclass serviceClass = env->FindClass(zorvek::JniComponent::kServiceClass);
        jmethodID entry = env->GetStaticMethodID(serviceClass, "nativeSendMessage",
                                                 "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
        // Only the object name is wrong here. LoginData is a method the bridge does deliver, so a
        // missing filter would add a message with empty text and fail the comparison.
        const zorvek::JavaString other(env, "Other");
        const zorvek::JavaString method(env, "LoginData");
        const zorvek::JavaString text(env, "");
        env->CallStaticVoidMethod(serviceClass, entry, other.Get(), method.Get(), text.Get());
    }
    // Count and order matter as well as content: the single ShowAd call accounts for the first two
    // entries, and Vibrate(20) has to arrive as 60.
    const std::vector<zorvek::NativeMessageQueue::Message> expected{
        {"OnVideoAdReward", "4#8#1002", 0},
        {"OnVideoAdReward", "4#1#1002", 0},
        {"LoginData", R"({"openid":"oCheck","name":"小明😀","iconurl":""})", 0},
        {"PaymentReturnData", "7#1", 0},
        {"Check", "clipboard 邀请码😀", 0},
        {"Check", "vibrate 60", 0},
        {"Check", "logo", 0},
        {"Check", "close 5", 0},
    };
    const std::vector<zorvek::NativeMessageQueue::Message> received =
        zorvek::NativeMessageQueue::Shared().TakeBefore(1);
    if (received != expected) {
        failures += Fail("the messages were\n" + Describe(received) + "instead of\n" + Describe(expected));
    }
    // An exception stays pending until something clears it, so this catches one left behind by the
    // calls above.
    if (env->ExceptionCheck() == JNI_TRUE) failures += Fail("a Java exception is pending");
    zorvek::JniComponent::OnUnload();
    vm->DestroyJavaVM();
    if (failures == 0) std::puts("jni_bridge_check: ok");
    return failures == 0 ? 0 : 1;
}
