// Percent-encoding of a request body the way the engine's form post writes it.
#pragma once

#include <string>
#include <string_view>

namespace zorvek {

class FormBodyEncoder {
  public:
    // Every byte below 32 or above 126, the space and each of @&;:<>=?"'/\!#%+$,{}|^[]` becomes
    // "%" and two lower-case hex digits; every other byte stays as it is. The whole text is
    // encoded, the "requestMsg=" in front included.
    static std::string Encode(std::string_view text);
};

}  // namespace zorvek
