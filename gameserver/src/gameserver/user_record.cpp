/*
 * Reads a player record from JSON, refusing it whole when a field or length is wrong, so a caller
 * never gets a half-filled record.
 */
#include "gameserver/user_record.h"

#include <algorithm>

#include "gameserver/json_fields.h"

namespace gameserver {
namespace {

// Characters of valid UTF-8 (as the JSON reader leaves it): every byte but the continuation ones.
std::size_t Utf8Length(const std::string& text) {
    // Continuation bytes look like 10xxxxxx: of the bytes C3 A9, one character, only C3 is
    // counted.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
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
    // A text exactly at its limit passes.
    if (Utf8Length(user.mNickName) > kMaxNickNameChars || user.mIconUrl.size() > kMaxIconUrlBytes ||
        user.mOpenId.size() > kMaxOpenIdBytes) {
        return std::nullopt;
    }
    // A level below 1 is raised rather than refused: 0 and -3 both become 1.
    user.mLevel = std::max<std::int64_t>(user.mLevel, 1);
    return user;
}

}  // namespace gameserver
