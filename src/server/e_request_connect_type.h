// How a command reaches the server; only RCT_Http commands are sent.
#pragma once

#include <cstdint>

namespace zorvek {

enum class ERequestConnectType : std::int32_t {
    RCT_NONE = 0,
    RCT_Http = 1,
    RCT_SocketIO = 2,
    RCT_Socket = 3,
};

}  // namespace zorvek
