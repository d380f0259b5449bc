// Percent-encoding of form request bodies: as the game writes them and as a server reads them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FormCodec {
  public:
    // Every byte below 32 or above 126, the space and each of @&;:<>=?"'/\!#%+$,{}|^[]` becomes
    // "%" and two lower-case hex digits; every other byte stays as it is. The whole text is
    // encoded, a field name and its "=" included.
    static std::string Encode(std::string_view text);
    // Decodes "%XX" (either case of hex digit) and "+" as a space; every other byte stands for
    // itself. Nothing when a "%" is not followed by two hex digits.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace engine
