/*
 * Starts a whole game in process, brings it to the state a case describes, then times one engine
 * step per benchmark iteration. A case gets there either by stepping until its scene is active or
 * by playing a scripted road up to a given run time. Setup trouble travels back as text and ends
 * in a skipped benchmark. The timed loop runs first, a short second loop adds the draw-list
 * builds, and the counters are written last, once both allocation counts have been read.
 */
#include "bench/support/scene_frame.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/script.h"
#include "bench/support/alloc_counter.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/culture.h"
#include "engine/platform/data_folder.h"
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
constexpr int kFingerSettleFrames = 60;  // the first frames of a press may build what it shows
// The clock headless runs start from, so the game sees the same day every run.
constexpr eng::LocalDateTime kClockStart{2026, 1, 1, 9, 0, 0};

// The process id keeps two runs at the same time apart. Within one process each instance uses the
// same path, so only one may live at a time.
struct DataFolder {
  fs::path path = fs::temp_directory_path() / ("snack-frame-bench-" + std::to_string(::getpid()));
  DataFolder() {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~DataFolder() { fs::remove_all(path); }
};

// A road's header line "# <key>: value", or empty.
std::string Header(const std::string& text, const std::string& key) {
  std::istringstream in(text);
  const std::string mark = "# " + key + ":";
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(mark)) {
      std::string v = line.substr(mark.size());
      // If only spaces follow the colon, the search gives npos and the erase leaves an empty
      // value, the same as a missing header.
      v.erase(0, v.find_first_not_of(' '));
      return v;
    }
  return {};
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The game on a fresh data folder (or a road's saved state), as the headless runner starts it.
struct Game {
  // Declared before the engine, so it is destroyed after it: the directory goes only once the
  // destructor body has closed the preferences kept in it.
  DataFolder folder;
  std::unique_ptr<eng::Engine> engine;
  std::optional<app::Script> road;
  std::string error;

  // When the road does not parse, this returns early with `error` set and `engine` null, so a
  // caller must check `error` before using anything else.
  explicit Game(const SceneFrameCase& c) {
    std::string start = c.start;
    if (!c.road.empty()) {
      const fs::path file = fs::path(SNACK_FLOWS_DIR) / c.road;
      const std::string text = ReadText(file);
      app::ScriptParse parsed = app::ParseScript(text, file.string());
      if (!parsed.script) {
        error = "road " + c.road + ": " + parsed.error;
        return;
      }
      road = std::move(parsed.script);
      const std::string args = Header(text, "flow-args");
      if (auto at = args.find("--start-scene "); at != std::string::npos) {
        // Skips the 14 characters of the flag and its space; reading then stops at the next blank.
        // The scene named here replaces the case's own start.
        std::istringstream rest(args.substr(at + 14));
        rest >> start;
      }
      // The saved state has to be in place before the preferences and the device id are read from
      // the folder below.
      if (std::string state = Header(text, "flow-data"); !state.empty())
        fs::copy(fs::path(SNACK_FLOWS_DIR) / "data" / state, folder.path,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    sdk::SimConfig::ResetToDefaults();  // the simulated SDKs as the game ships them
    eng::Clock::SetFixed(kClockStart);
    eng::PlayerPrefs::Open(folder.path);
    engine = std::make_unique<eng::Engine>();
    eng::AppState& app = engine->app();
    app.persistentDataPath = folder.path.string();
    app.deviceUniqueIdentifier =
        road ? eng::DeviceId::LoadOrCreate(folder.path) : std::string("bench-device");
    app.targetFrameRate = 60;
    eng::Random::SetSeed(app.seed);
    GameScenes::StartPlan plan = GameScenes::PlanStart(start.empty() ? "Loading" : start);
    GameScenes::RegisterGameScenes(*engine, plan.loadingTarget);
    engine->scenes().LoadScene(plan.firstScene);
  }
  ~Game() {
    // The engine goes first, while the preferences are still open for anything its teardown may
    // save.
    engine.reset();
    eng::PlayerPrefs::Close();
    eng::Clock::UseSystem();
    sdk::SimConfig::ResetToDefaults();
  }

  void Play(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) engine->Step(kFrame);
  }
  // The limit is simulated time, so 120 seconds is about 7200 steps. The scene counts as reached
  // only when no further load is pending.
  bool Reach(const std::string& scene, double limitSeconds) {
    for (double t = 0; t < limitSeconds; t += kFrame) {
      engine->Step(kFrame);
      eng::Scene* s = engine->scenes().GetActiveScene();
      if (s && s->name() == scene && !engine->scenes().loadPending()) return true;
    }
    return false;
  }
  // Plays the road up to that run time; empty, or what went wrong.
  std::string PlayRoad(double seconds, const std::string& scene) {
    app::ScriptPlayer player(*engine, *road);
    // Run time is a sum of rounded sixtieths; the small slack avoids an extra frame when that sum
    // lands a hair under the target.
    while (engine->time().unscaledTime + 1e-9 < seconds) {
      player.BeforeFrame();
      engine->Step(kFrame);
    }
    if (!player.failures().empty()) return "the road failed: " + player.failures().front();
    eng::Scene* s = engine->scenes().GetActiveScene();
    if (!s || s->name() != scene)
      return "the road is in " + (s ? s->name() : std::string("no scene")) + ", not " + scene;
    return {};
  }
};

// Moves the finger one frame further round its circle.
void MoveFinger(eng::Engine& engine, const Finger& f, int64_t frame) {
  // Sixty frames make one turn. With a centre of (560, 720) and radius 20, frame 0 gives (580,
  // 720) and frame 15 gives (560, 740).
  const double a = 2 * 3.14159265358979 * static_cast<double>(frame % 60) / 60;
  engine.GetModule<eng::Input>().QueuePointerMove(
      {f.at.x + f.radius * static_cast<float>(std::cos(a)),
       f.at.y + f.radius * static_cast<float>(std::sin(a))});
}

}  // namespace

// The benchmark library calls this again for each repetition, and also while it looks for an
// iteration count, so every call starts a new game.
void SceneFrame(benchmark::State& state, const SceneFrameCase& c) {
  Game game(c);
  if (!game.error.empty()) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  if (game.road) {
    if (std::string why = game.PlayRoad(c.roadSeconds, c.scene); !why.empty()) {
      state.SkipWithError(why.c_str());
      return;
    }
  } else {
    if (!game.Reach(c.scene, 120)) {
      state.SkipWithError(("scene " + c.scene + " was not reached").c_str());
      return;
    }
    game.Play(c.settleSeconds);
  }
  if (c.prepare) {
    c.prepare(*game.engine);
    game.Play(1);
  }
  eng::Engine& engine = *game.engine;
  int64_t fingerFrame = 0;
  // The move is queued ahead of the step so that this same frame handles it.
  auto step = [&] {
    if (c.finger) MoveFinger(engine, *c.finger, fingerFrame++);
    if (c.everyFrame) c.everyFrame(engine);
    engine.Step(kFrame);
  };
  if (c.finger) {
    auto& input = engine.GetModule<eng::Input>();
    if (!input.GetMouseButton()) input.QueuePointerDown(c.finger->at);
    for (int i = 0; i < kFingerSettleFrames; ++i) step();
  }

  std::vector<double> us;  // each frame's time, for the median
  // Reserved before the allocation scope opens, so storing samples adds nothing to the count.
  us.reserve(1 << 20);
  AllocationScope frames;
  int64_t allocatingFrames = 0;
  for (auto _ : state) {
    const uint64_t before = AllocationCount();
    const auto t0 = std::chrono::steady_clock::now();
    step();
    const auto t1 = std::chrono::steady_clock::now();
    // Adds one per frame however many allocations it made: 3 such frames in 1000 report as 3.
    allocatingFrames += AllocationCount() != before;
    // Once the reserve is full, later frames go unsampled, because growing the vector would
    // allocate inside the counted loop.
    if (us.size() < us.capacity())
      us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  const uint64_t frameAllocs = frames.count();

  // What a window adds to each frame before the pixels: the draw list, into kept storage.
  std::vector<eng::DrawCommand> cmds;
  eng::DrawList& list = eng::DrawList::Get();
  for (int i = 0; i < 3; ++i) list.Build(cmds);  // the kept storage settles
  AllocationScope draws;
  for (int i = 0; i < kDrawFrames; ++i) {
    // Steps again before each build, so these figures include the frame's own allocations as well
    // as the list's.
    step();
    list.Build(cmds);
  }
  const uint64_t drawAllocs = draws.count();

  const auto n = static_cast<double>(state.iterations());
  const double allocsPerFrame = n > 0 ? static_cast<double>(frameAllocs) / n : 0;
  state.counters["allocs_per_frame"] = allocsPerFrame;
  // Read off beside its target on every row.
  char label[64];
  std::snprintf(label, sizeof label, "%.4f allocations per frame (target 0)", allocsPerFrame);
  state.SetLabel(label);
  state.counters["alloc_frames"] = n > 0 ? 1000 * static_cast<double>(allocatingFrames) / n : 0;
  state.counters["draw_allocs"] = static_cast<double>(drawAllocs) / kDrawFrames;
  state.counters["draw_commands"] = static_cast<double>(cmds.size());
  if (!us.empty()) {
    // Only the middle element needs its sorted place, so a full sort is spared. With an even count
    // this takes the upper of the two middle values.
    std::nth_element(us.begin(), us.begin() + static_cast<std::ptrdiff_t>(us.size() / 2), us.end());
    state.counters["median_frame_us"] = us[us.size() / 2];
  }
}

void SceneFrameSettings(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMicrosecond)->Repetitions(5);
}

}  // namespace bench
