// Text between the game (UTF-8) and Java (UTF-16), for the JNI bridge: JNI's own UTF-8 calls use a
// modified form that breaks on characters beyond the basic plane, such as the emoji of nicknames.
#pragma once

#include <string>
#include <string_view>

namespace zorvek {

class JavaText {
  public:
    JavaText() = delete;

    // Malformed UTF-8 becomes U+FFFD, one for each byte that starts no valid sequence.
    static std::u16string FromUtf8(std::string_view text);
    // An unpaired surrogate becomes U+FFFD.
    static std::string ToUtf8(std::u16string_view text);
};

}  // namespace zorvek
