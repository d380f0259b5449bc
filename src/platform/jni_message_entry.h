// The native side's way into the game: the service's native method, which queues each message for
// the game's main thread.
#pragma once

#if defined(__ANDROID__) || defined(ZORVEK_JNI)

#include <jni.h>

namespace zorvek {

// JniService.nativeSendMessage(String target, String method, String text). The service calls it
// on any of its threads; the message waits in NativeMessageQueue::Shared() until the bridge's next
// update, on the main thread. Messages for another object than the bridge's are dropped, logged.
class JniMessageEntry {
  public:
    static constexpr const char* kMethodName = "nativeSendMessage";
    static constexpr const char* kSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

    JniMessageEntry() = delete;

    // Registers the entry on the service class; false (the Java exception cleared) when it has no
    // such method.
    static bool Register(JNIEnv* env, jclass serviceClass);

    // The method's body.
    static void JNICALL SendMessage(JNIEnv* env, jclass serviceClass, jstring target, jstring method,
                                    jstring text);
};

}  // namespace zorvek

#endif
