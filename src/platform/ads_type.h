// Kinds of advertisement the native layer shows.
#pragma once

namespace zorvek {

enum class AdsType : int {
    AT_Banner_Top = 1,
    AT_Banner_Bottom = 2,
    AT_Interstitial = 3,
    AT_RewardVideo = 4,
    AT_Native = 5,
};

}  // namespace zorvek
