/*
 * Merges mouse and touch into a single pointer and buffers what it does until Dispatch replays it
 * to the input module. A press claims the pointer for its source, and events from the other source
 * are swallowed until the matching release. Positions become canvas units when queued, so they use
 * the viewport that was current at the time of the event.
 */
#include "backends/sdl2/pointer_input.h"

namespace engine {

PointerInput::PointerInput(InputModule& input) : m_Input(input) {
    m_Pending.reserve(64);
}

void PointerInput::Push(Action action, Vector2 position, Vector2 wheel) {
    m_Pending.push_back({action, position, wheel});
    // The release frees the pointer here, in one place for both sources, so the next press from
    // either can claim it.
    if (action == Action::Up) m_Source = Source::None;
}

bool PointerInput::Queue(const SDL_Event& event, const Viewport& viewport, Vector2Int windowPoints) {
    const auto fromMouse = [&](int x, int y) {
        return viewport.WindowToCanvas({static_cast<float>(x), static_cast<float>(y)});
    };
    // Touch positions are fractions of the window: 0.5 across a window 800 points wide is 400
    // points, which then converts like a mouse position.
    const auto fromFinger = [&](const SDL_TouchFingerEvent& finger) {
        return viewport.WindowToCanvas(
            {finger.x * static_cast<float>(windowPoints.x), finger.y * static_cast<float>(windowPoints.y)});
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& button = event.button;
            // Mouse events made from touches are refused because the finger events already cover
            // them; handling both would press twice.
            if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return false;
            // A press while a finger holds the pointer queues nothing, and its release is then
            // ignored too because the source is not the mouse.
            if (event.type == SDL_MOUSEBUTTONDOWN && m_Source == Source::None) {
                m_Source = Source::Mouse;
                Push(Action::Down, fromMouse(button.x, button.y));
            } else if (event.type == SDL_MOUSEBUTTONUP && m_Source == Source::Mouse) {
                Push(Action::Up, fromMouse(button.x, button.y));
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            // SDL reports the first position it learns (a window mapped under the pointer) with
            // no relative motion.
            const bool moved = event.motion.xrel != 0 || event.motion.yrel != 0;
            if (m_Source != Source::Finger) {
                Push(moved ? Action::Move : Action::Appear, fromMouse(event.motion.x, event.motion.y));
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            const SDL_MouseWheelEvent& wheel = event.wheel;
            if (wheel.which == SDL_TOUCH_MOUSEID) return false;
            // A flipped direction means the system reports reversed values, so the sign is turned
            // back: -1 becomes 1.
            const float direction = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Push(Action::Scroll, fromMouse(wheel.mouseX, wheel.mouseY),
                 {wheel.preciseX * direction, wheel.preciseY * direction});
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_LEAVE) return false;
            // Leaving does not give up a held button: the source stays Mouse, so a later release
            // is still queued as Up.
            if (m_Source != Source::Finger) Push(Action::Leave, {});
            return true;
        case SDL_FINGERDOWN:
            if (m_Source == Source::None) {
                m_Source = Source::Finger;
                // Remembering the id lets motion and lifting of further fingers be told apart from
                // those of the first.
                m_Finger = event.tfinger.fingerId;
                Push(Action::Down, fromFinger(event.tfinger));
            }
            return true;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (m_Source == Source::Finger && event.tfinger.fingerId == m_Finger) {
                // Read from the event rather than from the source, because pushing Up resets the
                // source before the Leave is decided. The order Up, then Leave, lets the release
                // arrive while the pointer is still present.
                const bool lifted = event.type == SDL_FINGERUP;
                Push(lifted ? Action::Up : Action::Move, fromFinger(event.tfinger));
                if (lifted) Push(Action::Leave, {});
            }
            return true;
        default:
            return false;
    }
}

void PointerInput::Dispatch() {
    // Handlers must not queue into this object during the loop, since growing the list would
    // invalidate the iteration.
    for (const Pending& pending : m_Pending) {
        switch (pending.action) {
            case Action::Down:
                m_Input.PointerDown(pending.position);
                break;
            case Action::Move:
                m_Input.PointerMove(pending.position);
                break;
            case Action::Appear:
                m_Input.PointerAppear(pending.position);
                break;
            case Action::Up:
                m_Input.PointerUp(pending.position);
                break;
            case Action::Leave:
                m_Input.PointerLeave();
                break;
            case Action::Scroll:
                m_Input.PointerScroll(pending.position, pending.wheel);
                break;
        }
    }
    // Clearing keeps the capacity, so later frames reuse the memory.
    m_Pending.clear();
}

}  // namespace engine
