/*
 * Keeps one process-wide set of clocks that BeginFrame advances and the getters read, so values
 * stay the same throughout a frame. RealtimeSinceStartup is the exception and asks the source
 * directly.
 */
#include "engine/time.h"

#include "engine/steady_clock.h"

namespace engine {
namespace {

struct TimeState {
    const Clock* source = nullptr;
    double origin = 0.0;
    double lastFrameReal = 0.0;
    double gameTime = 0.0;
    double unscaledTime = 0.0;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float scale = 1.0f;
    bool paused = false;
    std::uint64_t frames = 0;
};

const Clock& DefaultClock() {
    static const SteadyClock clock;
    return clock;
}

TimeState& State() {
    // The first use of any clock function fixes the origin, until Reset chooses a new one.
    static TimeState state{&DefaultClock(), DefaultClock().Now()};
    return state;
}

}  // namespace

float Time::DeltaTime() {
    return State().delta;
}

float Time::UnscaledDeltaTime() {
    return State().unscaledDelta;
}

double Time::TimeSinceStart() {
    return State().gameTime;
}

double Time::UnscaledTime() {
    return State().unscaledTime;
}

double Time::RealtimeSinceStartup() {
    const TimeState& state = State();
    return state.source->Now() - state.origin;
}

std::uint64_t Time::FrameCount() {
    return State().frames;
}

float Time::TimeScale() {
    return State().scale;
}

void Time::SetTimeScale(float scale) {
    State().scale = scale;
}

bool Time::Paused() {
    return State().paused;
}

void Time::SetPaused(bool paused) {
    State().paused = paused;
}

void Time::Reset(const Clock* source) {
    TimeState& state = State();
    // Also puts the scale back to 1 and clears the pause.
    state = TimeState{};
    state.source = source != nullptr ? source : &DefaultClock();
    state.origin = state.source->Now();
}

void Time::BeginFrame() {
    TimeState& state = State();
    const double real = state.source->Now() - state.origin;
    const double unscaled = real - state.lastFrameReal;
    // Advances during a pause too, so the first frame afterwards does not receive the whole paused
    // time as its delta.
    state.lastFrameReal = real;
    state.unscaledDelta = static_cast<float>(unscaled);
    state.unscaledTime = real;
    // With 0.02 real seconds and scale 0.5, game time gains 0.01.
    const double scaled = state.paused ? 0.0 : unscaled * static_cast<double>(state.scale);
    state.delta = static_cast<float>(scaled);
    state.gameTime += scaled;
    ++state.frames;
}

}  // namespace engine
