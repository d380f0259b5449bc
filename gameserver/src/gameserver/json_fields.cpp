/*
 * Finds a member and checks its JSON type before converting it, so a wrong type gives false rather
 * than an exception. `out` is written only on success.
 */
#include "gameserver/json_fields.h"

#include <algorithm>
#include <limits>

namespace gameserver {

bool ReadText(const Json& object, const char* key, std::string& out) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return false;
    }
    out = found->get<std::string>();
    return true;
}

bool ReadInt32(const Json& object, const char* key, std::int64_t& out) {
    const auto found = object.find(key);
    // A number written as 5.0 is a float in JSON terms and is refused too.
    if (found == object.end() || !found->is_number_integer()) {
        return false;
    }
    // Clamps large unsigned values before the cast: 18446744073709551615 would otherwise turn into
    // -1 and pass the range check.
    const std::int64_t value =
        found->is_number_unsigned()
            ? static_cast<std::int64_t>(std::min<std::uint64_t>(found->get<std::uint64_t>(),
                                                                std::numeric_limits<std::int64_t>::max()))
            : found->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace gameserver
