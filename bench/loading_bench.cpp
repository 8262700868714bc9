// Start-up cost: a fresh engine with the game's scenes registered (configuration, templates) up to
// the end of the loading scene's first frame, by which every save record is loaded. Arg 0 is a
// first run (records made anew), arg 1 a later run (records read back from files).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "game/core/data/data_manager.h"
#include "game/scenes/game_scenes.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  fs::path path = fs::temp_directory_path() / ("snack-loading-bench-" + std::to_string(::getpid()));
  Folder() { fs::create_directories(path); }
  ~Folder() { fs::remove_all(path); }
};

// One start: the first frame, and the quit that saves every record when asked to.
void StartOnce(const fs::path& dir, bool quit) {
  eng::PlayerPrefs::Open(dir);
  {
    eng::Engine engine;
    engine.app().persistentDataPath = dir.string();
    engine.app().deviceUniqueIdentifier = "bench-device";
    GameScenes::RegisterGameScenes(engine);
    engine.scenes().LoadScene("Loading");
    engine.Step(1.0 / 60);
    benchmark::DoNotOptimize(DataManager::Instance()->GameDatasList.size());
    if (quit) engine.Quit();
  }
  eng::PlayerPrefs::Close();
}

void BM_LoadingFirstFrame(benchmark::State& state) {
  const bool saved = state.range(0) == 1;
  Folder folder;
  if (saved) StartOnce(folder.path, true);
  for (auto _ : state) {
    if (!saved) {
      state.PauseTiming();
      fs::remove_all(folder.path / "Save");
      state.ResumeTiming();
    }
    StartOnce(folder.path, false);
  }
}
BENCHMARK(BM_LoadingFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
