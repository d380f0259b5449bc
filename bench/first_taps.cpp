// The longest frame of a fresh start's first 10 taps in the window build: the game from its
// loading screen, with the in-process server, each tap a pointer press and release on the first
// group of the hint order once the board takes taps again. Needs a display (run under Xvfb).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "puzzle/battle_layer.h"
#include "quiet_log.h"
#include "startup/game_app.h"
#include "startup/game_entry.h"
#include "ui/ui_extension.h"
#include "ui/ui_form_id.h"

#if defined(ZORVEK_HAS_WINDOW) && __has_include("backends/sdl2/window_app.h")
#include "backends/sdl2/window_app.h"

namespace zorvek {
namespace {

constexpr int kTaps = 10;

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Taps while the board takes them and measures the main thread's CPU time of every frame from the
// first tap until the board takes taps again after the last one.
class TapProbe {
  public:
    explicit TapProbe(engine::AppContext& context) : m_Context(context) {}

    void OnFrame() {
        const double now = ThreadCpuMilliseconds();
        if (m_Taps > 0) m_Frames.push_back(now - m_Last);
        if (m_Taps > 0 && now - m_Last > 3.0)
            std::fprintf(stderr, "DEBUG frame %zu tap %d: %.2f ms\n", m_Frames.size(), m_Taps, now - m_Last);
        m_Last = now;
        BattleLayer* battle = BattleLayer::Instance;
        if (battle == nullptr) return;
        // A pop-up a tap opened (a red packet, the level end) is closed, as a player would.
        for (const UIFormId popUp : {UIFormId::BonusLayer, UIFormId::PassLevelLayer}) {
            if (auto* form = UIExtension::GetUIForm(*GameEntry::UI(), popUp, {})) {
                UIExtension::CloseUIForm(*GameEntry::UI(), *form);
            }
        }
        if (!battle->Controlable) return;
        if (m_Taps == kTaps) {
            m_Context.mLoop.RequestQuit();
            return;
        }
        m_Candidates.clear();
        battle->Grid().CollectHintCandidates(m_Candidates);
        if (m_Candidates.empty()) return;
        if (BattleLayer::TapCell(m_Candidates.front().x, m_Candidates.front().y, m_Context.mInput)) ++m_Taps;
    }

    const std::vector<double>& Frames() const { return m_Frames; }
    int Taps() const { return m_Taps; }

  private:
    engine::AppContext& m_Context;
    std::vector<engine::Vector2Int> m_Candidates;
    std::vector<double> m_Frames;
    double m_Last = 0.0;
    int m_Taps = 0;
};

void BM_FirstTenTapsWindow(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no DISPLAY (run under Xvfb)");
        return;
    }
    const bench::QuietLog quiet;
    double longest = 0.0;
    double total = 0.0;
    std::size_t frames = 0;
    int taps = 0;
    for (auto _ : state) {
        std::string dir = (std::filesystem::temp_directory_path() / "zorvek-bench-XXXXXX").string();
        if (mkdtemp(dir.data()) == nullptr) {
            state.SkipWithError("no scratch directory");
            break;
        }
        engine::AppOptions options;
        options.mUnpaced = true;
        options.mSeed = 1;
        options.mDataDir = dir;
        options.mFrames = 20000;
        std::vector<double> run;
        {
            engine::WindowApp app(options);
            if (!app.Start()) {
                state.SkipWithError("the window did not open");
                break;
            }
            std::unique_ptr<TapProbe> probe;
            engine::FrameLoop::Connection connection;
            app.Run([&](engine::AppContext& context) {
                GameApp::Install(context);
                probe = std::make_unique<TapProbe>(context);
                connection =
                    context.mLoop.Register(engine::FramePhase::PollInput, [&probe] { probe->OnFrame(); });
            });
            connection.Disconnect();
            run = probe->Frames();
            taps = probe->Taps();
        }
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        for (const double frame : run) {
            longest = std::max(longest, frame);
            total += frame;
        }
        frames += run.size();
    }
    state.counters["taps"] = taps;
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["longest_frame_ms"] = longest;
    state.counters["mean_frame_ms"] = frames == 0 ? 0.0 : total / static_cast<double>(frames);
    std::printf("longest frame of the first %d taps: %.3f ms of CPU\n", kTaps, longest);
}
BENCHMARK(BM_FirstTenTapsWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace zorvek

#else

void BM_FirstTenTapsWindow(benchmark::State& state) {
    state.SkipWithError("built without the window backend");
}
BENCHMARK(BM_FirstTenTapsWindow);

#endif
