#pragma once
// One idle frame of a game scene, run the way the player's machine runs it: the game starts on a
// fresh data folder, plays into the scene and settles, then frames step at 60 fps. Reports the
// frame time and, counted with the replaced global allocator, the heap allocations per frame
// ("allocs_per_frame", and "alloc_frames": how many frames in a thousand allocate at all) and per
// draw-list build as a window frame adds it ("draw_allocs"); a steady frame should make none.
//
// The busiest scene of a game adds a case with a few lines in bench/scene_frame_bench.cpp:
//   void BM_JellyFrame(benchmark::State& s) { bench::SceneFrame(s, {.scene = "Jelly"}); }
//   BENCHMARK(BM_JellyFrame)->Apply(bench::SceneFrameSettings);
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"

namespace bench {

struct SceneFrameCase {
  std::string scene;         // measured once it has activated
  std::string start = "";    // first scene of the run; empty: as the game starts (Loading)
  double settleSeconds = 5;  // simulated seconds played after the scene activated
  // Brings the scene to the state to measure (taps, opened popups); runs after the settling,
  // and is followed by one more simulated second.
  std::function<void(eng::Engine&)> prepare;
  // Runs before every measured frame, and is measured with it: keeps a scene that would come to
  // rest (a game that ends) in the state to measure. Keep it cheap.
  std::function<void(eng::Engine&)> everyFrame;
};

void SceneFrame(benchmark::State& state, const SceneFrameCase& c);

// Microseconds and five repetitions, so the median is printed.
void SceneFrameSettings(benchmark::internal::Benchmark* b);

}  // namespace bench
