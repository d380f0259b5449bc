/*
 * Hands made-up SDL events to the desktop host and steps the window shake by fixed frame times.
 * HandleEvent returns whether the host took an event, and the recorder, set as its listener, keeps
 * the calls that follow from it. Text and backspace are taken only between SetTextInput(true) and
 * SetTextInput(false), while focus changes are taken without it.
 */
#include "backends/sdl2/sdl_desktop_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "backends/sdl2/window_shake.h"

namespace {

// What the stand-in of the native service hears from the window, in order.
class Recorder final : public zorvek::DesktopHost::Listener {
  public:
    void OnFocusChanged(bool focused) override { heard.push_back(focused ? "gained" : "lost"); }
    void OnTextInput(std::string_view text) override { heard.push_back("text " + std::string(text)); }
    void OnTextErase() override { heard.push_back("erase"); }

    // Focus and typing share one list, so a comparison also checks their order.
    std::vector<std::string> heard;
};

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event Typed(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the array holds; the event was zeroed, so the text stays
    // terminated.
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    return event;
}

SDL_Event Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

TEST(SdlDesktopHostTest, FocusAlwaysAndTypingOnlyWhileAsked) {
    engine::SdlDesktopHost host;
    Recorder recorder;
    host.SetListener(&recorder);
    EXPECT_TRUE(host.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)));
    EXPECT_TRUE(host.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)));
    EXPECT_FALSE(host.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESIZED)));
    EXPECT_FALSE(host.HandleEvent(Typed("a"))) << "typing while no dialog asks for it";
    host.SetTextInput(true);
    EXPECT_TRUE(host.HandleEvent(Typed("小明")));
    EXPECT_TRUE(host.HandleEvent(Key(SDLK_BACKSPACE)));
    // A letter arrives as a text event, so its key press is left alone even while typing is on.
    EXPECT_FALSE(host.HandleEvent(Key(SDLK_a)));
    host.SetTextInput(false);
    EXPECT_FALSE(host.HandleEvent(Key(SDLK_BACKSPACE)));
    // Eight events leave four entries: those the host refused must not reach the listener either.
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"lost", "gained", "text 小明", "erase"}));
}

TEST(WindowShakeTest, SwingsBothWaysFadingAndStopsAfterItsLength) {
    engine::WindowShake shake;
    EXPECT_EQ(shake.Advance(0.01f), 0.0f);
    shake.Start(0.3f);
    std::vector<float> offsets;
    // 18 frames of 1/60 s make 0.3 s, the whole length of the shake.
    for (int frame = 0; frame < 18; ++frame) offsets.push_back(shake.Advance(1.0f / 60.0f));
    const auto widest = [](auto begin, auto end) {
        float most = 0.0f;
        for (auto it = begin; it != end; ++it) most = std::max(most, std::abs(*it));
        return most;
    };
    EXPECT_LE(widest(offsets.begin(), offsets.end()), engine::WindowShake::kAmplitude);
    // Compares the first 0.15 s with the second: the swing has to shrink.
    EXPECT_GT(widest(offsets.begin(), offsets.begin() + 9), widest(offsets.begin() + 9, offsets.end()));
    EXPECT_LT(*std::min_element(offsets.begin(), offsets.end()), 0.0f);
    EXPECT_GT(*std::max_element(offsets.begin(), offsets.end()), 0.0f);
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(shake.Advance(1.0f / 60.0f), 0.0f);
}

}  // namespace
