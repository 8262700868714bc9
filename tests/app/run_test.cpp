/*
 * Drives app::Run inside the test process and judges it from outside: by exit code, captured log
 * and what is left in a temporary data folder. The app builds its own scenes, so a test first
 * registers a "Loading" scene made of small components, then calls Run, then reads what they left
 * in globals and statics. Those globals and the scene registrations outlive a run, so they are
 * reset between runs. The exit codes checked are 0 for a completed run, 1 for a failed script
 * check, 2 for bad start-up input and a separate one for a folder in use.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner.h"
#include "app/scene_registrations.h"
#include "engine/core/scene.h"
#include "engine/platform/culture.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/prefs.h"

#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

namespace fs = std::filesystem;
using namespace eng;

namespace {

struct Counts {
  int updates = 0, quits = 0;
};
// Global because the component is created by the scene callback inside Run, so a test has no
// pointer to it. The numbers can still be read after Run has returned.
Counts g_counts;

// Stands in for a game scene: counts frames and saves a preference when the app quits.
class GameStub : public Component {
  ENG_COMPONENT(GameStub, "Tests.GameStub")
 public:
  void Update() override { ++g_counts.updates; }
  void OnApplicationQuit() override {
    ++g_counts.quits;
    // The tests look for this key in the preferences file, not for its number. Finding it shows
    // that the quit hook ran and that preferences were written to disk after it.
    PlayerPrefs::SetInt("quit.count", PlayerPrefs::GetInt("quit.count") + 1);
  }
};

// Each test gets its own empty folder and headless options. The log capture lives as long as the
// test, so after several runs Contains and Count cover them all unless the sink is cleared in
// between.
struct RunTest : ::testing::Test {
  fs::path root;
  app::AppOptions options;
  ScopedLogCapture log;

  void SetUp() override {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name and process id keep test processes running at the same time out of each
    // other's folders. A process id can come round again, so leftovers under the same name are
    // removed first.
    root = fs::temp_directory_path() /
           fmt::format("snack_app_{}_{}", info->name(), static_cast<long>(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    options.headless = true;
    // Only the path is set; the folder is not created here. Several tests rely on that to tell
    // whether Run created it.
    options.dataDir = (root / "data").string();
    g_counts = {};
  }
  void TearDown() override {
    // Registrations are process-wide. Left in place, a "Loading" scene would carry over into the
    // next test, and those that expect the Placeholder scene would start in the wrong one.
    app::SceneRegistrations::Clear();
    fs::remove_all(root);
  }
  // The name is fixed, so expected messages can start with "road.txt:<line>". The temporary stream
  // closes at the end of its statement, which puts the text on disk before Run reads it.
  std::string WriteScript(const std::string& text) {
    fs::path p = root / "road.txt";
    std::ofstream(p) << text;
    return p.string();
  }
  // A file that cannot be opened gives an empty string, so a missing file shows up as a failed
  // find in the caller rather than as an exception.
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void AddGameScenes() {
    app::SceneRegistrations::Add([](Engine& e, const app::AppOptions&) {
      e.scenes().Register("Loading", "Scenes/Loading",
                          [] { GameObject::Create("game")->AddComponent<GameStub>(); });
    });
  }
};

}  // namespace

// No scenes are registered here, which is what makes the app fall back to its Placeholder scene.
TEST_F(RunTest, HeadlessPlaceholderRunsAndExitsZero) {
  options.seconds = 5;
  EXPECT_EQ(app::Run(options), 0);
  EXPECT_TRUE(log.Contains("scene activated: Placeholder"));
  EXPECT_TRUE(fs::exists(root / "data" / "device_id"));
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
}

TEST_F(RunTest, GameScenesStartAtLoadingAndQuitSavesOnce) {
  AddGameScenes();
  options.seconds = 2;
  options.fps = 30;
  EXPECT_EQ(app::Run(options), 0);
  EXPECT_TRUE(log.Contains("scene activated: Loading"));
  // 2 seconds at 30 fps are exactly 60 updates: a frame skipped at the start or an extra one at
  // the end would fail this.
  EXPECT_EQ(g_counts.updates, 60);
  EXPECT_EQ(g_counts.quits, 1);
  EXPECT_NE(Read(root / "data" / PlayerPrefs::kFileName).find("quit.count"), std::string::npos);
}

// Sends a signal to the run itself at its tenth frame, as `kill` would.
class SignalAtFrameTen : public Component {
  ENG_COMPONENT(SignalAtFrameTen, "Tests.SignalAtFrameTen")
 public:
  // Set before Run, since the component is only created once the scene is built.
  static inline int signal = 0;
  void Update() override {
    // Equality, not >=, raises the signal once. The test expects 10 updates, so the raising frame
    // still counts and no eleventh begins.
    if (++frames_ == 10) std::raise(signal);
  }

 private:
  int frames_ = 0;
};

// TERM or INT ends a headless run through the quit sequence: saved, exit 0.
TEST_F(RunTest, TermOrIntQuitsTheHeadlessRunAndSaves) {
  // Both signals share one fixture, so each pass redoes the clean-up that SetUp and TearDown do
  // between tests. Without removing the data folder, the SIGINT pass could find the "quit.count"
  // saved by the SIGTERM pass and prove nothing.
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    g_counts = {};
    app::SceneRegistrations::Clear();
    SignalAtFrameTen::signal = sig;
    app::SceneRegistrations::Add([](Engine& e, const app::AppOptions&) {
      e.scenes().Register("Loading", "Scenes/Loading", [] {
        GameObject* go = GameObject::Create("game");
        go->AddComponent<GameStub>();
        go->AddComponent<SignalAtFrameTen>();
      });
    });
    fs::remove_all(root / "data");
    // Far longer than ten frames, so an update count of 10 can only come from the signal ending
    // the run.
    options.seconds = 5;
    EXPECT_EQ(app::Run(options), 0);
    EXPECT_EQ(g_counts.updates, 10);
    EXPECT_EQ(g_counts.quits, 1);
    EXPECT_NE(Read(root / "data" / PlayerPrefs::kFileName).find("quit.count"), std::string::npos);
  }
  EXPECT_TRUE(log.Contains("SIGTERM received: quitting"));
  EXPECT_TRUE(log.Contains("SIGINT received: quitting"));
}

TEST_F(RunTest, ScriptQuitStopsTheRunEarly) {
  AddGameScenes();
  options.seconds = 10;
  options.fps = 30;
  // At 30 fps the quit at 1 second falls after 30 updates, out of the 300 that 10 seconds would
  // give.
  options.script = WriteScript("at 1 quit\n");
  EXPECT_EQ(app::Run(options), 0);
  EXPECT_EQ(g_counts.updates, 30);
  EXPECT_EQ(g_counts.quits, 1);
}

// A failed check is remembered, not acted on at once: the run still plays its full 2 seconds, 120
// updates at the default 60 fps, and quits normally before returning 1.
TEST_F(RunTest, FailedCheckExitsOneAfterRunningToTheEnd) {
  AddGameScenes();
  options.seconds = 2;
  options.script = WriteScript("at 1 expect-scene Home\n");
  EXPECT_EQ(app::Run(options), 1);
  EXPECT_TRUE(log.Contains("road.txt:1: expect-scene Home failed: active scene is Loading"));
  EXPECT_EQ(g_counts.updates, 120);
  EXPECT_EQ(g_counts.quits, 1);
}

TEST_F(RunTest, BadScriptLineStopsBeforeTheDataFolderIsTouched) {
  // The first line is valid, so the ":2:" in the message shows that lines are counted. The whole
  // script is parsed before anything runs, which is why the data folder does not exist afterwards.
  options.script = WriteScript("at 1 tap 10 10\nat 2 fly 3 4\n");
  EXPECT_EQ(app::Run(options), 2);
  EXPECT_TRUE(log.Contains("road.txt:2: unknown command 'fly'"));
  EXPECT_FALSE(fs::exists(root / "data"));

  // An existing folder keeps exactly what it had.
  fs::create_directories(root / "data");
  std::ofstream(root / "data" / "prefs.json") << "{\"kept\":1}";
  // Comparing the time as well as the text catches a file rewritten with the same bytes. The file
  // count below catches anything new beside it.
  auto before = fs::last_write_time(root / "data" / "prefs.json");
  EXPECT_EQ(app::Run(options), 2);
  int files = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(root / "data")) ++files;
  EXPECT_EQ(files, 1);
  EXPECT_EQ(Read(root / "data" / "prefs.json"), "{\"kept\":1}");
  EXPECT_EQ(fs::last_write_time(root / "data" / "prefs.json"), before);
}

// The three blocks share one options object. Each clears the field the block before it spoiled, so
// exactly one input is bad at a time and the exit code has a single cause.
TEST_F(RunTest, BadStartUpInputExitsTwo) {
  {
    SCOPED_TRACE("unknown start scene");
    options.startScene = "Nowhere";
    EXPECT_EQ(app::Run(options), 2);
    EXPECT_TRUE(log.Contains("unknown start scene 'Nowhere'"));
  }
  {
    SCOPED_TRACE("log file that cannot be opened");
    options.startScene.clear();
    options.logFile = (root / "no" / "such" / "dir" / "run.log").string();
    EXPECT_EQ(app::Run(options), 2);
    EXPECT_TRUE(log.Contains("cannot open the log file"));
  }
  {
    SCOPED_TRACE("data folder that cannot be created");
    options.logFile.clear();
    // A plain file where a parent folder is needed makes creation fail for every user, including
    // root, whom permission bits would not stop.
    std::ofstream(root / "file") << "x";
    options.dataDir = (root / "file" / "data").string();
    EXPECT_EQ(app::Run(options), 2);
  }
}

TEST_F(RunTest, ScriptBeyondTheSizeLimitExitsTwoTouchingNothing) {
  // The device never reaches an end, so this returns only if reading stops at the limit by itself.
  options.script = "/dev/zero";
  EXPECT_EQ(app::Run(options), 2);
  EXPECT_TRUE(log.Contains("/dev/zero: the script is larger than 1 MiB"));
  EXPECT_FALSE(fs::exists(root / "data"));
}

// The folder's lock held as a running game holds it: a second run leaves at once.
TEST_F(RunTest, SecondGameOnAFolderExitsWithoutTouchingIt) {
  fs::create_directories(root / "data");
  std::ofstream(root / "data" / "prefs.json") << "{\"kept\":{\"int\":1}}";
  fs::create_directories(root / "data" / "Save");
  // Named like a save in progress. A run that cleared temporary files before holding the lock
  // would delete it from under the running game.
  std::ofstream(root / "data" / "Save" / "DataUser.tmp-1-1") << "a running save";
  {
    // The lock lives until the end of this block. The Run after the block depends on that release
    // to get the folder and exit 0.
    FolderLock first = FolderLock::Acquire(root / "data");
    ASSERT_TRUE(first.held());
    AddGameScenes();
    EXPECT_EQ(app::Run(options), app::kExitDataFolderInUse);
    EXPECT_TRUE(log.Contains("is in use by another game; one game runs per data folder"));
    EXPECT_EQ(g_counts.updates, 0);
    std::vector<std::string> names;
    for (auto& e : fs::recursive_directory_iterator(root / "data"))
      names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted; capitals come before "prefs.json".
    // The exact list also shows that neither the held lock nor the refused run leaves an entry in
    // the folder.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"DataUser.tmp-1-1", "Save", "prefs.json"}));
    EXPECT_EQ(Read(root / "data" / "prefs.json"), "{\"kept\":{\"int\":1}}");
  }
  options.seconds = 1;
  EXPECT_EQ(app::Run(options), 0) << "the folder is free again";
}

#ifdef SNACK_GAME_EXE
// Launches the game on the same folder while this run holds it, in the middle of the run.
class SecondGame : public Component {
  ENG_COMPONENT(SecondGame, "Tests.SecondGame")
 public:
  static inline int exitCode = -1;
  static inline std::string dataDir;
  void Update() override {
    // The exit code doubles as the "already launched" mark: -1 means not yet, so only the first
    // frame starts the second game.
    if (exitCode != -1) return;
    std::string cmd = std::string(SNACK_GAME_EXE) + " --headless --seconds 1 --data-dir '" +
                      dataDir + "' >/dev/null 2>&1";
    // Blocks this frame until the other process has ended, so the first run holds the folder for
    // the whole life of the second. The single quotes in the command keep a path with spaces in
    // one argument.
    int status = std::system(cmd.c_str());
    // A child ended by a signal has no exit status of its own; 128 stands for that case. It
    // differs from -1, so the launch is not repeated on the next frame.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  }
};

TEST_F(RunTest, SecondInstanceExitsNonZeroAndTheFirstSavesNormally) {
  // Statics keep their values when the tests are repeated in one process; a stale exit code would
  // stop the launch and pass for a new result.
  SecondGame::exitCode = -1;
  SecondGame::dataDir = options.dataDir;
  app::SceneRegistrations::Add([](Engine& e, const app::AppOptions&) {
    e.scenes().Register("Loading", "Scenes/Loading", [] {
      GameObject* go = GameObject::Create("game");
      go->AddComponent<GameStub>();
      go->AddComponent<SecondGame>();
    });
  });
  options.seconds = 1;
  EXPECT_EQ(app::Run(options), 0);
  EXPECT_EQ(SecondGame::exitCode, app::kExitDataFolderInUse);
  EXPECT_EQ(g_counts.quits, 1);
  EXPECT_NE(Read(root / "data" / PlayerPrefs::kFileName).find("quit.count"), std::string::npos)
      << "the first game saved";
}
#endif

TEST_F(RunTest, LogFileGetsTheRunLog) {
  options.seconds = 0.5;
  options.logFile = (root / "run.log").string();
  EXPECT_EQ(app::Run(options), 0);
  EXPECT_NE(Read(root / "run.log").find("scene activated: Placeholder"), std::string::npos);
}

#ifdef SNACK_HAVE_UI
// The steps are half a second apart, so the tap has frames in which to change the text before it
// is checked. A step that fails would turn the exit code into 1.
TEST_F(RunTest, ScriptTapsThePlaceholderButtonByNameAndSeesItsText) {
  options.seconds = 2;
  options.script = WriteScript(
      "at 0.5 expect-text snackstream\n"
      "at 1 tap-object Play\n"
      "at 1.5 expect-text Tapped 1\n");
  EXPECT_EQ(app::Run(options), 0);
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
}
#endif

#ifdef SNACK_HAVE_SDL
TEST_F(RunTest, ScreenshotIsWrittenAtItsTime) {
  options.seconds = 1;
  options.screenshot = (root / "shot.png").string();
  options.screenshotAt = 0.5;
  EXPECT_EQ(app::Run(options), 0);
  std::ifstream png(options.screenshot, std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  // A PNG file starts with a non-text byte followed by the letters "PNG", hence the +1. The zeroed
  // buffer makes a missing file fail here instead of comparing garbage.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}
#endif

#ifdef SNACK_HAVE_SDL
namespace {
// Run time and local clock at each frame.
std::vector<std::string>* g_frames = nullptr;
// Writes through g_frames, which must point at a live vector before Run starts. The test switches
// it between runs to collect the two recordings separately.
class FrameClock : public Component {
  ENG_COMPONENT(FrameClock, "Tests.FrameClock")
 public:
  void Update() override {
    LocalDateTime now = Clock::Now();
    g_frames->push_back(fmt::format("{:.4f} {}:{:02}:{:02}", Time::unscaledTime(), now.hour,
                                    now.minute, now.second));
  }
};
}  // namespace

// A window on the simulated clock plays the frames a headless run plays, and its screenshot is
// what the window shows. SDL's dummy video driver stands in for a display.
TEST_F(RunTest, WindowOnTheSimulatedClockStepsAsHeadlessDoes) {
  app::SceneRegistrations::Add([](Engine& e, const app::AppOptions&) {
    e.scenes().Register("Loading", "Scenes/Loading",
                        [] { GameObject::Create("clock")->AddComponent<FrameClock>(); });
  });
  std::vector<std::string> headless, window;
  options.seconds = 1.05;  // the window paces itself on the real clock: keep it short
  options.fps = 20;
  g_frames = &headless;
  ASSERT_EQ(app::Run(options), 0);
  // The search for "running headless" below must see the window run's lines only.
  log.sink().Clear();

  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // A display name, so the run opens its window; not DISPLAY, whose bus lookup leaks in libdbus.
  const char* display = std::getenv("WAYLAND_DISPLAY");
  // Copied at once, because the setenv below may invalidate the pointer getenv returned.
  std::string keep = display ? display : "";
  setenv("WAYLAND_DISPLAY", "dummy", 1);
  options.headless = false;
  options.simulatedClock = true;
  options.dataDir = (root / "window").string();
  options.screenshot = (root / "window.png").string();
  options.screenshotAt = 0.5;
  g_frames = &window;
  // The result is kept rather than asserted on the spot, so the environment is put back before a
  // skip or a failed assert can leave the test.
  int rc = app::Run(options);
  g_frames = nullptr;
  keep.empty() ? unsetenv("WAYLAND_DISPLAY") : setenv("WAYLAND_DISPLAY", keep.c_str(), 1);
  if (log.Contains("running headless")) GTEST_SKIP() << "no SDL video driver";
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(window, headless);
  // 1.05 seconds at 20 fps are 21 frames of 0.05. Index 19 is the twentieth frame, 20 x 0.05 =
  // 1.0000, and the next is 1.0500, where the local clock turns to its second second.
  ASSERT_EQ(headless.size(), 21u);
  EXPECT_EQ(headless[19], "1.0000 9:00:00");
  EXPECT_EQ(headless[20], "1.0500 9:00:01");  // the local clock follows the frames
  // The window's own picture: the size the window is, not the reference screen.
  std::ifstream png(options.screenshot, std::ios::binary);
  // A PNG opens with 8 signature bytes, then the header chunk's 4-byte length and 4-byte type. The
  // width therefore starts at byte 16 and the height at byte 20, and 24 bytes hold both.
  char header[24] = {};
  png.read(header, 24);
  // PNG stores numbers with the highest byte first: 0, 0, 2, 28 reads as 2 x 256 + 28 = 540. The
  // cast to uint8_t comes first because char may be signed, and a byte of 128 or more would
  // otherwise spread its sign over the upper bits.
  auto be32 = [&](int at) {
    return (uint32_t{static_cast<uint8_t>(header[at])} << 24) |
           (uint32_t{static_cast<uint8_t>(header[at + 1])} << 16) |
           (uint32_t{static_cast<uint8_t>(header[at + 2])} << 8) |
           uint32_t{static_cast<uint8_t>(header[at + 3])};
  };
  EXPECT_EQ(std::string(header + 1, 3), "PNG");
  EXPECT_LT(be32(16), 1080u);              // width
  // Multiplying crosswise compares 9:16 without rounding: 540 x 960 passes, as both sides give
  // 8640.
  EXPECT_EQ(be32(16) * 16, be32(20) * 9);  // the reference proportions
}
#endif
