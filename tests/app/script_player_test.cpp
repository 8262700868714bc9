/*
 * Plays short scripts through app::ScriptPlayer on a real Engine and checks what game code sees.
 * Play calls BeforeFrame ahead of each Step, so due lines act on the coming frame, and Finish
 * settles what is left. A recorder component copies the input state into the fixture's list
 * through g_seen, and tests look frames up by number. Frame n starts at (n - 1) / 60 s, so a line
 * at 0.05 s first shows in frame 4. Failed checks are read back from failures().
 */
#include <gtest/gtest.h>

#include "app/script.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#ifdef SNACK_HAVE_UI
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#endif

using namespace eng;

namespace {

// What the pointer and the back key looked like in each frame's Update.
struct Seen {
  int64_t frame;
  bool down, held, up, backDown, backHeld;
  Vector2 pos;  // top-left pixels
  Vector2 wheel;
};
// The way from the recorder to the fixture's list. Update dereferences it unchecked, so it must be
// set before the first Step, and no frame may run once TearDown has cleared it.
std::vector<Seen>* g_seen = nullptr;

class InputRecorder : public Component {
  ENG_COMPONENT(InputRecorder, "Tests.InputRecorder")
 public:
  void Update() override {
    auto& in = Input::Get();
    Vector2 p = in.mousePosition();
    // The engine's mouse y grows upwards from the bottom; it is flipped here so that it compares
    // directly with the points in script lines.
    g_seen->push_back({Time::frameCount(),
                       in.GetMouseButtonDown(),
                       in.GetMouseButton(),
                       in.GetMouseButtonUp(),
                       in.GetKeyDown(Key::Escape),
                       in.GetKey(Key::Escape),
                       {p.x, kReferenceHeight - p.y},
                       in.mouseScrollDelta()});
  }
};

class PauseRecorder : public Component {
  ENG_COMPONENT(PauseRecorder, "Tests.PauseRecorder")
 public:
  std::vector<bool> calls;
  int quits = 0;
  void OnApplicationPause(bool p) override { calls.push_back(p); }
  void OnApplicationQuit() override { ++quits; }
};

struct PlayerTest : ::testing::Test {
  std::vector<Seen> seen;
  Engine engine;
  ScopedLogCapture log;
  // What the player's locate callback answers; empty stands for an object that cannot be reached.
  std::optional<Vector2> located;
  std::vector<std::string> texts;

  void SetUp() override {
    g_seen = &seen;
    GameObject::Create("recorder")->AddComponent<InputRecorder>();
  }
  void TearDown() override { g_seen = nullptr; }

  // Both callbacks capture the fixture and read located and texts when called, so a test may
  // change them between two players. Text that does not parse records a failure and plays as an
  // empty script. The file name given here turns up in the failure messages.
  app::ScriptPlayer Player(const std::string& text) {
    auto parsed = app::ParseScript(text, "road.txt");
    EXPECT_TRUE(parsed.script) << parsed.error;
    return app::ScriptPlayer(
        engine, parsed.script.value_or(app::Script{}),
        [this](std::string_view) {
          return app::TapReach{located, located ? "" : "it is not drawn"};
        },
        [this] { return texts; });
  }
  // Plays `frames` frames at 60 fps, then finishes the script.
  void Play(app::ScriptPlayer& p, int frames) {
    for (int i = 0; i < frames; ++i) {
      p.BeforeFrame();
      // A quit line takes effect inside BeforeFrame; leaving here keeps the quit frame from being
      // stepped.
      if (engine.app().quitRequested) break;
      engine.Step(1.0 / 60);
    }
    p.Finish();
  }
  const Seen& Frame(int64_t n) const {
    for (auto& s : seen)
      if (s.frame == n) return s;
    // gtest reports the exception as a failure of the test that asked for a frame outside its run.
    throw std::out_of_range("frame not recorded");
  }
};

}  // namespace

