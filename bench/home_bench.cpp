// One headless frame of the Home scene in the full home: every world object (background, floor,
// decor pieces, the pet, the wheel stand), the hub with its header and buttons, the money panel
// and an open popup (the daily login). Target: at most 170 us median. And a full draw of it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "engine/render/rasterizer.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/home/hub/jelly_home.h"
#include "game/scenes/game_scenes.h"

namespace {

namespace fs = std::filesystem;

void Seconds(eng::Engine& engine, double s) {
  for (int i = 0, n = static_cast<int>(s * 60); i < n; ++i) engine.Step(1.0 / 60);
}

// The full home with the daily login open, on a data folder of its own.
class FullHome {
 public:
  FullHome() {
    fs::create_directories(dir_);
    eng::PlayerPrefs::Open(dir_);
    engine_ = std::make_unique<eng::Engine>();
    eng::Engine& engine = *engine_;
    engine.app().persistentDataPath = dir_.string();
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
  }
  ~FullHome() {
    engine_.reset();
    eng::PlayerPrefs::Close();
    fs::remove_all(dir_);
  }
  eng::Engine& engine() { return *engine_; }

 private:
  fs::path dir_ = fs::temp_directory_path() / ("snack-home-bench-" + std::to_string(::getpid()));
  std::unique_ptr<eng::Engine> engine_;
};

void BM_HomeFrame(benchmark::State& state) {
  FullHome home;
  for (auto _ : state) home.engine().Step(1.0 / 60);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The memset of a 1080 x 1920 picture: the floor any full draw of it stands on.
double MemsetFloorMs(eng::RgbaImage& image) {
  constexpr int kRounds = 50;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    std::memset(image.pixels.data(), i, image.pixels.size());
    benchmark::DoNotOptimize(image.pixels.data());
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return took.count() / kRounds;
}

// A full draw of that screen at 1080 x 1920: the draw list, the clear and the rasterizing.
// Target: at most 3 ms; "floor_ms" is the memset of the same pixels and "x_floor" the ratio.
void BM_HomeFullDraw(benchmark::State& state) {
  FullHome home;
  eng::RgbaImage image(1080, 1920);
  eng::Rasterizer r(image);
  eng::RenderFrame(home.engine(), r);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    eng::RenderFrame(home.engine(), r);
    benchmark::DoNotOptimize(image.pixels.data());
  }
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  const double perDraw = state.iterations() > 0 ? took.count() / state.iterations() : 0;
  const double floor = MemsetFloorMs(image);
  state.counters["draw_ms"] = perDraw;
  state.counters["floor_ms"] = floor;
  state.counters["x_floor"] = floor > 0 ? perDraw / floor : 0;
}
BENCHMARK(BM_HomeFullDraw)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
