#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"

namespace {

// The cheapest real per-frame work: reads the clock and moves its object.
class Drifter : public eng::Component {
  ENG_COMPONENT(Drifter, "Bench.Drifter")
 public:
  void Update() override {
    eng::Vector3 p = transform()->localPosition();
    p.x += eng::Time::deltaTime();
    transform()->set_localPosition(p);
  }
};

void BM_FrameStep1000Objects(benchmark::State& state) {
  eng::Engine engine;
  for (int i = 0; i < 1000; ++i) engine.CreateGameObject("o")->AddComponent<Drifter>();
  engine.Step(1.0 / 60);  // Start runs in the first frame
  for (auto _ : state) engine.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
}
// Median of five runs: the frame budget for 1,000 updating objects is 100 microseconds.
BENCHMARK(BM_FrameStep1000Objects)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The frame budget of the engine core: 1,000 updating objects plus 1,000 running tweens.
void BM_FrameStep1000ObjectsAnd1000Tweens(benchmark::State& state) {
  eng::Engine engine;
  std::vector<eng::Transform*> targets;
  for (int i = 0; i < 1000; ++i) {
    auto* go = engine.CreateGameObject("o");
    go->AddComponent<Drifter>();
    targets.push_back(go->transform());
  }
  for (auto* t : targets) eng::DOScale(t, 2.0f, 1e6f).SetEase(eng::Ease::InOutQuad);
  engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FrameStep1000ObjectsAnd1000Tweens)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
