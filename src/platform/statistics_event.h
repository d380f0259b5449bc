// The numbered analytics events; each value's number, in decimal, is the id the collector receives.
#pragma once

#include <cstdint>

namespace zorvek {

enum class StatisticsEvent : std::int32_t {
    // Rewarded video life, labelled with the placement id.
    E_100001 = 100001,  // became visible
    E_100002 = 100002,  // requested
    E_100101 = 100101,  // cancelled or failed
    E_100102 = 100102,  // watched to the end
    E_100201 = 100201,  // clicked
    // Levels, labelled with the level number.
    E_201001 = 201001,  // loaded
    E_201002 = 201002,  // ended without reaching the target
    E_201003 = 201003,  // ended with the target reached
    // Tutorial taps, while the tutorial step is 0.
    E_300101 = 300101,  // on a block the hand points at
    E_300102 = 300102,  // on a group elsewhere
    E_300103 = 300103,  // on a lone block
    E_400101 = 400101,  // not sent
    E_400102 = 400102,  // WeChat account bound
    E_400103 = 400103,  // loading finished, battle screen open
    E_400104 = 400104,  // not sent
    E_400105 = 400105,  // server login succeeded
    E_400106 = 400106,  // loading screen started
    // Withdrawals, labelled with the amount row id.
    E_500101 = 500101,  // requested
    E_500102 = 500102,  // accepted by the server
    E_500103 = 500103,  // not sent
};

}  // namespace zorvek
