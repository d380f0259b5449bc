// The navigation keys of a run, routed once a frame to the pop-up on top or to the battle screen;
// the pointer in use hides what the keys show.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/frame_loop.h"
#include "engine/input_module.h"
#include "engine/navigation_input.h"
#include "ui/form_focus.h"

namespace zorvek {

// With a pop-up on top (FormFocus::TopPopUp): the arrows and Tab step the focus through its
// buttons, Enter presses the focused one, Escape presses its close button (nothing when that is
// hidden or refuses). Otherwise, on the battle screen: the arrows move the board's cursor and Enter
// taps under it; Tab steps the focus through the screen's buttons instead (hiding the cursor) and
// Enter then presses the focused one; Escape opens the withdrawal screen. A pointer press or move hides the
// cursor and the focus mark.
class KeyNavigation {
  public:
    // Both must outlive this object.
    KeyNavigation(engine::NavigationInput& keys, const engine::InputModule& pointer);

    // Runs Update in the input-dispatch phase of every frame, after the pointer's dispatch when
    // that was registered first.
    void Connect(engine::FrameLoop& loop);
    // Asked before the keys are used; none: nothing covers the game.
    void SetCoveredQuery(std::function<bool()> covered) { m_Covered = std::move(covered); }
    // Takes the frame's keys and acts on them.
    void Update();
    void Handle(engine::NavigationKey key);

    const FormFocus& Focus() const { return m_Focus; }

  private:
    engine::NavigationInput& m_Keys;
    const engine::InputModule& m_Pointer;
    std::uint64_t m_PointerSeen = 0;
    FormFocus m_Focus;
    std::function<bool()> m_Covered;
    engine::FrameLoop::Connection m_Update;
};

}  // namespace zorvek
