// Mouse and touch events of the window as pointer down / move / up / leave and wheel turns in
// canvas units, queued while events are polled and handed to the engine's input dispatch in the
// dispatch phase.
#pragma once

#include <vector>

#include "backends/sdl2/sdl_handles.h"
#include "backends/sdl2/viewport.h"
#include "engine/input_module.h"

namespace engine {

// One pointer, as the game wants it (multi-touch off): the left mouse button, or the first
// finger down until it lifts; other buttons and further fingers are ignored, and so are the
// mouse events SDL makes up from touches. The mouse hovers while no finger is down and leaves
// with the window; a finger leaves as it lifts.
class PointerInput {
  public:
    // The module must outlive this object.
    explicit PointerInput(InputModule& input);

    // Queues what an event means for the pointer; true when it was a pointer event. windowPoints:
    // the window's size in points (touch positions come as fractions of it).
    bool Queue(const SDL_Event& event, const Viewport& viewport, Vector2Int windowPoints);
    // Sends the queued events to the input module, in order.
    void Dispatch();

  private:
    enum class Action { Down, Move, Appear, Up, Leave, Scroll };
    struct Pending {
        Action action = Action::Down;
        Vector2 position{};
        // Wheel notches of a Scroll, x right, y away from the user.
        Vector2 wheel{};
    };
    enum class Source { None, Mouse, Finger };

    void Push(Action action, Vector2 position, Vector2 wheel = {});

    InputModule& m_Input;
    std::vector<Pending> m_Pending;
    Source m_Source = Source::None;
    SDL_FingerID m_Finger = 0;
};

}  // namespace engine
