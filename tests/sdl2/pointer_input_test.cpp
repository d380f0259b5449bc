/*
 * Checks how SDL mouse, wheel, finger and window events reach the scene's button. The fixture
 * links the parts: Queue takes an event with the viewport and the window's size in points, and
 * Dispatch hands what was queued to the InputModule, which finds the node under the pointer.
 * Results show in the click counter, in the log of PointerLog and in the module's pressed state.
 * The tests send events in batches, with one Dispatch at the end of each batch.
 */
#include "backends/sdl2/pointer_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/components/button.h"
#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/input_handlers.h"

namespace {

using engine::Node;
using engine::PointerInput;
using engine::Vector2Int;
using engine::Viewport;

// The which field tells a real mouse from SDL_TOUCH_MOUSEID, the id SDL puts on mouse events it
// makes from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// With xrel left at 0 the event gives a position without any movement, which the activity test
// relies on.
SDL_Event MouseMotion(int x, int y, int xrel = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = xrel;
    return event;
}

// SDL_MOUSEWHEEL_FLIPPED means that the system has reversed the wheel's direction, so the amount
// must change its sign to mean the same as a normal one.
SDL_Event Wheel(int x, int y, float preciseY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.which = which;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    event.wheel.preciseY = preciseY;
    event.wheel.direction = direction;
    return event;
}

SDL_Event WindowLeave() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_LEAVE;
    return event;
}

// Writes what reaches the button besides clicks: "enter", "exit" and "scroll <y>".
class PointerLog : public engine::Component,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler,
                   public engine::IScrollHandler {
  public:
    explicit PointerLog(std::vector<std::string>& log) : m_Log(log) {}
    void OnPointerEnter(const engine::PointerEventData&) override { m_Log.push_back("enter"); }
    void OnPointerExit(const engine::PointerEventData&) override { m_Log.push_back("exit"); }
    void OnScroll(const engine::PointerEventData& event) override {
        // The cast cuts off any fraction, so the tests scroll by whole amounts to keep the text
        // exact: -1.0 is written as "scroll -1".
        m_Log.push_back("scroll " + std::to_string(static_cast<int>(event.scrollDelta.y)));
    }

  private:
    std::vector<std::string>& m_Log;
};

// SDL gives finger positions as fractions of the window from 0 to 1, not as points like those of
// the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A 540 x 960 point window on a high-DPI screen (1080 x 1920 pixels), and a 200 x 200 button
// at the canvas centre, so window points (220..320, 430..530) hit it.
class PointerInputTest : public ::testing::Test {
  protected:
    PointerInputTest() : scene(std::make_unique<Node>("Scene")), input(*scene), pointer(input) {
        scene->SetPivot({0.0f, 0.0f});
        scene->SetSizeDelta({1080.0f, 1920.0f});
        scene->AddComponent<engine::Canvas>();
        Node* button = scene->CreateChild("Button");
        // With both anchors in the scene's lower left corner, the anchored position is a plain
        // canvas coordinate. The button then covers 440..640 across and 860..1060 up, which is
        // halved for window points.
        button->SetAnchorMin({0.0f, 0.0f});
        button->SetAnchorMax({0.0f, 0.0f});
        button->SetAnchoredPosition({540.0f, 960.0f});
        button->SetSizeDelta({200.0f, 200.0f});
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>().OnClick().AddListener([this] { ++clicks; });
        button->AddComponent<PointerLog>(log);
    }

    // Queues the whole batch before one Dispatch, so a press and its release can arrive in the
    // same frame and must still make a click.
    void Send(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& event : events) pointer.Queue(event, viewport, points);
        pointer.Dispatch();
    }

    // Members are initialised in the order they are declared here: viewport reads points, input is
    // built on the scene and pointer on input, so this order has to stay.
    const Vector2Int points{540, 960};
    const Viewport viewport{{1080.0f, 1920.0f}, {1080, 1920}, points};
    std::unique_ptr<Node> scene;
    engine::InputModule input;
    PointerInput pointer;
    int clicks = 0;
    std::vector<std::string> log;
};

