// Cost of delivering queued records through the event bus.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "events/gm_event_args.h"
#include "framework/event/event_component.h"

namespace {

struct Counter {
    long long calls = 0;
    void OnEvent(const void*, const framework::GameEventArgs&) { ++calls; }
};

constexpr int kEventId = 3000;
constexpr int kBatch = 1000;

// Delivery only: the records are made and queued outside the timed part. One item is one record
// handed to one handler.
void BM_DeliverQueued(benchmark::State& state) {
    const auto handlers = static_cast<std::size_t>(state.range(0));
    framework::EventComponent bus;
    std::vector<Counter> counters(handlers);
    for (Counter& counter : counters) bus.Subscribe(kEventId, {&counter, &Counter::OnEvent});
    // A few other ids, so the lookup is not of a lone entry.
    for (int id = 1; id <= 16; ++id) bus.Subscribe(id, {&counters[0], &Counter::OnEvent});
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kBatch; ++i)
            bus.Fire(nullptr, std::make_unique<zorvek::GMEventArgs>(kEventId, "", std::any()));
        state.ResumeTiming();
        bus.Update();
    }
    benchmark::DoNotOptimize(counters[0].calls);
    state.SetItemsProcessed(state.iterations() * kBatch * static_cast<long long>(handlers));
}
BENCHMARK(BM_DeliverQueued)->Arg(1)->Arg(8);

// What a game push costs end to end: make the record, queue it, deliver it, free it.
void BM_PushAndDeliver(benchmark::State& state) {
    framework::EventComponent bus;
    Counter counter;
    bus.Subscribe(kEventId, {&counter, &Counter::OnEvent});
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            bus.Fire(nullptr, std::make_unique<zorvek::GMEventArgs>(kEventId, "", std::any()));
        bus.Update();
    }
    benchmark::DoNotOptimize(counter.calls);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PushAndDeliver);

}  // namespace
