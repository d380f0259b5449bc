// Test helpers of the server area: a temporary data directory and a hand-stepped millisecond
// clock for requests and time-outs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <utility>

#include "engine/data_dir.h"
#include "engine/kv_store.h"
#include "framework/event/event_component.h"
#include "server/net_clock.h"
#include "support/temp_dir.h"

namespace zorvek::test {

// A fresh data directory used for the helper's lifetime; the shared key-value store opens in it
// on first use and is closed at the end.
class TempDataDir {
  public:
    TempDataDir() {
        engine::KvStore::SetShared(nullptr);
        engine::DataDir::Set(mDir.Path());
    }
    ~TempDataDir() {
        engine::KvStore::SetShared(nullptr);
        engine::DataDir::Set({});
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& Path() const { return mDir.Path(); }

  private:
    TempDir mDir;
};

// NetClock reads this clock while the helper lives. The time only moves forward over the whole
// test process, so commands left pending by an earlier test can always be timed out.
class ManualMillis {
  public:
    ManualMillis() {
        mPrevious = NetClock::SetSource([] { return Now(); });
    }
    ~ManualMillis() { NetClock::SetSource(std::move(mPrevious)); }
    ManualMillis(const ManualMillis&) = delete;
    ManualMillis& operator=(const ManualMillis&) = delete;

    void Advance(std::int64_t millis) { ProcessNow() += millis; }
    static std::int64_t Now() { return ProcessNow(); }

  private:
    static std::int64_t& ProcessNow() {
        static std::int64_t now = 1'700'000'000'000;
        return now;
    }

    NetClock::Source mPrevious;
};

// The one bus of the test process, registered with GMNotification before any test runs:
// services subscribe once, on first use, for the whole process.
framework::EventComponent& SharedBus();

// Times out every command pending in the process's command service, so that a test starts
// and ends with an empty queue.
void FailPendingCommands(ManualMillis& clock);

}  // namespace zorvek::test
