// Save-path costs: eight 2 KB records written atomically (temp file, fsync, rename, folder sync)
// and read back. Times are per file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/files.h"

namespace {

constexpr int kFiles = 8;
constexpr size_t kBytes = 2048;

struct Folder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("snack-data-bench-" + std::to_string(::getpid()));
  std::string payload = std::string(kBytes, 'x');
  Folder() { std::filesystem::create_directories(path); }
  ~Folder() { std::filesystem::remove_all(path); }
  std::filesystem::path File(int i) const {
    return path / ("record" + std::to_string(i) + ".json");
  }
};

// Seconds per file, shown beside the time of one round of eight.
void PerFile(benchmark::State& state) {
  state.counters["per_file"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kFiles),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WriteAtomic(benchmark::State& state) {
  Folder f;
  for (auto _ : state)
    for (int i = 0; i < kFiles; ++i)
      if (!eng::Files::WriteAtomic(f.File(i), f.payload)) state.SkipWithError("write failed");
  PerFile(state);
}
BENCHMARK(BM_WriteAtomic)->Unit(benchmark::kMicrosecond)->UseRealTime();  // fsync waits on the disk

void BM_ReadAll(benchmark::State& state) {
  Folder f;
  for (int i = 0; i < kFiles; ++i) eng::Files::WriteAtomic(f.File(i), f.payload);
  size_t total = 0;
  for (auto _ : state)
    for (int i = 0; i < kFiles; ++i) {
      auto bytes = eng::Files::ReadAll(f.File(i));
      if (!bytes || bytes->size() != kBytes) state.SkipWithError("read failed");
      total += bytes ? bytes->size() : 0;
    }
  benchmark::DoNotOptimize(total);
  PerFile(state);
}
BENCHMARK(BM_ReadAll)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
