#include "gameserver/user_record.h"

#include <algorithm>

#include "gameserver/json_fields.h"

namespace gameserver {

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
