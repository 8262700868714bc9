// The live show's speed targets. BM_LiveShowBusiestFrame: one headless frame of the show at its
// busiest (two jelly cups in their places, a bite running, comments rising, the viewer counter
// counting and the donation banner up), target at most 170 us median. BM_MainRoad: the whole
// first-game road script (loading, home, stream preparation, the six jelly steps, the live show
// eaten bite by bite, the reward and back home) run headless, target under 2 s of wall time.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/asset_dir.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/widgets.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"
#include "game/live/livestream/livestream_game_manager.h"
#include "game/live/livestream/livestream_screen.h"
#include "game/making/jelly/jelly_controller.h"
#include "game/scenes/game_scenes.h"
#include "sdk/sim_config.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  fs::path path;
  explicit Folder(const char* tag)
      : path(fs::temp_directory_path() /
             (std::string("snack-live-bench-") + tag + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
};

// Log lines to nowhere while a run prints them.
struct QuietStderr {
  int saved = ::dup(2);
  QuietStderr() {
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 2);
    ::close(null);
  }
  ~QuietStderr() {
    ::dup2(saved, 2);
    ::close(saved);
  }
};

// Drives the game's scenes headless with the pointer, as a player would.
struct Show {
  eng::Engine engine;
  explicit Show(const fs::path& dir) {
    sdk::SimConfig::ResetToDefaults();
    sdk::SimConfig::Current().appOpen.fill = false;
    engine.app().persistentDataPath = dir.string();
    engine.app().deviceUniqueIdentifier = "bench-device";
    GameScenes::RegisterGameScenes(engine);
    Load("Loading");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  void Load(const char* scene) {
    engine.scenes().LoadScene(scene);
    Frames(2);
  }
  void Click(const std::string& name) {
    if (eng::GameObject* go = engine.FindGameObject(name))
      if (auto* b = go->GetComponent<eng::Button>()) b->onClick.Invoke();
    Frames(1);
  }
  static eng::Vector2 Screen(eng::Vector3 world) {
    eng::Vector3 s = eng::Camera::main()->WorldToScreenPoint(world);
    return {s.x, eng::kReferenceHeight - s.y};
  }
  void Hold(eng::Vector2 at, double seconds) {
    eng::Input::Get().QueuePointerDown(at);
    Seconds(seconds);
    eng::Input::Get().QueuePointerUp(at);
    Frames(1);
  }
  // The jelly game through to its hand-over, the cup kept in the session.
  void MakeJelly() {
    Load("Jelly");
    Seconds(0.6);
    for (int step = 0; step < 2; ++step) {
      Click("ItemCell0");
      Click("NextButton");
      Seconds(1.1);
    }
    Seconds(4.2);
    Hold(Screen({0, 2.5f, 0}), 3.2);
    Seconds(2.2);
    JellyCup* cup = JellyController::Instance()->JellyCup();
    eng::Vector2 mold = Screen(cup->Mold()->_scaler->position());
    for (int i = 0; i < 3; ++i) Hold(mold, 1.0 / 60);
    Seconds(1.8);
    Click("ItemCell0");
    Click("NextButton");
    Seconds(1.1);
    Click("ItemCell1");
    Click("NextButton");
    Seconds(1.1);
    Hold({540, 1000}, 5.3);
    Seconds(1.2);
    Click("StartLiveButton");
    Seconds(0.5);
  }
  // The show 3.5 s in (banner up), the left cup pressed and held at the mouth: bites run.
  Livestream::LivestreamGameManager* Busy() {
    if (engine.scenes().GetActiveScene()->name() == "Livestream") Load("Livestream");
    Seconds(3.5);
    auto* manager = engine.FindObjectOfType<Livestream::LivestreamGameManager>();
    JellyCup* cup = (*manager->_jellyCups)[0].get();
    auto* box = cup->_boxCollider2D.get();
    eng::Vector3 grab = cup->transform()->TransformPoint({box->offset().x, box->offset().y, 0});
    eng::Vector3 mouth =
        manager->_characterMouth->position() + (grab - cup->transform()->position());
    eng::Input::Get().QueuePointerDown(Screen(grab));
    Frames(1);
    eng::Input::Get().QueuePointerMove(Screen(mouth));
    Frames(1);
    return manager;
  }
};

// Until the held cup is eaten or the banner goes: bites follow one another while it is held.
bool IsBusy(Livestream::LivestreamGameManager* m) {
  auto* screen = m->_uiManager->GetScreen<Livestream::LivestreamScreen>();
  return !(*m->_jellyCups)[0]->IsCompleted && screen->_commentHandler->IsEnableToSpawnComment &&
         screen->_donatePanel->transform()->localScale().x > 0.99f;
}

void BM_LiveShowBusiestFrame(benchmark::State& state) {
  QuietStderr quiet;
  Folder folder("frame");
  eng::PlayerPrefs::Open(folder.path);
  {
    Show show(folder.path);
    show.MakeJelly();
    Livestream::LivestreamGameManager* manager = show.Busy();
    for (auto _ : state) {
      if (!IsBusy(manager)) {
        state.PauseTiming();
        manager = show.Busy();
        state.ResumeTiming();
      }
      show.engine.Step(1.0 / 60);
    }
  }
  AdServices::Reset();
  eng::PlayerPrefs::Close();
}
BENCHMARK(BM_LiveShowBusiestFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

// The game's own program beside this one (build/<preset>/app/snackstream), run as the road's
// ctest runs it: one process per run, so nothing of an earlier run is carried over.
fs::path GameProgram() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "snackstream";
}

int RunRoad(const fs::path& game, const fs::path& road, const fs::path& data) {
  std::string exe = game.string(), script = road.string(), dir = data.string();
  const char* argv[] = {exe.c_str(), "--headless", "--seconds",    "84",   "--data-dir",
                        dir.c_str(), "--script",   script.c_str(), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int failed =
      posix_spawn(&pid, exe.c_str(), &quiet, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (failed) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_MainRoad(benchmark::State& state) {
  const fs::path game = GameProgram();
  const fs::path road = eng::AssetDir().parent_path() / "tests" / "flows" / "jelly_road.txt";
  for (auto _ : state) {
    state.PauseTiming();
    Folder folder("road");
    state.ResumeTiming();
    if (RunRoad(game, road, folder.path) != 0) state.SkipWithError("the road did not pass");
  }
}
BENCHMARK(BM_MainRoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
