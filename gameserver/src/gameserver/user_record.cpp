#include "gameserver/user_record.h"

#include <algorithm>
#include <limits>

namespace gameserver {
namespace {

bool ReadText(const Json& record, const char* key, std::string& out) {
    const auto found = record.find(key);
    if (found == record.end() || !found->is_string()) {
        return false;
    }
    out = found->get<std::string>();
    return true;
}

bool ReadInt32(const Json& record, const char* key, std::int64_t& out) {
    const auto found = record.find(key);
    if (found == record.end() || !found->is_number_integer()) {
        return false;
    }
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

}  // namespace

std::optional<UserRecord> UserRecord::FromJson(const Json& record) {
    UserRecord user;
    if (!record.is_object() || !ReadText(record, "mNickName", user.mNickName) ||
        !ReadText(record, "mIconUrl", user.mIconUrl) || !ReadText(record, "mOpenId", user.mOpenId) ||
        !ReadInt32(record, "mGuideStep", user.mGuideStep) || !ReadInt32(record, "mScore", user.mScore) ||
        !ReadInt32(record, "mLevel", user.mLevel)) {
        return std::nullopt;
    }
    user.mLevel = std::max<std::int64_t>(user.mLevel, 1);
    return user;
}

}  // namespace gameserver
