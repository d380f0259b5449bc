// The parts of the game's player record (GMUserData) that the server takes from a request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "gameserver/json_value.h"

namespace gameserver {

// Money, totals and counts are absent on purpose: those are the server's, whatever is sent.
struct UserRecord {
    std::string mNickName;
    std::string mIconUrl;
    std::string mOpenId;
    std::int64_t mGuideStep = 0;
    std::int64_t mScore = 0;
    std::int64_t mLevel = 1;  // at least 1

    // Nothing when a member the server reads is missing or not of its type (texts must be
    // strings, numbers 32-bit integers).
    static std::optional<UserRecord> FromJson(const Json& record);
};

}  // namespace gameserver
