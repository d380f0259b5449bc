/*
 * Checks how SDL key, controller button and stick events become navigation keys. Small builders
 * make the events, and Keys feeds a list of them to a new KeyInput and takes what has gathered in
 * the NavigationInput behind it. Most of the expectations stand in one table of event lists and
 * key lists. The last test covers muting and the events that KeyInput must leave to others.
 */
#include "backends/sdl2/key_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::KeyInput;
using engine::NavigationInput;
using Key = engine::NavigationKey;

// A repeat other than 0 marks the events SDL sends while a key is held down, which the table uses
// to tell repeating keys from those that press once.
SDL_Event KeyDown(SDL_Keycode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
}

SDL_Event Button(Uint8 button, Uint32 type = SDL_CONTROLLERBUTTONDOWN) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = 7;
    event.cbutton.button = button;
    return event;
}

// Uses the same controller id as Button unless a case passes another, so that consecutive events
// belong to one stick whose position is remembered between them.
SDL_Event Stick(Uint8 axis, Sint16 value, SDL_JoystickID which = 7) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = which;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
}

// Builds both objects anew on each call, so a stick left pushed in one case cannot swallow a push
// in the next. Queue must return true for each event, even for a release, an unmapped key or a
// muted press: it claims the event although no key comes of it.
std::vector<Key> Keys(const std::vector<SDL_Event>& events, bool muted = false) {
    NavigationInput navigation;
    KeyInput keys(navigation);
    keys.SetMuted(muted);
    for (const SDL_Event& event : events) EXPECT_TRUE(keys.Queue(event)) << event.type;
    return navigation.Take();
}

TEST(KeyInput, KeysAndControllerButtonsMeanTheNavigationKeys) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<Key> expected;
    };
    // In the left stick case 20000 gives Right, while 32767, 12000 and 20000 give nothing because
    // the stick has not been back near the middle. 1000 re-arms it and the next 20000 gives the
    // second Right. -20000 then gives Left at once, since a push to the opposite side needs no
    // stop in the middle. The case of buttons sends six presses for five keys, so at least one of
    // them yields nothing.
    const Case cases[] = {
        {"arrows",
         {KeyDown(SDLK_UP), KeyDown(SDLK_DOWN), KeyDown(SDLK_LEFT), KeyDown(SDLK_RIGHT)},
         {Key::Up, Key::Down, Key::Left, Key::Right}},
        {"held arrows repeat",
         {KeyDown(SDLK_RIGHT), KeyDown(SDLK_RIGHT, KMOD_NONE, 1)},
         {Key::Right, Key::Right}},
        {"space, enter and the keypad's enter",
         {KeyDown(SDLK_SPACE), KeyDown(SDLK_RETURN), KeyDown(SDLK_KP_ENTER)},
         {Key::Submit, Key::Submit, Key::Submit}},
        {"held enter and escape press once",
         {KeyDown(SDLK_RETURN), KeyDown(SDLK_RETURN, KMOD_NONE, 1), KeyDown(SDLK_ESCAPE),
          KeyDown(SDLK_ESCAPE, KMOD_NONE, 1)},
         {Key::Submit, Key::Cancel}},
        {"tab and shift+tab",
         {KeyDown(SDLK_TAB), KeyDown(SDLK_TAB, KMOD_LSHIFT), KeyDown(SDLK_TAB, KMOD_NONE, 1)},
         {Key::Next, Key::Previous, Key::Next}},
        {"other keys and releases",
         {KeyDown(SDLK_a), Button(SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLERBUTTONUP)},
         {}},
        {"d-pad",
         {Button(SDL_CONTROLLER_BUTTON_DPAD_UP), Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
          Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)},
         {Key::Up, Key::Down, Key::Left, Key::Right}},
        {"A, Start, shoulders and Back",
         {Button(SDL_CONTROLLER_BUTTON_A), Button(SDL_CONTROLLER_BUTTON_START),
          Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
          Button(SDL_CONTROLLER_BUTTON_BACK), Button(SDL_CONTROLLER_BUTTON_B)},
         {Key::Submit, Key::Cancel, Key::Next, Key::Previous, Key::Next}},
        // A push counts once past half way; it counts again only after the stick came back near
        // the middle; its y grows downwards.
        {"left stick",
         {Stick(SDL_CONTROLLER_AXIS_LEFTX, 20000), Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767),
          Stick(SDL_CONTROLLER_AXIS_LEFTX, 12000), Stick(SDL_CONTROLLER_AXIS_LEFTX, 20000),
          Stick(SDL_CONTROLLER_AXIS_LEFTX, 1000), Stick(SDL_CONTROLLER_AXIS_LEFTX, 20000),
          Stick(SDL_CONTROLLER_AXIS_LEFTX, -20000), Stick(SDL_CONTROLLER_AXIS_LEFTY, -30000),
          Stick(SDL_CONTROLLER_AXIS_LEFTY, 0), Stick(SDL_CONTROLLER_AXIS_LEFTY, 30000)},
         {Key::Right, Key::Right, Key::Left, Key::Up, Key::Down}},
        {"sticks of two controllers apart",
         {Stick(SDL_CONTROLLER_AXIS_LEFTX, 20000, 1), Stick(SDL_CONTROLLER_AXIS_LEFTX, 20000, 2)},
         {Key::Right, Key::Right}},
        {"right stick and triggers",
         {Stick(SDL_CONTROLLER_AXIS_RIGHTX, 30000), Stick(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000)},
         {}},
    };
    // The case's description is added to a failure, as the table's rows share this one line.
    for (const Case& c : cases) EXPECT_EQ(Keys(c.events), c.expected) << c.what;
}

TEST(KeyInput, MutedWhileTypingDropsKeysButLeavesOtherEventsToThePointer) {
    // Muting covers the keyboard, the buttons and the stick alike. Keys still expects Queue to
    // return true, so the events are dropped here and not passed on.
    EXPECT_EQ(
        Keys({KeyDown(SDLK_RETURN), Button(SDL_CONTROLLER_BUTTON_A), Stick(SDL_CONTROLLER_AXIS_LEFTX, 20000)},
             true),
        std::vector<Key>{});
    NavigationInput navigation;
    KeyInput keys(navigation);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // False tells the caller that the event is not a navigation event, so it can go on to whoever
    // handles the mouse or typed text.
    EXPECT_FALSE(keys.Queue(motion));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    EXPECT_FALSE(keys.Queue(text));
}

}  // namespace
