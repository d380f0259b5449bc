// The parts of the game's player record (GMUserData) that the server takes from a request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "gameserver/json_value.h"

namespace gameserver {

// Money, totals and counts are absent on purpose: those are the server's, whatever is sent.
struct UserRecord {
    // Longer texts are refused; the nickname counts characters, the others bytes.
    static constexpr std::size_t kMaxNickNameChars = 64;
    static constexpr std::size_t kMaxIconUrlBytes = 512;
    static constexpr std::size_t kMaxOpenIdBytes = 128;

    std::string mNickName;
    std::string mIconUrl;
    std::string mOpenId;
    std::int64_t mGuideStep = 0;
    std::int64_t mScore = 0;
    std::int64_t mLevel = 1;  // at least 1

    // Nothing when a member the server reads is missing, not of its type (texts must be strings,
    // numbers 32-bit integers) or a text is over its limit.
    static std::optional<UserRecord> FromJson(const Json& record);
};

}  // namespace gameserver
