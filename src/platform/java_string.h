// Java strings for the JNI bridge: a local reference made from UTF-8 and released with the object,
// and the UTF-8 text of a Java string.
#pragma once

#if defined(__ANDROID__) || defined(ZORVEK_JNI)

#include <jni.h>

#include <string>

namespace zorvek {

class JavaString {
  public:
    // Null (and a pending Java exception) when the VM is out of memory.
    JavaString(JNIEnv* env, const std::string& text);
    ~JavaString();
    JavaString(const JavaString&) = delete;
    JavaString& operator=(const JavaString&) = delete;

    jstring Get() const { return m_Text; }

    // Empty for a null string.
    static std::string ToUtf8(JNIEnv* env, jstring text);

  private:
    JNIEnv* m_Env = nullptr;
    jstring m_Text = nullptr;
};

}  // namespace zorvek

#endif
