#include "app/runner.h"

#include "engine/platform/culture.h"

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>

#include "app/scene_registrations.h"
#include "app/script.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/platform/random.h"

#if defined(SNACK_HAVE_SDL) && __has_include("engine/backend/sdl/screenshot.h")
#include "engine/backend/sdl/screenshot.h"
#define SNACK_APP_SCREENSHOT 1
#endif
#if defined(SNACK_HAVE_SDL) && __has_include("engine/backend/sdl/window.h")
#include "engine/backend/sdl/window.h"
#define SNACK_APP_WINDOW 1
#endif

namespace app {

namespace {

// Log sinks for one run, removed when it ends.
class RunLog {
 public:
  ~RunLog() {
    for (auto& s : sinks_) eng::Log::RemoveSink(s);
  }
  void Add(std::shared_ptr<eng::LogSink> s) {
    eng::Log::AddSink(s);
    sinks_.push_back(std::move(s));
  }

 private:
  std::vector<std::shared_ptr<eng::LogSink>> sinks_;
};

// Keeps the preferences store on the data folder for the run.
struct PrefsSession {
  explicit PrefsSession(const std::filesystem::path& dir) { eng::PlayerPrefs::Open(dir); }
  ~PrefsSession() { eng::PlayerPrefs::Close(); }
};

// What every frame does, whichever clock drives it.
class FrameDriver {
 public:
  FrameDriver(eng::Engine& engine, const AppOptions& o, ScriptPlayer* player)
      : engine_(engine), options_(o), player_(player), shot_pending_(!o.screenshot.empty()) {
#ifdef SNACK_APP_SCREENSHOT
    shoot_ = [&engine](const std::string& path) { eng::sdl::Screenshot(engine, path); };
#else
    if (shot_pending_)
      eng::Log::Warning("screenshots are unavailable in this build; {} will not be written",
                        o.screenshot);
    shot_pending_ = false;
#endif
  }

  // Where the screenshot comes from: the reference screen offscreen unless a window shows it.
  void SetShooter(std::function<void(const std::string&)> shoot) { shoot_ = std::move(shoot); }

  // False once the run should stop.
  bool Frame(double dt) {
    if (player_) player_->BeforeFrame();
    if (engine_.app().quitRequested) return false;
    engine_.Step(dt);
    if (engine_.app().paused && !was_paused_) eng::PlayerPrefs::Flush();
    was_paused_ = engine_.app().paused;
    if (shot_pending_ && engine_.time().unscaledTime + 1e-9 >= options_.screenshotAt) TakeShot();
    return !engine_.app().quitRequested;
  }

  // The quit sequence; returns the exit code.
  int Finish() {
    if (shot_pending_)
      eng::Log::Warning("screenshot not taken: the run ended at {:.2f} s",
                        engine_.time().unscaledTime);
    if (player_) player_->Finish();
    engine_.Quit();
    eng::PlayerPrefs::Flush();
    return player_ && !player_->failures().empty() ? 1 : 0;
  }

 private:
  void TakeShot() {
    shot_pending_ = false;
    if (shoot_) shoot_(options_.screenshot);
  }

  eng::Engine& engine_;
  const AppOptions& options_;
  ScriptPlayer* player_;
  bool shot_pending_;
  bool was_paused_ = false;
  std::function<void(const std::string&)> shoot_;
};

// Headless runs read a local clock that starts at a fixed moment and follows the simulated
// frames, so the same seed, data folder and script give the same log on any day.
constexpr eng::LocalDateTime kHeadlessClockStart{2026, 1, 1, 9, 0, 0};

// The local clock of a simulated run, back on the system clock when the run ends.
class SimulatedLocalClock {
 public:
  SimulatedLocalClock() { eng::Clock::SetFixed(kHeadlessClockStart); }
  ~SimulatedLocalClock() { eng::Clock::UseSystem(); }
  SimulatedLocalClock(const SimulatedLocalClock&) = delete;
  SimulatedLocalClock& operator=(const SimulatedLocalClock&) = delete;
  // The local clock moves in whole seconds as the frames add up.
  void Advance(double dt) {
    pending_ += dt;
    if (pending_ >= 1.0) {
      auto whole = static_cast<int64_t>(pending_);
      eng::Clock::Advance(whole);
      pending_ -= static_cast<double>(whole);
    }
  }

 private:
  double pending_ = 0;
};

// TERM or INT during a headless run: the run ends at the next frame through the same quit
// sequence as the window's close (the window hears them as its quit event).
volatile std::sig_atomic_t g_stopSignal = 0;
extern "C" void OnStopSignal(int sig) { g_stopSignal = sig; }

class StopSignals {
 public:
  StopSignals() {
    g_stopSignal = 0;
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, &oldTerm_);
    sigaction(SIGINT, &sa, &oldInt_);
  }
  ~StopSignals() {
    sigaction(SIGTERM, &oldTerm_, nullptr);
    sigaction(SIGINT, &oldInt_, nullptr);
  }
  int received() const { return g_stopSignal; }

