// One headless frame of the Home scene in the full home: every world object (background, floor,
// decor pieces, the pet, the wheel stand), the hub with its header and buttons, the money panel
// and an open popup (the daily login). Target: at most 170 us median.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/home/hub/jelly_home.h"
#include "game/scenes/game_scenes.h"

namespace {

namespace fs = std::filesystem;

void Seconds(eng::Engine& engine, double s) {
  for (int i = 0, n = static_cast<int>(s * 60); i < n; ++i) engine.Step(1.0 / 60);
}

void BM_HomeFrame(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("snack-home-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  eng::PlayerPrefs::Open(dir);
  {
    eng::Engine engine;
    engine.app().persistentDataPath = dir.string();
    engine.app().deviceUniqueIdentifier = "bench-device";
    GameScenes::RegisterGameScenes(engine);
    engine.scenes().LoadScene("Home");
    Seconds(engine, 0.1);
    // A player past the lead-ins: the full home, wheel and decor in the world.
    DataUser* user = DataManager::Instance()->GetData<DataUser>();
    user->Tracking() = {4, 1, 1, 1};
    user->DataSave().IsFirstGame = false;
    user->DataSave().CurrentLanguage = "English";
    engine.scenes().LoadScene("Home");
    Seconds(engine, 2);
    engine.FindObjectOfType<JellyHome>()->OnDailyButtonClicked();
    Seconds(engine, 1);
    for (auto _ : state) engine.Step(1.0 / 60);
  }
  eng::PlayerPrefs::Close();
  fs::remove_all(dir);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
