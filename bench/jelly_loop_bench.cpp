// A long session's heap: the jelly road played over and over for two simulated hours at 60 fps
// (bench/support/jelly_loop.h), the heap in use sampled at the start of the first round after
// 15 minutes and at the end. Target: "heap_growth" (bytes from 15 minutes to two hours) at most
// 96 KiB; also reports the rounds played and the wall time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/support/jelly_loop.h"

namespace {

namespace fs = std::filesystem;

void BM_JellyLoopTwoHours(benchmark::State& state) {
  for (auto _ : state) {
    const jelly_loop::HeapFigures f = jelly_loop::PlayLongSession(
        fs::temp_directory_path() / ("snack-jelly-loop-bench-" + std::to_string(::getpid())),
        fs::path(SNACK_FLOWS_DIR) / "data" / "full_home", 60, 15 * 60, 2 * 60 * 60);
    if (!f.trouble.empty()) {
      state.SkipWithError(f.trouble.c_str());
      return;
    }
    state.counters["rounds"] = f.rounds;
    state.counters["heap_15min"] = static_cast<double>(f.warm);
    state.counters["heap_2h"] = static_cast<double>(f.end);
    state.counters["heap_growth"] = static_cast<double>(f.growth());
  }
}
BENCHMARK(BM_JellyLoopTwoHours)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