 private:
  struct sigaction oldTerm_ {
  }, oldInt_{};
};

int RunHeadless(FrameDriver& driver, const AppOptions& o) {
  double seconds = o.seconds.value_or(kDefaultHeadlessSeconds);
  auto frames = static_cast<int64_t>(std::llround(seconds * o.fps));
  double dt = 1.0 / o.fps;
  SimulatedLocalClock clock;
  StopSignals signals;
  for (int64_t i = 0; i < frames; ++i) {
    if (int sig = signals.received()) {
      eng::Log::Info("{} received: quitting", sig == SIGTERM ? "SIGTERM" : "SIGINT");
      break;
    }
    if (!driver.Frame(dt)) break;
    clock.Advance(dt);
  }
  return driver.Finish();
}

#ifdef SNACK_APP_WINDOW
int RunDesktop(eng::Engine& engine, FrameDriver& driver, eng::sdl::Window& window,
               const AppOptions& o) {
  driver.SetShooter([&window](const std::string& path) { window.CaptureNextFrame(path); });
  // On the simulated clock every frame is 1/fps, whatever the real clock says: the same moment
  // shows the same picture as a headless run.
  std::optional<SimulatedLocalClock> clock;
  if (o.simulatedClock) clock.emplace();
  const double simulatedDt = 1.0 / o.fps;
  // Present waits out the frame for the target rate; a stall (debugger, dragged window) must
  // not jump the game forward.
  while (window.PumpEvents()) {
    double dt = clock ? simulatedDt : std::clamp(window.frameSeconds(), 0.0, 0.1);
    if (!driver.Frame(dt)) break;
    if (clock) clock->Advance(dt);
    window.Present(engine);
    if (o.seconds && engine.time().unscaledTime + 1e-9 >= *o.seconds) break;
  }
  return driver.Finish();
}
#endif

}  // namespace

bool DisplayAvailable() {
  auto set = [](const char* n) {
    const char* v = std::getenv(n);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

int Run(const AppOptions& o) {
  RunLog log;
  log.Add(std::make_shared<eng::StderrSink>());
  if (!o.logFile.empty()) {
    auto file = std::make_shared<eng::FileSink>(o.logFile);
    if (!file->ok()) {
      eng::Log::Error("cannot open the log file '{}'", o.logFile);
      return 2;
    }
    log.Add(file);
  }

  const char* headlessWhy = o.headless            ? "--headless"
                            : !DisplayAvailable() ? "no display (DISPLAY and WAYLAND_DISPLAY unset)"
                                                  : nullptr;
#ifndef SNACK_APP_WINDOW
  if (!headlessWhy) headlessWhy = "this build has no desktop window";
#endif
  bool headless = headlessWhy != nullptr;
  if (headless) eng::Log::Info("running headless: {}", headlessWhy);

  // Bad input stops here, before anything in the data folder is read or written.
  std::optional<Script> script;
  if (!o.script.empty()) {
    ScriptParse parsed = LoadScript(o.script);
    if (!parsed.script) {
      eng::Log::Error("{}", parsed.error);
      return 2;
    }
    script = std::move(parsed.script);
  }
  eng::DataFolder::Result folder =
      eng::DataFolder::Resolve(o.dataDir.empty() ? std::nullopt : std::optional(o.dataDir));
  if (!folder.ok()) {
    eng::Log::Error("{}", folder.error);
    return 2;
  }
  // One game per data folder: a second one leaves before it reads or writes anything there.
  eng::FolderLock lock = eng::FolderLock::Acquire(folder.path);
  if (lock.inUse()) {
    eng::Log::Error("{}", lock.error());
    return kExitDataFolderInUse;
  }
  if (!lock.held()) eng::Log::Warning("{}; going on without the lock", lock.error());
  if (int n = eng::Files::RemoveStaleTemps(folder.path))
    eng::Log::Info("removed {} unfinished save file(s) from {}", n, folder.path.string());

  PrefsSession prefs(folder.path);
  eng::Engine engine;
  eng::AppState& app = engine.app();
  app.persistentDataPath = folder.path.string();
  app.deviceUniqueIdentifier = eng::DeviceId::LoadOrCreate(folder.path);
  app.headless = headless;
  app.seed = o.seed;
  app.targetFrameRate = o.fps;
  eng::Random::SetSeed(o.seed);

  SceneRegistrations::RunAll(engine, o);
  RegisterPlaceholderScene(engine);
  std::string start = !o.startScene.empty()                     ? o.startScene
                      : engine.scenes().IsRegistered("Loading") ? "Loading"
                                                                : kPlaceholderScene;
  if (!engine.scenes().IsRegistered(start)) {
    eng::Log::Error("unknown start scene '{}'", start);
    return 2;
  }
#ifdef SNACK_APP_SCREENSHOT
  // Texts are laid out with the fonts that frames are drawn with.
  eng::SetLayoutGlyphs(&eng::sdl::OffscreenGlyphs());
#endif
  engine.scenes().LoadScene(start);

  std::optional<ScriptPlayer> player;
  if (script) player.emplace(engine, std::move(*script));
  FrameDriver driver(engine, o, player ? &*player : nullptr);
#ifdef SNACK_APP_WINDOW
  if (!headless) {
    eng::sdl::Window window;
    if (window.Open("snackstream", 540, 960)) return RunDesktop(engine, driver, window, o);
    eng::Log::Warning("the window could not be opened: running headless");
    app.headless = true;
  }
#endif
  return RunHeadless(driver, o);
}

int Main(int argc, const char* const* argv) {
  CommandLine cl = ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (cl.exitCode) return *cl.exitCode;
  return Run(cl.options);
}

}  // namespace app
