// Tween stepping cost: the engine's TweenManager against stepping tweeny directly.
#include <benchmark/benchmark.h>

#include <tweeny/tweeny.h>
#include <chrono>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace {

constexpr int kCount = 1000;
constexpr float kLong = 1e6f;  // seconds: the tweens stay running for the whole run

// kCount float tweens writing into `values`, with the default ease (out-quad).
void MakeTweens(std::vector<float>& values) {
  values.assign(kCount, 0.0f);
  for (int i = 0; i < kCount; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    eng::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, kLong);
  }
}

using TweenyFloat = tweeny::tween<float>;

std::vector<TweenyFloat> MakeTweeny() {
  std::vector<TweenyFloat> out;
  out.reserve(kCount);
  for (int i = 0; i < kCount; ++i)
    out.push_back(tweeny::from(0.f)
                      .to(1.f)
                      .during(static_cast<uint32_t>(kLong * 1000))
                      .via(tweeny::easing::quadraticOut));
  return out;
}

void PerTween(benchmark::State& state) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kCount);
}

// (a) A whole engine frame with 1000 running float tweens.
void BM_EngineFrame_1000FloatTweens(benchmark::State& state) {
  eng::Engine engine;
  std::vector<float> values;
  MakeTweens(values);
  engine.Step(1.0 / 60);
  for (auto _ : state) {
    engine.Step(1.0 / 60);
    benchmark::DoNotOptimize(values.data());
  }
  PerTween(state);
}
BENCHMARK(BM_EngineFrame_1000FloatTweens);

// (b) The tween step alone, next to tweeny stepping the same count.
void BM_TweenManagerStep_1000(benchmark::State& state) {
  eng::Engine engine;
  std::vector<float> values;
  MakeTweens(values);
  auto& m = engine.GetModule<eng::TweenManager>();
  m.Update(1.0f / 60, 1.0f / 60);
  for (auto _ : state) {
    m.Update(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(values.data());
  }
  PerTween(state);
}
BENCHMARK(BM_TweenManagerStep_1000);

void BM_TweenyStep_1000(benchmark::State& state) {
  auto tweens = MakeTweeny();
  std::vector<float> values(kCount);
  for (auto _ : state) {
    for (size_t i = 0; i < tweens.size(); ++i) values[i] = tweens[i].step(16);
    benchmark::DoNotOptimize(values.data());
  }
  PerTween(state);
}
BENCHMARK(BM_TweenyStep_1000);

// Both in the same loop, interleaved frame by frame so load on the machine hits both alike, and
// reported as a ratio: every repetition prints its own, the aggregates their mean and median.
// Target: at most 1.1.
void BM_RatioToTweeny_1000(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  eng::Engine engine;
  std::vector<float> values;
  MakeTweens(values);
  auto& m = engine.GetModule<eng::TweenManager>();
  auto tweens = MakeTweeny();
  std::vector<float> plain(kCount);
  Clock::duration ours{}, theirs{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    m.Update(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(values.data());
    auto t1 = Clock::now();
    for (size_t i = 0; i < tweens.size(); ++i) plain[i] = tweens[i].step(16);
    benchmark::DoNotOptimize(plain.data());
    auto t2 = Clock::now();
    ours += t1 - t0;
    theirs += t2 - t1;
  }
  double n = static_cast<double>(state.iterations()) * kCount;
  double oursNs = std::chrono::duration<double, std::nano>(ours).count() / n;
  double theirsNs = std::chrono::duration<double, std::nano>(theirs).count() / n;
  state.counters["ours_ns_per_tween"] = oursNs;
  state.counters["tweeny_ns_per_tween"] = theirsNs;
  state.counters["ratio"] = theirsNs > 0 ? oursNs / theirsNs : 0;
}
BENCHMARK(BM_RatioToTweeny_1000)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