TEST_F(PlayerTest, TapPressesAtItsTimeAndReleasesTwoFramesLater) {
  auto p = Player("at 0.5 tap 100 200\n");
  Play(p, 40);
  // The frame starting at 0.5 s is frame 31.
  EXPECT_FALSE(Frame(30).held);
  EXPECT_TRUE(Frame(31).down);
  EXPECT_EQ(Frame(31).pos, (Vector2{100, 200}));
  EXPECT_TRUE(Frame(32).held);
  EXPECT_FALSE(Frame(32).up);
  EXPECT_TRUE(Frame(33).up);
  EXPECT_FALSE(Frame(33).held);
  // Summing over the whole run also catches a second press or release in some other frame.
  int downs = 0, ups = 0;
  for (auto& s : seen) downs += s.down, ups += s.up;
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_TRUE(p.failures().empty());
}

TEST_F(PlayerTest, DragMovesEveryFrameAlongTheLineThenReleases) {
  auto p = Player("at 0 drag 0 0 600 300 0.1\n");  // six frames at 60 fps
  Play(p, 10);
  EXPECT_TRUE(Frame(1).down);
  EXPECT_EQ(Frame(1).pos, (Vector2{0, 0}));
  for (int f = 2; f <= 7; ++f) {
    SCOPED_TRACE(f);
    // Frame f starts (f - 1) / 60 s into a drag of 6 / 60 s: frame 4 is halfway at (300, 150).
    // Frame 7 is at the end with the button still held, and the release follows in frame 8.
    float t = static_cast<float>(f - 1) / 6;
    EXPECT_TRUE(Frame(f).held);
    EXPECT_NEAR(Frame(f).pos.x, 600 * t, 1e-3);
    EXPECT_NEAR(Frame(f).pos.y, 300 * t, 1e-3);
  }
  EXPECT_TRUE(Frame(8).up);
  EXPECT_EQ(Frame(8).pos, (Vector2{600, 300}));
  EXPECT_FALSE(Frame(9).held);
}

TEST_F(PlayerTest, BackPressesEscapeForOneFrame) {
  auto p = Player("at 0 back\n");
  Play(p, 4);
  EXPECT_TRUE(Frame(1).backDown);
  // Escape is already up one frame after the press, whereas a tap stays held for one frame more.
  EXPECT_FALSE(Frame(2).backHeld);
}

TEST_F(PlayerTest, RawPointerLinesGoStraightThrough) {
  auto p = Player("at 0 down 10 20\nat 0.05 move 30 40\nat 0.1 up 50 60\n");
  Play(p, 8);
  EXPECT_TRUE(Frame(1).down);
  // 0.05 s is three frames, so the move shows in frame 4; 0.1 s is six, so the release shows in
  // frame 7.
  EXPECT_EQ(Frame(4).pos, (Vector2{30, 40}));
  EXPECT_TRUE(Frame(4).held);
  EXPECT_TRUE(Frame(7).up);
  EXPECT_EQ(Frame(7).pos, (Vector2{50, 60}));
}

// A wheel line moves the pointer to its point and turns the wheel for that one frame.
TEST_F(PlayerTest, WheelTurnsAtItsPointForOneFrame) {
  auto p = Player("at 0 wheel 300 1400 -2\nat 0.05 wheel 10 20 0.5\n");
  Play(p, 6);
  EXPECT_EQ(Frame(1).wheel, (Vector2{0, -2}));
  EXPECT_EQ(Frame(1).pos, (Vector2{300, 1400}));
  EXPECT_FALSE(Frame(1).down);
  EXPECT_EQ(Frame(2).wheel, Vector2{});
  EXPECT_EQ(Frame(4).wheel, (Vector2{0, 0.5f}));
  EXPECT_EQ(Frame(4).pos, (Vector2{10, 20}));
  EXPECT_TRUE(p.failures().empty());
}

TEST_F(PlayerTest, ExpectSceneReportsTheActiveScene) {
  engine.scenes().Register("Loading", "Scenes/Loading", [] {});
  engine.scenes().Register("Home", "Scenes/Home", [] {});
  engine.scenes().LoadScene("Loading");
  auto p = Player("at 0.1 expect-scene Loading\nat 0.2 expect-scene Home\n");
  Play(p, 20);
  ASSERT_EQ(p.failures().size(), 1u);
  EXPECT_EQ(p.failures()[0], "road.txt:2: expect-scene Home failed: active scene is Loading");
  EXPECT_TRUE(log.Contains("road.txt:2: expect-scene Home failed"));
}

