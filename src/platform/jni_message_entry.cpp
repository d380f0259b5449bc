/*
 * Binds the service's native method to SendMessage, which turns the Java strings into UTF-8 and
 * posts them to the shared queue. SendMessage runs on the service's thread, so it hands the
 * message over and runs no game handler itself.
 */
#include "platform/jni_message_entry.h"

#if defined(__ANDROID__) || defined(ZORVEK_JNI)

#include <string>

#include "engine/log.h"
#include "platform/java_string.h"
#include "platform/native_message_queue.h"
#include "platform/platform_component.h"

namespace zorvek {

bool JniMessageEntry::Register(JNIEnv* env, jclass serviceClass) {
    // The casts are for JNI headers that declare these members as plain char*.
    const JNINativeMethod entry{const_cast<char*>(kMethodName), const_cast<char*>(kSignature),
                                reinterpret_cast<void*>(&JniMessageEntry::SendMessage)};
    if (env->RegisterNatives(serviceClass, &entry, 1) == JNI_OK) return true;
    // The exception of a failed registration must not stay pending for the JNI calls that follow.
    env->ExceptionClear();
    engine::Log::Error("The native service has no method '{0}{1}'; its answers can not reach the game.",
                       kMethodName, kSignature);
    return false;
}

void JNICALL JniMessageEntry::SendMessage(JNIEnv* env, jclass serviceClass, jstring target, jstring method,
                                          jstring text) {
    static_cast<void>(serviceClass);
    const std::string object = JavaString::ToUtf8(env, target);
    if (object != PlatformComponent::kMessageTarget) {
        engine::Log::Warning("A native message for '{0}' is dropped; the game's messages go to '{1}'.",
                             object, PlatformComponent::kMessageTarget);
        return;
    }
    // From the service's thread: no frame of the game's to stamp it with, so the next update takes it.
    NativeMessageQueue::Shared().Post(JavaString::ToUtf8(env, method), JavaString::ToUtf8(env, text));
}

}  // namespace zorvek

#endif
