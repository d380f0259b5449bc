#include "util/timer_manager.h"

#include <algorithm>

#include "engine/time.h"
#include "util/timer.h"

namespace zorvek {
namespace {

struct ManagerSeam {
    std::unique_ptr<TimerManager> manager;
    engine::FrameLoop* loop = nullptr;
};

ManagerSeam& Seam() {
    static ManagerSeam seam;
    return seam;
}

}  // namespace

void TimerManager::UseFrameLoop(engine::FrameLoop* loop) {
    ManagerSeam& seam = Seam();
    seam.loop = loop;
    if (seam.manager != nullptr) {
        seam.manager->Connect(loop);
    }
}

TimerManager& TimerManager::Instance() {
    ManagerSeam& seam = Seam();
    if (seam.manager == nullptr) {
        seam.manager.reset(new TimerManager());
        seam.manager->Connect(seam.loop);
    }
    return *seam.manager;
}

TimerManager* TimerManager::Existing() {
    return Seam().manager.get();
}

void TimerManager::Destroy() {
    Seam().manager.reset();
}

TimerManager::~TimerManager() = default;

void TimerManager::Connect(engine::FrameLoop* loop) {
    m_FrameUpdate.Disconnect();
    if (loop != nullptr) {
        m_FrameUpdate = loop->Register(engine::FramePhase::Timers, [this] { Update(); });
    }
}

void TimerManager::RegisterTimer(std::shared_ptr<Timer> timer) {
    _timersToAdd.push_back(std::move(timer));
}

void TimerManager::CancelAllTimers() {
    for (const auto& timer : _timers) {
        timer->Cancel();
    }
    if (m_Updating) {
        // The update is walking _timers: keep the timers alive until it is over.
        m_Dropped.push_back(std::move(_timers));
        m_Dropped.push_back(std::move(_timersToAdd));
    }
    _timers = {};
    _timersToAdd = {};
}

void TimerManager::PauseAllTimers() {
    for (const auto& timer : _timers) {
        timer->Pause();
    }
}

void TimerManager::ResumeAllTimers() {
    for (const auto& timer : _timers) {
        timer->Resume();
    }
}

void TimerManager::Update() {
    if (!_timersToAdd.empty()) {
        _timers.insert(_timers.end(), std::make_move_iterator(_timersToAdd.begin()),
                       std::make_move_iterator(_timersToAdd.end()));
        _timersToAdd.clear();
    }
    // Read once: every timer of the frame sees the same time, and the clock is not read per timer.
    const double gameTime = engine::Time::TimeSinceStart();
    const double realTime = engine::Time::RealtimeSinceStartup();
    m_Updating = true;
    // By index: callbacks may register timers (into _timersToAdd) or cancel them all (which
    // empties _timers and ends the walk).
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        _timers[i]->Update(gameTime, realTime);
    }
    m_Updating = false;
    std::erase_if(_timers, [](const std::shared_ptr<Timer>& timer) { return timer->isDone(); });
    m_Dropped.clear();
}

}  // namespace zorvek