TEST_F(PlayerTest, ExpectTextMatchesPartOfAShownTextAndListsTheClosestOnFailure) {
  texts = {"Settings", "Coins 12,345", "Play!"};
  // The first two are found inside longer texts. Plya is in none, and the message lists the shown
  // texts by likeness, not in the order they were given.
  auto p = Player("at 0 expect-text 12,345\nat 0 expect-text Play\nat 0 expect-text Plya\n");
  Play(p, 2);
  ASSERT_EQ(p.failures().size(), 1u);
  EXPECT_EQ(p.failures()[0],
            "road.txt:3: expect-text Plya failed: closest texts shown: \"Play!\", \"Settings\", "
            "\"Coins 12,345\"");
  texts.clear();
  // A second player on the same engine: its line at 0 still runs, although the engine has already
  // stepped two frames.
  auto q = Player("at 0 expect-text Play\n");
  Play(q, 1);
  ASSERT_EQ(q.failures().size(), 1u);
  EXPECT_EQ(q.failures()[0], "road.txt:1: expect-text Play failed: no text is shown");
}

// A huge expected text against long shown ones: the message is cut, and it comes at once.
TEST_F(PlayerTest, ExpectTextFailureOnHugeLinesStaysShort) {
  const std::string huge(1000 * 1000, 'x');
  texts = {std::string(5000, 'y'), "short", std::string(300, 'x') + "z"};
  auto p = Player("at 0 expect-text " + huge + "\n");
  Play(p, 1);
  ASSERT_EQ(p.failures().size(), 1u);
  const std::string& f = p.failures()[0];
  EXPECT_LT(f.size(), 1000u);
  // rfind limited to position 0 returns 0 just when f starts with the given text. The expected and
  // the shown text are both cut to 120 characters and followed by their full length in bytes.
  EXPECT_EQ(f.rfind("road.txt:1: expect-text " + std::string(120, 'x') +
                        "... (1000000 bytes) failed: "
                        "closest texts shown: \"" +
                        std::string(120, 'x') + "... (301 bytes)\", ",
                    0),
            0u)
      << f;
}

TEST_F(PlayerTest, TapObjectTapsTheLocatedCentreOrFails) {
  located = Vector2{300, 400};
  auto p = Player("at 0 tap-object Play\n");
  Play(p, 4);
  EXPECT_TRUE(Frame(1).down);
  EXPECT_EQ(Frame(1).pos, (Vector2{300, 400}));
  EXPECT_TRUE(Frame(3).up);

  // With no point to tap, the reason from the fixture's callback ends the message.
  located.reset();
  auto q = Player("at 0 tap-object Play\n");
  Play(q, 1);
  ASSERT_EQ(q.failures().size(), 1u);
  EXPECT_EQ(q.failures()[0], "road.txt:1: tap-object Play failed: it is not drawn");
}

TEST_F(PlayerTest, DragObjectDragsFromTheLocatedCentreOrFails) {
  located = Vector2{300, 400};
  auto p = Player("at 0 drag-object Cola 500 800 0.5\n");
  Play(p, 40);
  EXPECT_TRUE(Frame(1).down);
  EXPECT_EQ(Frame(1).pos, (Vector2{300, 400}));
  // The release frame is searched for, not fixed. The run records frames 1 to 40, so Frame() does
  // not throw for this range.
  bool released = false;
  for (int f = 2; f < 40; ++f)
    if (Frame(f).up) {
      released = true;
      EXPECT_EQ(Frame(f).pos, (Vector2{500, 800}));
    }
  EXPECT_TRUE(released);
  EXPECT_TRUE(p.failures().empty());

  located.reset();
  auto q = Player("at 0 drag-object Cola 500 800 0.5\n");
  Play(q, 1);
  ASSERT_EQ(q.failures().size(), 1u);
  EXPECT_EQ(q.failures()[0], "road.txt:1: drag-object Cola failed: it is not drawn");
}

