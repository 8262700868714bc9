// One headless frame of the part-time job during a round: the topping orders with the countdown
// bar emptying and the customers walking in and out, with the heap allocations per frame.
// Target: at most 200 us median and no allocation in a steady frame.
#include "bench/support/scene_frame.h"

#include "engine/core/engine.h"
#include "engine/ui/widgets.h"

namespace {

void PressStart(eng::Engine& engine) {
  if (eng::GameObject* start = engine.FindGameObject("StartButton"))
    start->GetComponent<eng::Button>()->onClick.Invoke();
  for (int i = 0; i < 180; ++i) engine.Step(1.0 / 60);  // the words and the first customer
}

// Rounds time out one after another while nobody taps: each frame has the bar, a customer or
// the cup moving.
void BM_ToppingJobFrame(benchmark::State& state) {
  bench::SceneFrame(
      state, {.scene = "JobGame", .start = "JobGame", .settleSeconds = 2, .prepare = PressStart});
}
BENCHMARK(BM_ToppingJobFrame)->Apply(bench::SceneFrameSettings);

}  // namespace

BENCHMARK_MAIN();
