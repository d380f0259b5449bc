#include "platform/jni_component.h"

#ifdef __ANDROID__

#include <type_traits>

#include "engine/log.h"

namespace zorvek {

namespace {

JavaVM* s_Vm = nullptr;
jclass s_ServiceClass = nullptr;

// The calling thread's environment, attaching the thread when it is not yet known to the VM.
JNIEnv* Env() {
    if (s_Vm == nullptr) return nullptr;
    JNIEnv* env = nullptr;
    if (s_Vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    return s_Vm->AttachCurrentThread(&env, nullptr) == JNI_OK ? env : nullptr;
}

// A Java exception thrown by the service is logged and cleared so the next call still works.
void CheckException(JNIEnv* env, const char* method) {
    if (env->ExceptionCheck() == JNI_FALSE) return;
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
        return Result();
    }
    jmethodID id = env->GetStaticMethodID(s_ServiceClass, method, signature);
    if (id == nullptr) {
        CheckException(env, method);
        engine::Log::Error("The native service has no method '{0}{1}'.", method, signature);
        return Result();
    }
    if constexpr (std::is_void_v<Result>) {
        invoke(env, id);
        CheckException(env, method);
    } else {
        Result result = invoke(env, id);
        CheckException(env, method);
        return result;
    }
}

// A local Java string for the duration of one call.
class JavaString {
  public:
    JavaString(JNIEnv* env, const std::string& text) : m_Env(env), m_Text(env->NewStringUTF(text.c_str())) {}
    ~JavaString() {
        if (m_Text != nullptr) m_Env->DeleteLocalRef(m_Text);
    }
    JavaString(const JavaString&) = delete;
    JavaString& operator=(const JavaString&) = delete;
    jstring Get() const { return m_Text; }

  private:
    JNIEnv* m_Env = nullptr;
    jstring m_Text = nullptr;
};

}  // namespace

void JniComponent::OnLoad(JavaVM* vm) {
    s_Vm = vm;
    JNIEnv* env = Env();
    if (env == nullptr) return;
    jclass found = env->FindClass(kServiceClass);
    if (found == nullptr) {
        CheckException(env, kServiceClass);
        return;
    }
    s_ServiceClass = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
}

JniComponent::JniComponent() {
    JNIEnv* env = Env();
    if (env == nullptr || s_ServiceClass == nullptr) {
        engine::Log::Error("The native service class '{0}' is not loaded.", kServiceClass);
        return;
    }
    jmethodID constructor = env->GetMethodID(s_ServiceClass, "<init>", "()V");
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
        if (text == nullptr) return std::string();
        const char* chars = env->GetStringUTFChars(text, nullptr);
        std::string channel = chars != nullptr ? chars : "";
        if (chars != nullptr) env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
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
    zorvek::JniComponent::OnLoad(vm);
    return JNI_VERSION_1_6;
}

#endif
