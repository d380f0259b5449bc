// Numbers kept as text in the store: reading them back strictly and writing them culture-free.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zorvek {

class StoredNumber {
  public:
    StoredNumber() = delete;

    // Each reader takes blanks around the number, an optional sign and "." as the decimal point.
    // Any other text, or a number the type cannot hold, throws std::invalid_argument whose
    // message names `key` and the text: a stored value that does not parse is the caller's to
    // handle, never silently replaced by a default.
    static int ToInt(std::string_view text, std::string_view key);
    static std::int64_t ToLong(std::string_view text, std::string_view key);
    static float ToFloat(std::string_view text, std::string_view key);
    static double ToDouble(std::string_view text, std::string_view key);

    // The shortest text that reads back to the same value, "." as the decimal point.
    static std::string FromFloat(float value);
    static std::string FromDouble(double value);
};

}  // namespace zorvek