TEST_F(PointerInputTest, LeftMouseButtonClicksWhatIsUnderIt) {
    // The pointer drifts by 5 points between press and release and stays on the button, which
    // still counts as a click.
    Send({MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480), MouseMotion(275, 482),
          MouseButton(SDL_MOUSEBUTTONUP, 275, 482)});
    EXPECT_EQ(clicks, 1);
    // Just outside the button (its left edge is at point 220).
    Send({MouseButton(SDL_MOUSEBUTTONDOWN, 215, 480), MouseButton(SDL_MOUSEBUTTONUP, 215, 480)});
    EXPECT_EQ(clicks, 1);
}

// A window that appears under the pointer gets a motion without relative movement: the pointer
// hovers there, but the game must not take it for the mouse being used.
TEST_F(PointerInputTest, OnlyAMotionThatMovesCountsAsPointerActivity) {
    // The position changes but xrel is 0, so the button is entered while the activity count stays
    // at 0. The next motion carries an xrel of 2 and raises it to 1.
    Send({MouseMotion(270, 480)});
    EXPECT_EQ(log, std::vector<std::string>{"enter"});
    EXPECT_EQ(input.GetPointerActivity(), 0u);
    Send({MouseMotion(272, 480, 2)});
    EXPECT_EQ(input.GetPointerActivity(), 1u);
}

TEST_F(PointerInputTest, EventsWaitForTheDispatchPhase) {
    pointer.Queue(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480), viewport, points);
    pointer.Queue(MouseButton(SDL_MOUSEBUTTONUP, 270, 480), viewport, points);
    // Queue alone must change nothing that the scene can see; both the press and the click come
    // with Dispatch.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(input.IsPressed());
    pointer.Dispatch();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInputTest, OtherButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
    // Both pairs land in the middle of the button, so either would click if it were not filtered
    // by its button or by its mouse id.
    Send({MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_RIGHT),
          MouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_BUTTON_RIGHT)});
    Send({MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          MouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(input.IsPressed());
}

TEST_F(PointerInputTest, FingersAreFractionsOfTheWindowAndOnlyTheFirstCounts) {
    // Half of 540 by 960 points is (270, 480), the middle of the button. The later 0.505 is about
    // point 272.7, still on it.
    Send({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)});
    EXPECT_TRUE(input.IsPressed());
    // A second finger neither presses nor releases anything.
    Send({Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), Finger(SDL_FINGERUP, 8, 0.1f, 0.1f)});
    EXPECT_TRUE(input.IsPressed());
    EXPECT_EQ(clicks, 0);
    Send({Finger(SDL_FINGERMOTION, 7, 0.505f, 0.5f), Finger(SDL_FINGERUP, 7, 0.505f, 0.5f)});
    EXPECT_FALSE(input.IsPressed());
    EXPECT_EQ(clicks, 1);
    // A mouse press while a finger is down is ignored, and the other way round.
    Send({Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONUP, 270, 480)});
    EXPECT_TRUE(input.IsPressed());
    // Finger 9 can press because finger 7 was lifted before. Its release still clicks, which shows
    // that the mouse release in between did not end the press.
    Send({Finger(SDL_FINGERUP, 9, 0.5f, 0.5f)});
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerInputTest, TheMouseHoversAndWheelsWithoutAPressAndFingersLeaveAsTheyLift) {
    Send({MouseMotion(100, 100), MouseMotion(270, 480), Wheel(270, 480, -1.0f),
          Wheel(270, 480, -2.0f, SDL_MOUSEWHEEL_FLIPPED),
          Wheel(270, 480, 1.0f, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), Wheel(100, 100, 1.0f),
          WindowLeave()});
    // The flipped -2 arrives as 2. The wheel event made from a touch and the one at (100, 100),
    // outside the button, leave no scroll in the log.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "scroll -1", "scroll 2", "exit"}));
    EXPECT_FALSE(input.IsPressed());
    log.clear();
    // A finger over the button enters it and leaves it as it lifts; the window's leaving while a
    // finger is down is not the finger's.
    Send({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), WindowLeave()});
    EXPECT_EQ(log, (std::vector<std::string>{"enter"}));
    Send({Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)});
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
