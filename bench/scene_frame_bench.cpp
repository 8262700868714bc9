// Steady frames of the game's scenes: idle, and at the busiest moment of each played step with a
// finger down and moving. Targets: the idle Home under 10 microseconds median; Home under a
// finger at most 1.5x its idle frame; every busiest frame with a finger down at most 100
// microseconds median; no allocation in any of them (allocs_per_frame 0).
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/support/scene_frame.h"
#include "game/making/jelly/steps/blink_step.h"
#include "game/making/jelly/steps/only_fan_step.h"

namespace {

using bench::Finger;
using bench::SceneFrame;

// Home, reached through the loading screen on a first run and left idle past the start-up of
// the online services (the simulated ad loads and expiries of its first two minutes). The ad
// views that still come and go (the collapsible rectangle shown and hidden every few seconds)
// reuse what they made the first time.
void BM_HomeFrame(benchmark::State& state) {
  SceneFrame(state, {.scene = "Home", .settleSeconds = 120});
}
BENCHMARK(BM_HomeFrame)->Apply(bench::SceneFrameSettings);

// The same Home with a finger held on the hub and moving: each frame hit-tests the UI.
void BM_HomeFrameFingerMoving(benchmark::State& state) {
  SceneFrame(state, {.scene = "Home", .settleSeconds = 120, .finger = Finger{{540, 1300}, 30}});
}
BENCHMARK(BM_HomeFrameFingerMoving)->Apply(bench::SceneFrameSettings);

// The busiest moment of each played step, reached by its road, the finger down and moving.
// A held step fills its bar in a few seconds and the game moves on; measured, it never fills,
// so every frame is one of the step under the finger.
template <typename Step>
void HoldStep(eng::Engine& engine) {
  if (auto* step = engine.FindObjectOfType<Step>()) step->_targetDuration = 1e9f;
}

void BM_JellyFanHeld(benchmark::State& state) {
  SceneFrame(state, {.scene = "Jelly",
                     .prepare = HoldStep<Jelly::OnlyFanStep>,
                     .road = "jelly_road.txt",
                     .roadSeconds = 28,
                     .finger = Finger{{560, 720}, 20}});
}
BENCHMARK(BM_JellyFanHeld)->Apply(bench::SceneFrameSettings);

void BM_JellyGlitterHeld(benchmark::State& state) {
  SceneFrame(state, {.scene = "Jelly",
                     .prepare = HoldStep<Jelly::BlinkStep>,
                     .road = "jelly_road.txt",
                     .roadSeconds = 42.5,
                     .finger = Finger{{540, 900}, 40}});
}
BENCHMARK(BM_JellyGlitterHeld)->Apply(bench::SceneFrameSettings);

void BM_LiveShowBiteHeld(benchmark::State& state) {
  SceneFrame(state, {.scene = "Livestream",
                     .road = "jelly_road.txt",
                     .roadSeconds = 54.5,
                     .finger = Finger{{690, 863}, 3}});
}
BENCHMARK(BM_LiveShowBiteHeld)->Apply(bench::SceneFrameSettings);

void BM_BubbleTeaShakeHeld(benchmark::State& state) {
  SceneFrame(state, {.scene = "BubbleTeaGame",
                     .road = "bubble_tea_road.txt",
                     .roadSeconds = 38.2,
                     .finger = Finger{{540, 1080}, 60}});
}
BENCHMARK(BM_BubbleTeaShakeHeld)->Apply(bench::SceneFrameSettings);

void BM_BurgerSqueezeHeld(benchmark::State& state) {
  SceneFrame(state, {.scene = "BurgerGame",
                     .road = "burger_pizza_road.txt",
                     .roadSeconds = 10,
                     .finger = Finger{{540, 1100}, 20}});
}
BENCHMARK(BM_BurgerSqueezeHeld)->Apply(bench::SceneFrameSettings);

void BM_PizzaKneadHeld(benchmark::State& state) {
  SceneFrame(state, {.scene = "Pizza",
                     .road = "burger_pizza_road.txt",
                     .roadSeconds = 25.5,
                     .finger = Finger{{540, 1000}, 40}});
}
BENCHMARK(BM_PizzaKneadHeld)->Apply(bench::SceneFrameSettings);

// Prints the results, then one line per case: the median of the repetitions' median frames,
// the allocations, and Home under a finger as a ratio of the idle Home.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  struct Case {
    std::vector<double> medians;
    double allocs = 0;
  };
  std::map<std::string, Case> cases;
  std::vector<std::string> order;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      const std::string name = r.run_name.function_name;
      if (!cases.count(name)) order.push_back(name);
      Case& c = cases[name];
      if (auto it = r.counters.find("median_frame_us"); it != r.counters.end())
        c.medians.push_back(it->second);
      if (auto it = r.counters.find("allocs_per_frame"); it != r.counters.end())
        c.allocs = std::max(c.allocs, static_cast<double>(it->second));
    }
    ConsoleReporter::ReportRuns(runs);
  }
  static double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const std::string& name : reporter.order) {
    const auto& c = reporter.cases[name];
    std::printf(
        "%-28s median frame %7.1f us (target <= %s), at most %.3f allocations per frame "
        "(target 0)\n",
        name.c_str(), SummaryReporter::Median(c.medians),
        name.starts_with("BM_Home") ? "10 / 1.5x idle" : "100", c.allocs);
  }
  if (reporter.cases.count("BM_HomeFrame") && reporter.cases.count("BM_HomeFrameFingerMoving")) {
    const double idle = SummaryReporter::Median(reporter.cases["BM_HomeFrame"].medians);
    const double held = SummaryReporter::Median(reporter.cases["BM_HomeFrameFingerMoving"].medians);
    if (idle > 0)
      std::printf("Home under a moving finger / idle Home: %.2fx (target <= 1.50x)\n", held / idle);
  }
  benchmark::Shutdown();
  return 0;
}
