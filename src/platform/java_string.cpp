/*
 * Carries text between UTF-8 strings and the Java VM as UTF-16 units, with JavaText doing the
 * conversion in both directions.
 */
#include "platform/java_string.h"

#if defined(__ANDROID__) || defined(ZORVEK_JNI)

#include <string_view>

#include "platform/java_text.h"

namespace zorvek {

JavaString::JavaString(JNIEnv* env, const std::string& text) : m_Env(env) {
    const std::u16string units = JavaText::FromUtf8(text);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    m_Text = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

JavaString::~JavaString() {
    if (m_Text != nullptr) m_Env->DeleteLocalRef(m_Text);
}

std::string JavaString::ToUtf8(JNIEnv* env, jstring text) {
    if (text == nullptr) return {};
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    // Null means the VM could not supply the units, so there is nothing to release.
    if (units == nullptr) return {};
    std::string utf8 = JavaText::ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(length)));
    // The text is already copied into utf8; the units must not be read after this call.
    env->ReleaseStringChars(text, units);
    return utf8;
}

}  // namespace zorvek

#endif
