// One headless frame of the burger scene with all seven layers on the burger, and of the pizza
// scene while a spice drop has every flake in flight. Target: at most 200 us median each.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "game/cooking/burger/burger_controller.h"
#include "game/cooking/pizza/pizza_game_manager.h"
#include "game/core/data/data_manager.h"
#include "game/scenes/game_scenes.h"

namespace {

namespace fs = std::filesystem;

struct Run {
  fs::path dir = fs::temp_directory_path() / ("snack-cooking-bench-" + std::to_string(::getpid()));
  std::unique_ptr<eng::Engine> engine;
  explicit Run(const char* scene) {
    fs::create_directories(dir);
    eng::PlayerPrefs::Open(dir);
    engine = std::make_unique<eng::Engine>();
    engine->app().persistentDataPath = dir.string();
    engine->app().deviceUniqueIdentifier = "bench-device";
    GameScenes::RegisterGameScenes(*engine);
    engine->scenes().LoadScene(scene);
    Frames(10);
  }
  ~Run() {
    engine.reset();
    eng::PlayerPrefs::Close();
    fs::remove_all(dir);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.0 / 60);
  }
};

void BM_BurgerFrameWithSevenLayers(benchmark::State& state) {
  Run run("BurgerGame");
  auto* c = BurgerGame::BurgerController::Instance();
  for (auto& step : c->_stepList) {
    const auto* items = step->Catalogue();
    if (items && !items->DataList.empty()) step->CreateNewItem(items->DataList[0]->ID);
  }
  run.Frames(120);  // the drops have landed
  for (auto _ : state) run.engine->Step(1.0 / 60);
}
BENCHMARK(BM_BurgerFrameWithSevenLayers)->Unit(benchmark::kMicrosecond);

void BM_PizzaFrameDuringSpiceDrop(benchmark::State& state) {
  Run run("Pizza");
  auto* gm = run.engine->FindObjectOfType<Pizza::PizzaGameManager>();
  auto* spices = DataManager::Instance()->GetAsset<Pizza::SpiceAsset>();
  const auto& spice = *spices->Contents.front();
  int frame = 0;
  for (auto _ : state) {
    // A new drop every 2.4 s keeps the flakes coming.
    if (frame++ % 144 == 0)
      gm->Handler()->SpawnSpice(spice.SpiceBottle.get(), spice.Template.get(), spice.Spices, {});
    run.engine->Step(1.0 / 60);
  }
}
BENCHMARK(BM_PizzaFrameDuringSpiceDrop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
