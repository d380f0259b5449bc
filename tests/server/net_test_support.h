// Test helpers of the server area: a temporary data directory, a hand-stepped millisecond
// clock for requests and time-outs, and a capture of the log lines.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data_dir.h"
#include "engine/kv_store.h"
#include "engine/log.h"
#include "framework/event/event_component.h"
#include "server/net_clock.h"

namespace zorvek::test {

// A fresh data directory used for the helper's lifetime; the shared key-value store opens in it
// on first use and is closed at the end.
class TempDataDir {
  public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvek-net-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            mPath = pattern;
        }
        engine::KvStore::SetShared(nullptr);
        engine::DataDir::Set(mPath);
    }
    ~TempDataDir() {
        engine::KvStore::SetShared(nullptr);
        engine::DataDir::Set({});
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

  private:
    std::filesystem::path mPath;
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

// Collects "level:text" of every log line written while it lives.
class LogLines {
  public:
    LogLines() {
        mPrevious = engine::Log::SetHandler([this](engine::LogLevel level, std::string_view text) {
            mLines.push_back(std::string(engine::LogLevelName(level)) + ":" + std::string(text));
        });
    }
    ~LogLines() { engine::Log::SetHandler(std::move(mPrevious)); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    const std::vector<std::string>& Lines() const { return mLines; }
    bool Contains(std::string_view part) const {
        for (const std::string& line : mLines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

  private:
    std::vector<std::string> mLines;
    engine::LogHandler mPrevious;
};

// The one bus of the test process, registered with GMNotification before any test runs:
// services subscribe once, on first use, for the whole process.
framework::EventComponent& SharedBus();

// Times out every command pending in the process's command service, so that a test starts
// and ends with an empty queue.
void FailPendingCommands(ManualMillis& clock);

}  // namespace zorvek::test
