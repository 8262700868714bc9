// One idle frame of the game's busiest scenes, with the heap allocations each frame makes.
// Targets: under 10 microseconds median and no allocation in a steady frame.
#include "bench/support/scene_frame.h"

namespace {

// Home, reached through the loading screen on a first run and left idle past the start-up of
// the online services (the simulated ad loads and expiries of its first two minutes). The ad
// views that still come and go (the collapsible rectangle shown and hidden every few seconds)
// allocate in the few frames they change in ("alloc_frames"); the other frames make none.
void BM_HomeFrame(benchmark::State& state) {
  bench::SceneFrame(state, {.scene = "Home", .settleSeconds = 120});
}
BENCHMARK(BM_HomeFrame)->Apply(bench::SceneFrameSettings);

}  // namespace

BENCHMARK_MAIN();
