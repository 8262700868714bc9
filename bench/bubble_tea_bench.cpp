// The bubble tea scene at its busiest (bench/support/bubble_tea_cup.h). Measured: one headless
// frame (target: median at most 200 us), and the physics step of that scene against stepping the
// same bodies in a Box2D world of their own from the same state, with the same buoyancy applied
// to them before each step (target: within 1.05x; bench/physics_bench sets it beside its other
// cases). The summary lines print the median of the repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/support/bubble_tea_cup.h"
#include "engine/physics/physics2d.h"

namespace {

constexpr int kStepsPerRun = 10;  // 0.2 s: short enough that nothing falls asleep

void BM_BusyFrame(benchmark::State& state) {
  bench::BusyCup scene;
  std::vector<double> us;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    scene.engine().Step(1.0 / 60);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::nth_element(us.begin(), us.begin() + static_cast<long>(us.size() / 2), us.end());
  state.counters["median_us"] = us.empty() ? 0 : us[us.size() / 2];
}

// Side by side from the same state: each round copies the scene's bodies and its buoyancy area
// into a world of their own, steps that copy (the buoyancy applied before each step, as the
// module does), then steps the scene itself, as many times each, timing both by this thread's
// CPU time. Both do the same work.
void BM_BusyPhysicsAgainstRawWorld(benchmark::State& state) {
  bench::BusyCup scene;
  auto& physics = eng::Physics2D::Get();
  double rawUs = 0, oursUs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::RawWorld raw = bench::MirrorWorld();
    raw.world->Step(0.02f, 8, 3);  // finds the contacts the scene's world already holds
    state.ResumeTiming();
    double t0 = bench::ThreadMicros();
    for (int i = 0; i < kStepsPerRun; ++i) raw.Step(0.02f);
    double t1 = bench::ThreadMicros();
    for (int i = 0; i < kStepsPerRun; ++i) physics.OnPhase(eng::Phase::Physics);
    double t2 = bench::ThreadMicros();
    rawUs += t1 - t0;
    oursUs += t2 - t1;
    state.PauseTiming();
    benchmark::DoNotOptimize(raw.world->GetContactCount());
    raw = {};
    state.ResumeTiming();
  }
  const double steps = static_cast<double>(state.iterations()) * kStepsPerRun;
  state.counters["raw_us_per_step"] = steps > 0 ? rawUs / steps : 0;
  state.counters["ours_us_per_step"] = steps > 0 ? oursUs / steps : 0;
  state.counters["ratio"] = rawUs > 0 ? oursUs / rawUs : 0;
}

BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_BusyPhysicsAgainstRawWorld)->Unit(benchmark::kMicrosecond)->Repetitions(5);

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Prints the results, then the median over the repetitions of the frame's median and of the
// physics ratio, against their targets. Only the repetitions count, not the aggregate rows
// (whose counters are means, spreads and coefficients).
class TargetReporter : public benchmark::ConsoleReporter {
 public:
  std::vector<double> medians, ratios;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      if (auto it = r.counters.find("median_us"); it != r.counters.end())
        medians.push_back(it->second);
      if (auto it = r.counters.find("ratio"); it != r.counters.end()) ratios.push_back(it->second);
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TargetReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (!reporter.medians.empty())
    std::printf(
        "busiest bubble tea frame: median %.1f us over %zu repetitions (target <= 200 us)\n",
        Median(reporter.medians), reporter.medians.size());
  if (!reporter.ratios.empty())
    std::printf(
        "scene physics step / raw b2World step, both with the buoyancy: median %.3fx over %zu "
        "repetitions (target <= 1.05x)\n",
        Median(reporter.ratios), reporter.ratios.size());
  benchmark::Shutdown();
  return 0;
}
