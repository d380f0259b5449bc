// The player's reduced-motion switch, read where the game moves things for show.
#pragma once

namespace zorvek {

// Stored with the other switches of the dictionary data under "ReducedMotionSwitch", 0 (the
// default) off. While it is on, falling and sliding blocks land in one frame, the hint and
// end-of-board shakes and the tutorial hand's bounce stay still, and pop-ups appear without their
// pop-in; the rules, the waits between steps and the score are the same.
class ReducedMotion {
  public:
    ReducedMotion() = delete;

    static bool IsOn();
};

}  // namespace zorvek