TEST_F(PlayerTest, PauseResumeAndQuitDriveTheEngine) {
  auto* rec = GameObject::Create("app")->AddComponent<PauseRecorder>();
  auto p = Player("at 0.1 pause\nat 0.2 resume\nat 0.3 quit\nat 0.5 expect-scene Home\n");
  Play(p, 60);
  EXPECT_EQ(rec->calls, (std::vector<bool>{true, false}));
  EXPECT_EQ(rec->quits, 1);
  EXPECT_TRUE(engine.app().quitRequested);
  // Frames 1 to 18 start at 0 to 17/60 s; the next BeforeFrame falls at 18/60 = 0.3 s and quits.
  // The time between pause and resume counts too.
  EXPECT_EQ(engine.time().frameCount, 18);  // stopped at 0.3 s
  // A check the run never reached is a failure, not a silent pass.
  ASSERT_EQ(p.failures().size(), 1u);
  EXPECT_EQ(p.failures()[0], "road.txt:4: expect-scene not reached: the run ended at 0.30 s");
}

TEST_F(PlayerTest, LinesDueAtTheLastInstantRunInFinish) {
  engine.scenes().Register("Home", "Scenes/Home", [] {});
  engine.scenes().LoadScene("Home");
  auto p = Player("at 1 expect-scene Home\nat 1 expect-text Gone\n");
  // The 60th BeforeFrame falls at 59/60 s, too early for lines at 1 s. The last Step brings the
  // clock to 1 s and Finish runs them; the scene check passes, the text check fails because texts
  // is empty.
  Play(p, 60);
  ASSERT_EQ(p.failures().size(), 1u);
  EXPECT_EQ(p.failures()[0], "road.txt:2: expect-text Gone failed: no text is shown");
}

TEST_F(PlayerTest, OfflineAndOnlineSwitchTheReachabilityAtTheirTimes) {
  auto p = Player("at 0.1 offline\nat 0.2 online\n");
  // Stepped by hand, not through Play, to sample the reachability after each frame. Entry i
  // belongs to the frame starting at i / 60 s, so 0.1 s is entry 6 and 0.2 s entry 12.
  std::vector<NetworkReachability> seen;
  for (int i = 0; i < 15; ++i) {
    p.BeforeFrame();
    engine.Step(1.0 / 60);
    seen.push_back(engine.app().internetReachability);
  }
  p.Finish();
  EXPECT_EQ(seen[4], NetworkReachability::ViaLocalArea);   // frame at 0.083 s
  EXPECT_EQ(seen[6], NetworkReachability::NotReachable);   // from 0.1 s
  EXPECT_EQ(seen[12], NetworkReachability::ViaLocalArea);  // back from 0.2 s
  EXPECT_TRUE(log.Contains("Script: network offline"));
  EXPECT_TRUE(p.failures().empty());
}

#ifdef SNACK_HAVE_UI
// expect-text sees what the screen shows: texts of a disabled canvas, of a transparent group or
// of an inactive object are not shown.
TEST_F(PlayerTest, DefaultTextsAreTheTextsOnScreen) {
  auto text = [](Canvas* canvas, const char* name) {
    auto* t = UI::CreateElement(name, canvas->transform())->gameObject()->AddComponent<Text>();
    t->text = name;
    return t;
  };
  text(UI::CreateCanvas("Shown"), "Shown");
  Canvas* faded = UI::CreateCanvas("Faded");
  faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
  text(faded, "Faded");
  Canvas* off = UI::CreateCanvas("Off");
  text(off, "Disabled canvas");
  off->set_enabled(false);
  text(UI::CreateCanvas("Inactive"), "Inactive")->gameObject()->SetActive(false);
  // A text whose own colour is fully transparent does not count as shown either.
  text(UI::CreateCanvas("Clear"), "Clear")->color.a = 0;
  engine.Step(1.0 / 60);
  EXPECT_EQ(app::ScriptPlayer::DefaultTexts(), std::vector<std::string>{"Shown"});
}
#endif
