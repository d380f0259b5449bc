// Percent-encoding of texts for URLs and form bodies.
#pragma once

#include <string>
#include <string_view>

namespace zorvek {

class WebUtility {
  public:
    WebUtility() = delete;

    // Every byte outside letters, digits and "-._~" becomes %XX (upper-case hex).
    static std::string EscapeString(std::string_view stringToEscape);

    // Decodes every %XX (either case); a '%' not followed by two hex digits stays as it is,
    // and '+' is not a space.
    static std::string UnescapeString(std::string_view stringToUnescape);
};

}  // namespace zorvek
