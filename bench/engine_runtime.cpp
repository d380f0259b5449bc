// Costs of the engine runtime's hot paths: resuming a waiting sequence, an idle headless
// frame, a round trip of the player record through JSON, and a durable key-value set.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "backends/headless/app_session.h"
#include "engine/frame_loop.h"
#include "engine/json_record.h"
#include "engine/kv_store.h"
#include "engine/sequence_runner.h"
#include "engine/sequence_scheduler.h"
#include "engine/sequence_waits.h"
#include "engine/time.h"
#include "quiet_log.h"
#include "server/gm_user_data.h"

namespace {

// A scratch directory for the duration of one benchmark.
class ScratchDir {
  public:
    ScratchDir() {
        // mkdtemp overwrites the six X characters in place, hence the writable string; the path is
        // kept only if the directory was made.
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvek-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            mPath = pattern;
        }
    }
    ~ScratchDir() {
        // The overload with an error code does not throw on a file system error, which would end
        // the program if it left a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    // A copy would remove the directory while the other object still uses it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return mPath; }

  private:
    std::filesystem::path mPath;
};

using bench::QuietLog;

// Never finishes by itself, so the number of waiting sequences stays the same through the whole
// measurement. The counter is held by reference and must outlive the last resume.
engine::Sequence EveryFrame(std::uint64_t& resumes) {
    for (;;) {
        co_await engine::NextFrame{};
        ++resumes;
    }
}

void BM_ResumeWaitingSequence(benchmark::State& state) {
    engine::FrameLoop loop(engine::FramePacing::Unpaced);
    engine::SequenceRunner runner;
    std::uint64_t resumes = 0;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        runner.Start(EveryFrame(resumes));
    }
    for (auto _ : state) {
        engine::Time::BeginFrame();
        engine::SequenceScheduler::ResumeFrameWaits();
    }
    benchmark::DoNotOptimize(resumes);
    // The invariant rate multiplies count by the iterations and divides by the time; the inversion
    // turns that into seconds per resume. With 1000 sequences, an iteration of 5 microseconds
    // reads as 5 nanoseconds.
    state.counters["per_resume"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// One sequence shows the fixed cost of a pass, a thousand the cost of each further sequence.
BENCHMARK(BM_ResumeWaitingSequence)->Arg(1)->Arg(1000);

void BM_IdleHeadlessFrame(benchmark::State& state) {
    const QuietLog quiet;
    const ScratchDir dir;
    engine::AppOptions options;
    options.mHeadless = true;
    options.mUnpaced = true;
    options.mSeed = 1;
    options.mDataDir = dir.Path().string();
    // Declared after dir, so the session is destroyed first and the directory is removed only once
    // nothing in it is in use. The store in BM_KvStoreDurableSet relies on the same order.
    engine::AppSession session(options);
    if (!session.Start()) {
        state.SkipWithError("the session did not start");
        return;
    }
    for (auto _ : state) {
        session.Loop().RunFrame();
    }
}
BENCHMARK(BM_IdleHeadlessFrame);

void BM_JsonRecordRoundTrip(benchmark::State& state) {
    zorvek::GMUserData record;
    record.SetPlayerId("P1000234");
    // Quotes and non-ASCII characters bring the escaping of the JSON writer and reader into the
    // measurement.
    record.SetNickName("玩家\"小明\"");
    record.SetIconUrl("https://example.invalid/avatar/1000234.png");
    record.SetGuideStep(1);
    record.SetMoney(2530);
    record.SetTotalMoney(4810);
    record.SetNewPlayerCash(2);
    record.SetPassLevelBonus(7);
    record.SetScore(123450);
    record.SetLevel(9);
    record.SetOpenID("oWx1234567890abcdef");
    for (auto _ : state) {
        const std::string text = engine::ToJson(record);
        // A new record for each pass, so reading starts from default values and not from those of
        // the pass before.
        zorvek::GMUserData read;
        const bool ok = engine::FromJson(text, read);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(read.Level());
    }
}
BENCHMARK(BM_JsonRecordRoundTrip);

void BM_KvStoreDurableSet(benchmark::State& state) {
    const QuietLog quiet;
    const ScratchDir dir;
    engine::KvStore store((dir.Path() / "store.db").string());
    const std::string value(200, 'x');
    int round = 0;
    for (auto _ : state) {
        store.SetString("UserData", value);
        // The integer differs on every pass, while the string is the same 200 bytes each time.
        store.SetInt("Level", ++round);
    }
    state.counters["per_set"] =
        benchmark::Counter(2.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KvStoreDurableSet);

}  // namespace
