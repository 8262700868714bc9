#include "bench/support/scene_frame.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/scene.h"
#include "engine/platform/culture.h"
#include "engine/platform/prefs.h"
#include "engine/platform/random.h"
#include "engine/render/draw_list_module.h"
#include "game/scenes/game_scenes.h"
#include "sdk/sim_config.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;
constexpr int kDrawFrames = 30;
// The clock headless runs start from, so the game sees the same day every run.
constexpr eng::LocalDateTime kClockStart{2026, 1, 1, 9, 0, 0};

struct DataFolder {
  fs::path path = fs::temp_directory_path() / ("snack-frame-bench-" + std::to_string(::getpid()));
  DataFolder() {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~DataFolder() { fs::remove_all(path); }
};

// The game on a fresh data folder, as the headless runner starts it.
struct Game {
  DataFolder folder;
  std::unique_ptr<eng::Engine> engine;

  explicit Game(const SceneFrameCase& c) {
    sdk::SimConfig::ResetToDefaults();  // the simulated SDKs as the game ships them
    eng::Clock::SetFixed(kClockStart);
    eng::PlayerPrefs::Open(folder.path);
    engine = std::make_unique<eng::Engine>();
    eng::AppState& app = engine->app();
    app.persistentDataPath = folder.path.string();
    app.deviceUniqueIdentifier = "bench-device";
    app.targetFrameRate = 60;
    eng::Random::SetSeed(app.seed);
    GameScenes::StartPlan plan = GameScenes::PlanStart(c.start.empty() ? "Loading" : c.start);
    GameScenes::RegisterGameScenes(*engine, plan.loadingTarget);
    engine->scenes().LoadScene(plan.firstScene);
  }
  ~Game() {
    engine.reset();
    eng::PlayerPrefs::Close();
    eng::Clock::UseSystem();
    sdk::SimConfig::ResetToDefaults();
  }

  void Play(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) engine->Step(kFrame);
  }
  bool Reach(const std::string& scene, double limitSeconds) {
    for (double t = 0; t < limitSeconds; t += kFrame) {
      engine->Step(kFrame);
      eng::Scene* s = engine->scenes().GetActiveScene();
      if (s && s->name() == scene && !engine->scenes().loadPending()) return true;
    }
    return false;
  }
};

}  // namespace

void SceneFrame(benchmark::State& state, const SceneFrameCase& c) {
  Game game(c);
  if (!game.Reach(c.scene, 120)) {
    state.SkipWithError(("scene " + c.scene + " was not reached").c_str());
    return;
  }
  game.Play(c.settleSeconds);
  if (c.prepare) {
    c.prepare(*game.engine);
    game.Play(1);
  }
  eng::Engine& engine = *game.engine;

  AllocationScope frames;
  int64_t allocatingFrames = 0;
  for (auto _ : state) {
    const uint64_t before = AllocationCount();
    if (c.everyFrame) c.everyFrame(engine);
    engine.Step(kFrame);
    allocatingFrames += AllocationCount() != before;
  }
  const uint64_t frameAllocs = frames.count();

  // What a window adds to each frame before the pixels: the draw list, into kept storage.
  std::vector<eng::DrawCommand> cmds;
  eng::DrawList& list = eng::DrawList::Get();
  for (int i = 0; i < 3; ++i) list.Build(cmds);  // the kept storage settles
  AllocationScope draws;
  for (int i = 0; i < kDrawFrames; ++i) {
    engine.Step(kFrame);
    list.Build(cmds);
  }
  const uint64_t drawAllocs = draws.count();

  const auto n = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = n > 0 ? static_cast<double>(frameAllocs) / n : 0;
  state.counters["alloc_frames"] = n > 0 ? 1000 * static_cast<double>(allocatingFrames) / n : 0;
  state.counters["draw_allocs"] = static_cast<double>(drawAllocs) / kDrawFrames;
  state.counters["draw_commands"] = static_cast<double>(cmds.size());
}

void SceneFrameSettings(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMicrosecond)->Repetitions(5);
}

}  // namespace bench
