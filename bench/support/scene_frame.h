#pragma once
// One steady frame of a game scene, run the way the player's machine runs it: the game starts on
// a fresh data folder, plays into the scene and settles, then frames step at 60 fps. Reports the
// frame time (the median of the repetitions) and, counted with the replaced global allocator,
// the heap allocations per frame ("allocs_per_frame", and "alloc_frames": how many frames in a
// thousand allocate at all) and per draw-list build as a window frame adds it ("draw_allocs");
// a steady frame should make none.
//
// A scene frame case is a few lines in bench/scene_frame_bench.cpp. An idle frame:
//   void BM_JellyFrame(benchmark::State& s) { bench::SceneFrame(s, {.scene = "Jelly"}); }
//   BENCHMARK(BM_JellyFrame)->Apply(bench::SceneFrameSettings);
// A frame under a finger: a road of tests/flows/ is played up to a moment of its step (its
// "flow-args" start scene and "flow-data" folder are taken too), then a finger is held there and
// moved round a small circle each frame:
//   bench::SceneFrame(s, {.scene = "Jelly", .road = "jelly_road.txt", .roadSeconds = 28,
//                         .finger = bench::Finger{{560, 720}, 20}});
#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/engine.h"

namespace bench {

// A finger on the screen: pressed at `at` (reference pixels, top-left origin) unless the road
// left one down, then moved round a circle of `radius` pixels once a second.
struct Finger {
  eng::Vector2 at;
  float radius = 20;
};

struct SceneFrameCase {
  std::string scene;         // measured once it has activated
  std::string start = "";    // first scene of the run; empty: as the game starts (Loading)
  double settleSeconds = 5;  // simulated seconds played after the scene activated
  // Brings the scene to the state to measure (taps, opened popups); runs after the settling,
  // and is followed by one more simulated second.
  std::function<void(eng::Engine&)> prepare;
  // A road (a file of tests/flows/) played from the run's start up to roadSeconds of run time,
  // instead of reaching the scene and settling.
  std::string road = "";
  double roadSeconds = 0;
  std::optional<Finger> finger;  // held and moving during the measured frames
};

void SceneFrame(benchmark::State& state, const SceneFrameCase& c);

// Microseconds and five repetitions, so the median is printed.
void SceneFrameSettings(benchmark::internal::Benchmark* b);

}  // namespace bench
