// Costs of a durable dictionary-data write and of one timer-manager frame with many timers.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "data/store/data_access_manager.h"
#include "data/store/gm_dictionary_data.h"
#include "engine/kv_store.h"
#include "engine/manual_clock.h"
#include "engine/time.h"
#include "util/timer.h"
#include "util/timer_manager.h"

namespace {

// A store file in a scratch directory, current for DataAccessManager while alive.
class ScratchStore {
  public:
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvek-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            mPath = pattern;
        }
        mStore = std::make_unique<engine::KvStore>((mPath / "store.db").string());
        zorvek::DataAccessManager::SetStore(mStore.get());
    }
    ~ScratchStore() {
        zorvek::DataAccessManager::SetStore(nullptr);
        mStore.reset();
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

  private:
    std::filesystem::path mPath;
    std::unique_ptr<engine::KvStore> mStore;
};

// A value change of a dictionary holding the game's keys: the whole record serialised and
// committed to the store file.
void BM_DictionarySetValue(benchmark::State& state) {
    const ScratchStore store;
    zorvek::GMDictionaryData& data = zorvek::GMDictionaryData::Instance();
    for (const char* key : {"DataVersion", "SoundSwitch", "MusicSwitch", "VibrateSwitch", "PowerEntryData",
                            "TaskKnob", "OffLineData", "DayTime"}) {
        data.SetValue(key, std::string_view("1"));
    }
    int value = 0;
    for (auto _ : state) {
        data.SetValue("SoundSwitch", ++value & 1, false);
    }
}
BENCHMARK(BM_DictionarySetValue);

// One frame of the manager with 1,000 running looped timers; with a 1/60 s period every timer
// fires each frame, with a 10 s period none does.
void BM_TimerManagerFrame(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Time::Reset(&clock);
    const float period = state.range(0) != 0 ? 1.0f / 60.0f : 10.0f;
    int fired = 0;
    for (int i = 0; i < 1000; ++i) {
        zorvek::Timer::Register(
            period, [&fired] { ++fired; }, [](float) {}, true);
    }
    zorvek::TimerManager& manager = zorvek::TimerManager::Instance();
    for (auto _ : state) {
        clock.Step();
        engine::Time::BeginFrame();
        manager.Update();
    }
    benchmark::DoNotOptimize(fired);
    zorvek::TimerManager::Destroy();
    engine::Time::Reset(nullptr);
}
BENCHMARK(BM_TimerManagerFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
