// One bonus the server granted, as the grants table holds it.
#pragma once

#include <cstdint>
#include <string>

namespace gameserver {

struct GrantRow {
    std::string mWalletId;  // unique across the server; the game sends it back to double the grant
    std::string mPlayerId;
    int mKind = 0;                // 1 pass-level bonus, 2 waiting pass-level bonus, 3 board bonus
    std::int64_t mAmount = 0;     // cents
    std::int64_t mCreatedAt = 0;  // UTC seconds
};

}  // namespace gameserver
