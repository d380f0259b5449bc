// Login kinds of the shared template; kept for the native contract, no operation of the game uses them.
#pragma once

namespace zorvek {

enum class GMLoginStatus : int {
    GM_GUEST = 1000,
    GM_DOUYIN = 1001,
};

}  // namespace zorvek
