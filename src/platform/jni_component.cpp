/*
 * Reaches the Java service class through JNI. OnLoad stores the VM and a global class reference in
 * two file-level variables that the later calls read, so no call gets through before it has run or
 * after OnUnload. The static methods are called through CallStatic, which finds the thread's
 * environment, looks the method up by name and signature, runs the given lambda and clears an
 * exception left behind. A step that fails is logged and yields a default result, so the game goes
 * on without the service.
 */
#include "platform/jni_component.h"

#if defined(__ANDROID__) || defined(ZORVEK_JNI)

#include <type_traits>

#include "engine/log.h"
#include "platform/java_string.h"
#include "platform/jni_message_entry.h"

namespace zorvek {

namespace {

// Set by OnLoad and cleared by OnUnload; while it is null, Env() gives no environment and the
// calls return defaults.
JavaVM* s_Vm = nullptr;
// A global reference, because the local one from FindClass is valid only on its own thread and
// until the native call returns.
jclass s_ServiceClass = nullptr;

// The NDK's jni.h takes the environment as JNIEnv**, the JDK's as void**.
template <typename Vm>
jint Attach(Vm* vm, JNIEnv** env) {
    // Tells the two headers apart at compile time by whether the member accepts a JNIEnv**; the
    // branch not chosen is never instantiated, so its types need not fit.
    if constexpr (std::is_invocable_v<decltype(&Vm::AttachCurrentThread), Vm*, JNIEnv**, void*>) {
        return vm->AttachCurrentThread(env, nullptr);
    } else {
        return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
    }
}

// The calling thread's environment, attaching the thread when it is not yet known to the VM.
JNIEnv* Env() {
    if (s_Vm == nullptr) return nullptr;
    JNIEnv* env = nullptr;
    // A thread the VM already knows gets its environment here and is not attached again.
    if (s_Vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    return Attach(s_Vm, &env) == JNI_OK ? env : nullptr;
}

// A Java exception thrown by the service is logged and cleared so the next call still works.
void CheckException(JNIEnv* env, const char* method) {
    if (env->ExceptionCheck() == JNI_FALSE) return;
    // Cleared before anything else is done, since most JNI calls are not allowed while an
    // exception is pending.
    env->ExceptionClear();
    engine::Log::Error("The native call '{0}' threw.", method);
}

// Calls a static method; Invoke receives the environment and the method id.
template <typename Invoke>
auto CallStatic(const char* method, const char* signature, Invoke invoke)
    -> decltype(invoke(nullptr, nullptr)) {
    using Result = decltype(invoke(nullptr, nullptr));
    JNIEnv* env = Env();
    if (env == nullptr || s_ServiceClass == nullptr) {
        engine::Log::Error("The native service is not loaded; '{0}' is not called.", method);
        // The default of the lambda's result type: nothing for a void call, an empty string for
        // GetChannel.
        return Result();
    }
    jmethodID id = env->GetStaticMethodID(s_ServiceClass, method, signature);
    if (id == nullptr) {
        // A failed lookup leaves a Java exception pending, which would spoil the next JNI call on
        // this thread.
        CheckException(env, method);
        engine::Log::Error("The native service has no method '{0}{1}'.", method, signature);
        return Result();
    }
    // A void result can not be held in a variable while the exception is checked, so it needs a
    // branch of its own.
    if constexpr (std::is_void_v<Result>) {
        invoke(env, id);
        CheckException(env, method);
    } else {
        Result result = invoke(env, id);
        CheckException(env, method);
        return result;
    }
}

}  // namespace

bool JniComponent::OnLoad(JavaVM* vm) {
    s_Vm = vm;
    JNIEnv* env = Env();
    if (env == nullptr) return false;
    jclass found = env->FindClass(kServiceClass);
    if (found == nullptr) {
        CheckException(env, kServiceClass);
        engine::Log::Error("The native service class '{0}' is not in the app.", kServiceClass);
        return false;
    }
    s_ServiceClass = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    // The class reference is already in place here, so calls to the service can go out even when
    // this returns false.
    return JniMessageEntry::Register(env, s_ServiceClass);
}

void JniComponent::OnUnload() {
    JNIEnv* env = Env();
    // Env() needs s_Vm, so the reference is deleted before the two variables are cleared.
    if (env != nullptr && s_ServiceClass != nullptr) env->DeleteGlobalRef(s_ServiceClass);
    s_ServiceClass = nullptr;
    s_Vm = nullptr;
}

JniComponent::JniComponent() {
    JNIEnv* env = Env();
    if (env == nullptr || s_ServiceClass == nullptr) {
        engine::Log::Error("The native service class '{0}' is not loaded.", kServiceClass);
        return;
    }
    jmethodID constructor = env->GetMethodID(s_ServiceClass, "<init>", "()V");
    // A missing constructor leaves an exception pending, so NewObject is skipped and the one check
    // below covers both failures.
    jobject object = constructor != nullptr ? env->NewObject(s_ServiceClass, constructor) : nullptr;
    CheckException(env, "<init>");
    if (object == nullptr) return;
    mAndroidObject = env->NewGlobalRef(object);
    env->DeleteLocalRef(object);
}

JniComponent::~JniComponent() {
    JNIEnv* env = Env();
    if (env != nullptr && mAndroidObject != nullptr) env->DeleteGlobalRef(mAndroidObject);
}

void JniComponent::HideLogo() {
    CallStatic("hideLogo", "()V",
               [](JNIEnv* env, jmethodID id) { env->CallStaticVoidMethod(s_ServiceClass, id); });
}

void JniComponent::Vibrate(int time) {
    CallStatic("vibrate", "(I)V", [time](JNIEnv* env, jmethodID id) {
        env->CallStaticVoidMethod(s_ServiceClass, id, static_cast<jint>(time * 3));
    });
}

std::string JniComponent::GetChannel() {
    return CallStatic("getChannel", "()Ljava/lang/String;", [](JNIEnv* env, jmethodID id) {
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(s_ServiceClass, id));
        std::string channel = JavaString::ToUtf8(env, text);
        // The text has been copied; a thread attached from native code has no return to Java that
        // would free the local reference.
        if (text != nullptr) env->DeleteLocalRef(text);
        return channel;
    });
}

void JniComponent::Login(int type) {
    CallStatic("onLogin", "(I)V", [type](JNIEnv* env, jmethodID id) {
        env->CallStaticVoidMethod(s_ServiceClass, id, static_cast<jint>(type));
    });
}

void JniComponent::ShowAd(int type, const std::string& placeId, int px, int py) {
    CallStatic("showAd", "(ILjava/lang/String;II)V", [&](JNIEnv* env, jmethodID id) {
        // The local reference lives until the lambda ends, and so outlasts the Java call that uses
        // it.
        const JavaString place(env, placeId);
        env->CallStaticVoidMethod(s_ServiceClass, id, static_cast<jint>(type), place.Get(),
                                  static_cast<jint>(px), static_cast<jint>(py));
    });
}

void JniComponent::CloseAd(int type) {
    CallStatic("closeAd", "(I)V", [type](JNIEnv* env, jmethodID id) {
        env->CallStaticVoidMethod(s_ServiceClass, id, static_cast<jint>(type));
    });
}

void JniComponent::ToPay(int payId, int payType) {
    CallStatic("toPay", "(II)V", [payId, payType](JNIEnv* env, jmethodID id) {
        env->CallStaticVoidMethod(s_ServiceClass, id, static_cast<jint>(payId), static_cast<jint>(payType));
    });
}

void JniComponent::CopyToClipboard(const std::string& input) {
    CallStatic("copyTextToClipboard", "(Ljava/lang/String;)V", [&](JNIEnv* env, jmethodID id) {
        const JavaString text(env, input);
        env->CallStaticVoidMethod(s_ServiceClass, id, text.Get());
    });
}

}  // namespace zorvek

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* reserved) {
    static_cast<void>(reserved);
    // The result is not passed on: the library loads even without the service class, and the calls
    // then log an error and return defaults.
    zorvek::JniComponent::OnLoad(vm);
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNI_OnUnload(JavaVM* vm, void* reserved) {
    static_cast<void>(vm);
    static_cast<void>(reserved);
    zorvek::JniComponent::OnUnload();
}

#endif
