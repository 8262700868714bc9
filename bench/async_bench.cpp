// Cost of one frame step with many routines waiting on frames.
#include <benchmark/benchmark.h>

#include "engine/async/routine.h"
#include "engine/core/engine.h"

namespace {

class BenchHost : public eng::Component {
  ENG_COMPONENT(BenchHost, "Bench.AsyncHost")
};

eng::Routine WaitLoop(int frames) {
  for (;;) co_await eng::WaitFrames(frames);
}

// Arguments: routine count, frames each wait lasts (1: every routine resumes every frame).
void BM_RoutinesWaitingFrames(benchmark::State& state) {
  eng::Engine engine;
  auto* host = eng::GameObject::Create("host")->AddComponent<BenchHost>();
  engine.Step(1.0 / 60);
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i)
    eng::StartRoutine(host, WaitLoop(static_cast<int>(state.range(1))));
  for (auto _ : state) engine.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutinesWaitingFrames)
    ->Args({0, 1})
    ->Args({1000, 1})
    ->Args({1000, 10})
    ->Args({1000, 1000});

}  // namespace

BENCHMARK_MAIN();
