#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/events/FEvent.h"
#include "bench/support/AllocationCount.h"

namespace {

constexpr int LISTENER_COUNT = 8;

struct Hit {
    int64_t Damage = 1;
};

struct Listener : Quarn::Tracked {
    bool OnHitting(Hit& hit) const { return hit.Damage > 0; }
    void OnHit(const Hit& hit) { Total += hit.Damage; }

    int64_t Total = 0;
};

/// Reports the allocations per event, and fails the run when there are any.
template <class Raise>
void Measure(benchmark::State& state, Raise raise) {
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = Bench::AllocationCount();
        Hit hit;
        raise(hit);
        benchmark::DoNotOptimize(hit);
        allocations += Bench::AllocationCount() - before;
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) {
        state.SkipWithError("a dispatch allocated");
    }
}

void DispatchThroughFEvent(benchmark::State& state) {
    Quarn::FEvent source;
    std::vector<Listener> listeners(LISTENER_COUNT);
    for (Listener& listener : listeners) {
        source.Listen(&listener, &Listener::OnHitting);
        source.Listen(&listener, &Listener::OnHit);
    }
    Measure(state, [&](Hit& hit) {
        if (source.DispatchCaptureEvent(hit)) {
            source.DispatchFinishEvent(hit);
        }
    });
}

/// The floor: the same calls, with no look-up by type, no levels and no check that a listener is still there.
void DispatchThroughFunctionList(benchmark::State& state) {
    std::vector<Listener> listeners(LISTENER_COUNT);
    std::vector<std::function<bool(Hit&)>> captures;
    std::vector<std::function<void(Hit&)>> finishes;
    for (Listener& listener : listeners) {
        captures.emplace_back([&listener](Hit& hit) { return listener.OnHitting(hit); });
        finishes.emplace_back([&listener](Hit& hit) { listener.OnHit(hit); });
    }
    Measure(state, [&](Hit& hit) {
        for (const auto& capture : captures) {
            if (!capture(hit)) {
                return;
            }
        }
        for (const auto& finish : finishes) {
            finish(hit);
        }
    });
}

BENCHMARK(DispatchThroughFEvent)->Name("EventDispatch/FEvent");
BENCHMARK(DispatchThroughFunctionList)->Name("EventDispatch/std::function");

} // namespace
