/*
 * Runs the loading screen, the scene loader's transitions, the loading widgets and the ad service
 * defaults on a simulated engine. The shared fixture builds the services that outlive scene
 * changes and registers small scenes whose builders run when they load; fakes stand in for the ads
 * and record when they were called. Tests start a load or transition, step fixed frames to a
 * chosen time, and read the active scene, overlay flags, widget values and captured log. Most
 * expected times are bracketed by one check shortly before and one shortly after.
 */
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "engine/platform/random.h"
#include "engine/ui/graphic.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/decor/decor_data.h"
#include "game/core/loading/loading_control.h"
#include "game/core/loading/loading_screen.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"

using namespace eng;
using Games::GameConfig;
namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60;

struct FakeBanner : IBanner {
  // Holds the game time of every show, so a test can check both how often and when the banner
  // appeared.
  std::vector<double> shows;
  void ShowBanner() override { shows.push_back(Engine::Current().time().time); }
  void HideBanner() override {}
};

// An app-open ad that is loaded: it holds the continuation until the test closes the ad.
struct FakeAppOpen : IAppOpenAds {
  std::vector<double> offers;
  std::function<void()> pending;
  bool isStart = true;
  void ShowAdIfAvailable(std::function<void()> actionDone) override {
    offers.push_back(Engine::Current().time().time);
    pending = std::move(actionDone);
  }
  bool IsStart() const override { return isStart; }
  void SetIsStart(bool v) override { isStart = v; }
  // The continuation is moved out and the slot cleared before it runs, so it may offer another ad
  // without having that one wiped. A second Close does nothing.
  void Close() {
    auto done = std::move(pending);
    pending = nullptr;
    if (done) done();
  }
};

// An engine with the kept-alive services the loading screen talks to (a user record, the scene
// loader with its overlays) and a few scenes registered by name and path.
struct LoadingRun : ::testing::Test {
  // Declared first and therefore destroyed last, after the engine that has its data path inside
  // this directory.
  TempDir tmp{"loading"};
  fs::path dir = tmp.path;
  Engine engine;
  ScopedLogCapture log;
  FakeBanner banner;
  SceneLoader* loader = nullptr;
  // Read when the Loading scene is built, not when it is registered, so a test may change it up to
  // its LoadScene call.
  float loadingDuration = 3;

  LoadingRun() {
    engine.app().persistentDataPath = dir.string();
    PlayerPrefs::Open(dir);
    // Statics left by an earlier test are dropped before any service is created; otherwise lookups
    // could return objects of an engine that no longer exists.
    ServiceLocator::ResetStatics();
    AdServices::Reset();
    // Set after the reset, which puts the default services back.
    AdServices::SetBanner(&banner);

    GameObject* data = GameObject::Create("DataManager");
    engine.DontDestroyOnLoad(data);
    auto* user = data->AddComponent<DataUser>();
    auto* dm = data->AddComponent<DataManager>();
    dm->GameDatasList.emplace_back(user);
    DataManager::Instance();

    // Wired before its creation hook, as the loading scene's builder does.
    engine.BeginBuild(nullptr);
    GameObject* go = GameObject::Create("SceneLoader");
    engine.DontDestroyOnLoad(go);
    // Overlays are children of the loader's kept-alive object, so they stay with it through scene
    // changes. They start hidden, which lets a test read a visible one as the loader's doing.
    auto overlay = [&](const char* name) {
      GameObject* o = GameObject::Create(name, go->transform());
      o->SetActive(false);
      return o;
    };
    GameObject* fadeIn = overlay("FadeIn");
    GameObject* fadeOut = overlay("FadeOut");
    GameObject* panel = overlay("LoadingPanel");
    GameObject* character = overlay("LoadingCharacter");
    loader = go->AddComponent<SceneLoader>();
    loader->_fadeIn = fadeIn;
    loader->_fadeOut = fadeOut;
    loader->_loadingGo = panel;
    loader->_loadingCharacter = character->AddComponent<Games::CharacterLoadingSelector>();
    engine.EndBuild();

    // Builds a scene containing one object named after it, so a test can tell by object lookup
    // whether the scene's content is there. The lambda keeps only the pointer, which is enough
    // because the names are string literals.
    auto marker = [](const char* name) { return [name] { GameObject::Create(name); }; };
    engine.scenes().Register("Loading", "Assets/_Game/Scenes/Loading.unity", [this] {
      GameObject* g = GameObject::Create("LoadingControl");
      auto* control = g->AddComponent<LoadingControl>();
      // Taken through the captured fixture at load time, which is what makes a late change of the
      // duration work.
      control->_loadingDuration = loadingDuration;
      control->_loadingText = GameObject::Create("Text")->AddComponent<Text>();
      auto* fill = GameObject::Create("Fill")->AddComponent<Image>();
      fill->type = ImageType::Filled;
      fill->fillAmount = 0;
      control->_loadingFillImage = fill;
    });
    // Each scene gets a name and a path because the tests use both: LoadScene takes the name,
    // while FadeIn is given a path.
    for (const char* name : {"Home", "Livestream", "Pizza"})
      engine.scenes().Register(name, std::string("Assets/_Game/Scenes/") + name + ".unity",
                               marker(name));
  }
  ~LoadingRun() override {
    // The destructor body runs before the members go, so the services let go of the banner while
    // it still exists and the preferences close before their directory is removed.
    AdServices::Reset();
    PlayerPrefs::Close();
  }

  double now() { return engine.time().time; }
  void Step() { engine.Step(kFrame); }
  // Steps until game time has reached t, calling each(t) after every frame.
  void RunUntil(double t, const std::function<void()>& each = {}) {
    // Summed frames of 1/60 can end a hair below t; the small margin keeps that from costing an
    // extra frame. If t has already passed, no frame runs.
    while (now() < t - 1e-9) {
      Step();
      if (each) each();
    }
  }
  // Gives an empty string when no scene is active, so comparisons fail cleanly instead of reading
  // through null.
  std::string ActiveScene() {
    Scene* s = engine.scenes().GetActiveScene();
    return s ? s->name() : "";
  }
  LoadingControl* Control() { return engine.FindObjectOfType<LoadingControl>(); }
  // Counts log entries that contain the text; an entry holding it twice counts once.
  int Count(std::string_view needle) {
    int n = 0;
    for (auto& e : log.sink().entries())
      if (e.text.find(needle) != std::string::npos) ++n;
    return n;
  }
  // Both the prefix and the percent sign are required, which keeps other messages that begin with
  // the same word out of the counter's history.
  std::vector<std::string> ProgressLines() {
    std::vector<std::string> out;
    for (auto& e : log.sink().entries())
      if (e.text.starts_with("Loading ") && e.text.ends_with("%")) out.push_back(e.text);
    return out;
  }
};

// ---- the loading screen ----

// Duration 3, a scene that loads in 0.5 s: music at once, the load after 1 s, the counter and the
// bar full at 4 s, progress held at 90 percent until the app-open offer at about 4.5 s.
TEST_F(LoadingRun, TimelineHoldsTheSceneUntilTheBarIsFullAndTheAdIsOver) {
  FakeAppOpen ad;
  AdServices::SetAppOpen(&ad);
  // The hand-over time is the first wait, the load and then the full duration: 1 + 0.5 + 3 = 4.5
  // s.
  engine.scenes().loadSeconds = 0.5;
  engine.scenes().LoadScene("Loading");
  Step();
  ASSERT_EQ(ActiveScene(), "Loading");
  LoadingControl* control = Control();
  ASSERT_NE(control, nullptr);
  auto* audio = Framework::AudioManager::Instance();
  // Music must already play after the first step, well before the scene load begins.
  EXPECT_TRUE(audio->IsMusicPlaying(EMusic::BGM_noel));
  ASSERT_FALSE(audio->MusicChannels().empty());
  EXPECT_FLOAT_EQ(audio->MusicChannels()[0]->Source->volume, 0.6f);

  // The load starts at 1 s. Checks on either side of that moment pin it down, and no progress line
  // may appear before it.
  RunUntil(0.98);
  EXPECT_FALSE(engine.scenes().loadPending());
  EXPECT_TRUE(ProgressLines().empty());
  RunUntil(1.05);
  ASSERT_TRUE(engine.scenes().loadPending());
  ASSERT_NE(control->async, nullptr);
  // Activation is held from the start; otherwise Home would replace the screen as soon as it had
  // loaded at 1.5 s.
  EXPECT_FALSE(control->async->allowSceneActivation);

  RunUntil(2.5);
  // The bar has run 1.5 of its 3 s, which is 0.5. The counter at the same moment shows 75, the
  // value of a quadratic ease-out: 1 - (1 - 0.5)^2 = 0.75.
  EXPECT_NEAR(control->_loadingFillImage->fillAmount, 0.5f, 0.02f);  // linear bar
  EXPECT_EQ(control->_loadingText->text, "Loading 75%");             // eased counter
  // The held load: at 90 percent from 1.5 s on, nothing activates before the offer.
  RunUntil(3.95, [&] {
    // The load reaches its hold at 1.5 s; the extra 0.05 s leaves room for frame rounding.
    if (now() > 1.55) {
      EXPECT_FLOAT_EQ(control->async->progress(), 0.9f) << now();
    }
  });
  EXPECT_LT(control->_loadingFillImage->fillAmount, 1.0f);
  RunUntil(4.05);
  EXPECT_FLOAT_EQ(control->_loadingFillImage->fillAmount, 1.0f);
  EXPECT_EQ(control->_loadingText->text, "Loading 100%");
  EXPECT_TRUE(ad.offers.empty());

  RunUntil(4.6);
  ASSERT_EQ(ad.offers.size(), 1u);
  EXPECT_NEAR(ad.offers[0], 4.5, 0.05);
  EXPECT_EQ(ActiveScene(), "Loading");  // the ad is on screen
  // With the ad open, a further 1.4 s pass without activation, so it is the continuation and not a
  // timer that releases the scene.
  RunUntil(6);
  EXPECT_EQ(ActiveScene(), "Loading");
  EXPECT_FLOAT_EQ(control->async->progress(), 0.9f);
  EXPECT_TRUE(banner.shows.empty());
  EXPECT_TRUE(ad.isStart);

  // Closing runs the continuation inside this call: the start flag is cleared and the banner shown
  // before any frame. The scene change itself needs the next step.
  ad.Close();
  EXPECT_FALSE(ad.isStart);
  ASSERT_EQ(banner.shows.size(), 1u);
  Step();
  EXPECT_EQ(ActiveScene(), "Home");
  EXPECT_EQ(Count("scene activated: Home"), 1);

  // Counter: "Loading 0%" first, each value once, rising, ending at 100.
  auto lines = ProgressLines();
  // The eased counter moves by more than one percent per frame at first and skips values, so the
  // test asks for many lines, not for all 101.
  ASSERT_GE(lines.size(), 50u);
  EXPECT_EQ(lines.front(), "Loading 0%");
  EXPECT_EQ(lines.back(), "Loading 100%");
  // Starts below zero so that the first line, 0%, counts as a rise.
  int last = -1;
  for (const std::string& l : lines) {
    // Skips the eight characters of "Loading "; std::stoi then stops at the percent sign.
    int v = std::stoi(l.substr(8));
    EXPECT_GT(v, last) << l;
    last = v;
  }
}

TEST_F(LoadingRun, WithoutAnAppOpenAdTheSceneActivatesAndTheBannerShowsAtOnce) {
  // No app-open service is set here, so the default one runs the continuation immediately and the
  // change follows the 4.5 s mark without a pause.
  engine.scenes().loadSeconds = 0.5;
  engine.scenes().LoadScene("Loading");
  RunUntil(4.45);
  EXPECT_EQ(ActiveScene(), "Loading");
  EXPECT_TRUE(banner.shows.empty());
  RunUntil(4.6);
  EXPECT_EQ(ActiveScene(), "Home");
  ASSERT_EQ(banner.shows.size(), 1u);
  EXPECT_NEAR(banner.shows[0], 4.5, 0.05);
  EXPECT_FALSE(AdServices::AppOpen().IsStart());
  EXPECT_EQ(ProgressLines().back(), "Loading 100%");
}

// A slow load: the second wait starts only once the load is held at 90 percent.
TEST_F(LoadingRun, ASlowLoadDelaysTheHandOverByItsLoadTime) {
  loadingDuration = 1;
  engine.scenes().loadSeconds = 2;
  engine.scenes().LoadScene("Loading");
  RunUntil(3.95);  // 1 + 2 + 1 = 4
  EXPECT_EQ(ActiveScene(), "Loading");
  // The counter follows the duration, not the load: it runs from 1 s to 2 s and then waits at 100
  // while the load is held up until 3 s.
  EXPECT_EQ(Control()->_loadingText->text, "Loading 100%");
  RunUntil(4.1);
  EXPECT_EQ(ActiveScene(), "Home");
}

// ---- scene changes ----

TEST_F(LoadingRun, FadeInChangesSceneByPathWithoutAnyOverlay) {
  engine.scenes().LoadScene("Livestream");
  Step();
  ASSERT_EQ(ActiveScene(), "Livestream");
  loader->FadeIn(GameConfig::HomeScene);
  // Gathered over every frame with |=, so an overlay that flashed for a single frame would still
  // be caught.
  bool overlaySeen = false;
  RunUntil(1, [&] {
    overlaySeen |= loader->_fadeIn->activeSelf() || loader->_fadeOut->activeSelf() ||
                   loader->_loadingGo->activeSelf() ||
                   loader->_loadingCharacter->gameObject()->activeSelf();
  });
  EXPECT_FALSE(overlaySeen);
  EXPECT_EQ(ActiveScene(), "Home");
  // The previous scene's object must be gone too, which shows that the change replaced the scene
  // instead of adding to it.
  EXPECT_EQ(engine.FindGameObject("Livestream"), nullptr);
  EXPECT_NE(engine.FindGameObject("Home"), nullptr);
}

// The rule: while a load is pending, FadeIn is ignored with a warning; the first change goes on.
TEST_F(LoadingRun, ASecondFadeInWhileALoadIsPendingIsIgnored) {
  engine.scenes().LoadScene("Livestream");
  Step();
  loader->FadeIn(GameConfig::HomeScene);
  loader->FadeIn(GameConfig::PizzaScene);  // same frame
  Step();
  loader->FadeIn(GameConfig::PizzaScene);  // a later frame, still loading
  // Each refused call logs its own warning, so the two attempts give two entries.
  EXPECT_EQ(Count("SceneLoader.FadeIn: 'Assets/_Game/Scenes/Pizza' ignored"), 2);
  RunUntil(1);
  EXPECT_EQ(ActiveScene(), "Home");
  // The refused scene was not queued either: a queued load would show up as a third activation.
  EXPECT_EQ(Count("scene activated:"), 2);  // Livestream, Home

  loader->FadeIn(GameConfig::PizzaScene);  // nothing pending any more
  RunUntil(2);
  EXPECT_EQ(ActiveScene(), "Pizza");
}

TEST_F(LoadingRun, FadeInDuringTheLoadingScreenIsIgnored) {
  engine.scenes().LoadScene("Loading");
  // By 2 s the loading screen's own load, begun at 1 s, is pending. A load held for activation
  // still counts as pending, so the rule covers it as well.
  RunUntil(2);
  loader->FadeIn(GameConfig::PizzaScene);
  EXPECT_EQ(Count("SceneLoader.FadeIn: 'Assets/_Game/Scenes/Pizza' ignored"), 1);
  RunUntil(5);
  EXPECT_EQ(ActiveScene(), "Home");
}

TEST_F(LoadingRun, LoadSceneCompletesAtNinetyPercentWithActivationHeld) {
  engine.scenes().loadSeconds = 0.5;
  // The result carries two parts: ready tells when the load has reached its hold, and operation is
  // the handle that releases it.
  PendingSceneLoad load = loader->LoadScene("Pizza");
  RunUntil(0.45);
  EXPECT_FALSE(load.ready.IsCompleted());
  RunUntil(0.6);
  EXPECT_TRUE(load.ready.IsCompleted());
  EXPECT_FLOAT_EQ(load.operation->progress(), 0.9f);
  RunUntil(2);
  EXPECT_NE(ActiveScene(), "Pizza");
  // Nothing else lets the scene in: ready completed long before, and the caller must allow
  // activation and then run a frame.
  load.operation->allowSceneActivation = true;
  Step();
  EXPECT_EQ(ActiveScene(), "Pizza");
}

// The callback 0.5 s (real time) after the call, while the fade-in overlay covers the screen; the
// fade-out overlay is shown at 1 s and gone at 1.5 s at normal speed. The later steps wait in game
// time.
TEST_F(LoadingRun, TranslateTimings) {
  Step();
  // Measured in unscaled time, the clock that the first wait uses. At normal speed game time
  // advances equally, so the later steps can be checked on it too.
  double start = engine.time().unscaledTime;
  int calls = 0;
  bool coveredAtCall = false;
  loader->Translate([&] {
    ++calls;
    // Read inside the callback because the overlay is hidden again by the time the test looks:
    // callers swap content while the screen is covered.
    coveredAtCall = loader->_fadeIn->activeSelf();
  });
  EXPECT_TRUE(loader->_fadeIn->activeSelf());
  auto at = [&](double t) {
    while (engine.time().unscaledTime - start < t - 1e-9) Step();
  };
  // The checks sit about a frame before and after each change at 0.5, 1.0 and 1.5 s, so a shift of
  // a few frames in either direction fails.
  at(0.48);
  EXPECT_EQ(calls, 0);
  at(0.52);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(coveredAtCall);
  EXPECT_FALSE(loader->_fadeIn->activeSelf());
  // The panel and character take over from the fade-in overlay at this point and stay for the next
  // half second.
  EXPECT_TRUE(loader->_loadingGo->activeSelf());
  EXPECT_TRUE(loader->_loadingCharacter->gameObject()->activeSelf());
  at(0.98);
  EXPECT_FALSE(loader->_fadeOut->activeSelf());
  at(1.04);
  EXPECT_FALSE(loader->_loadingGo->activeSelf());
  EXPECT_FALSE(loader->_loadingCharacter->gameObject()->activeSelf());
  EXPECT_TRUE(loader->_fadeOut->activeSelf());
  at(1.48);
  EXPECT_TRUE(loader->_fadeOut->activeSelf());
  at(1.54);
  EXPECT_FALSE(loader->_fadeOut->activeSelf());
  EXPECT_EQ(calls, 1);
}

TEST_F(LoadingRun, TranslateRunsItsCallbackInRealTimeWhileTheGameIsPaused) {
  Step();
  int calls = 0;
  Time::set_timeScale(0);
  loader->Translate([&] { ++calls; });
  // Frames still pass at time scale 0, but only unscaled time advances, so the 0.5 s wait before
  // the callback ends and the sequence then stops at the panel.
  for (int i = 0; i < 45; ++i) Step();  // 0.75 s of real time
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(loader->_loadingGo->activeSelf());
  for (int i = 0; i < 120; ++i) Step();
  EXPECT_TRUE(loader->_loadingGo->activeSelf());  // game time stands still
  Time::set_timeScale(1);
  // Two waits of 0.5 s in game time remain, 60 frames together; two more absorb rounding.
  for (int i = 0; i < 62; ++i) Step();
  EXPECT_FALSE(loader->_loadingGo->activeSelf());
  EXPECT_FALSE(loader->_fadeOut->activeSelf());
}

TEST_F(LoadingRun, ThrowingTranslateCallbackIsLoggedAndTheSequenceGoesOn) {
  Step();
  // The exception must not end the sequence, or the panel would stay over the game. By 2 s all
  // steps are due, so every overlay has to be hidden.
  loader->Translate([] { throw std::runtime_error("boom"); });
  RunUntil(2);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_FALSE(loader->_fadeIn->activeSelf());
  EXPECT_FALSE(loader->_loadingGo->activeSelf());
  EXPECT_FALSE(loader->_fadeOut->activeSelf());
}

TEST_F(LoadingRun, FadeOutShowsTheOverlayForOneSecond) {
  Step();
  // Switched on by hand so that FadeOut has a panel to hide; it does so at once, before any frame.
  loader->_loadingGo->SetActive(true);
  loader->FadeOut();
  EXPECT_FALSE(loader->_loadingGo->activeSelf());
  EXPECT_TRUE(loader->_fadeOut->activeSelf());
  // One frame has passed before the call, so the overlay is due to vanish at about 1.02 s, between
  // the two checks.
  RunUntil(0.95);
  EXPECT_TRUE(loader->_fadeOut->activeSelf());
  RunUntil(1.1);
  EXPECT_FALSE(loader->_fadeOut->activeSelf());
}

// ---- loading-screen widgets ----

struct JellyRun : LoadingRun {
  Loading::LoadingJelly* jelly = nullptr;
  std::vector<RectTransform*> rects;

  // Builds the row inactive with its transforms assigned, so no bounce starts until a test
  // activates the object. Jellies stand 100 apart at a height of 50, the rest height that Lift
  // subtracts.
  void Make(int count) {
    engine.BeginBuild(nullptr);
    GameObject* go = GameObject::Create("Jellies");
    go->SetActive(false);
    for (int i = 0; i < count; ++i) {
      RectTransform* rt = UI::CreateElement("Jelly" + std::to_string(i), go->transform());
      rt->set_anchoredPosition({100.0f * static_cast<float>(i), 50});
      rects.push_back(rt);
    }
    jelly = go->AddComponent<Loading::LoadingJelly>();
    for (auto* rt : rects) jelly->_jellyTransforms.emplace_back(rt);
    engine.EndBuild();
  }
  float Lift(int i) { return rects[static_cast<size_t>(i)]->anchoredPosition().y - 50; }
  // The threshold hides float noise, so a jelly that has returned to rest is not counted as
  // moving.
  int Moving() {
    int n = 0;
    for (size_t i = 0; i < rects.size(); ++i) n += std::abs(Lift(static_cast<int>(i))) > 1e-4f;
    return n;
  }
};

// Each jelly rises 10 and falls back within its quarter second, one after the other, and the wave
// starts again. (A chained tween starts on the frame after the one before it ends, so a step may
// run a frame long.)
TEST_F(JellyRun, FourJelliesBounceOneAfterTheOther) {
  Make(4);
  jelly->gameObject()->SetActive(true);
  const double t0 = now(), slack = 2 * kFrame;
  // One bounce of one jelly, in seconds since the start. A negative end marks a bounce that is
  // still going on.
  struct Segment {
    double from = -1, to = -1;
    float peak = 0;
  };
  std::vector<std::vector<Segment>> moves(4);
  RunUntil(t0 + 1.5, [&] {
    EXPECT_LE(Moving(), 1);
    for (int i = 0; i < 4; ++i) {
      auto& m = moves[static_cast<size_t>(i)];
      bool moving = std::abs(Lift(i)) > 1e-4f;
      bool open = !m.empty() && m.back().to < 0;
      // Opening comes before the peak update, which needs a segment to write to. A move starts a
      // new segment only if the last one is closed, so each bounce yields one entry.
      if (moving && !open) m.push_back({now() - t0, -1, 0});
      if (moving) m.back().peak = std::max(m.back().peak, Lift(i));
      if (!moving && open) m.back().to = now() - t0;
      EXPECT_FLOAT_EQ(rects[static_cast<size_t>(i)]->anchoredPosition().x, 100.0f * i);
    }
  });
  double previousEnd = 0;
  for (int i = 0; i < 4; ++i) {
    ASSERT_FALSE(moves[static_cast<size_t>(i)].empty()) << i;
    const Segment& first = moves[static_cast<size_t>(i)][0];
    EXPECT_GE(first.peak, 10.0f - 1e-3f) << i;
    EXPECT_LT(first.peak, 12.0f) << i;
    EXPECT_NEAR(first.to - first.from, 0.25, slack) << i;
    // A jelly may start only once the one before it has come to rest; this checks the order, while
    // the limit of one mover checks the overlap.
    EXPECT_GE(first.from, previousEnd - 1e-9) << i;
    previousEnd = first.to;
  }
  // Four bounces of 0.25 s make 1.0 s. The chain can lose a frame at each hand-over, so the slack
  // adds up over the four.
  EXPECT_NEAR(previousEnd, 1.0, 4 * slack);
  ASSERT_GE(moves[0].size(), 2u);  // the next wave
  // The run lasts 1.5 s, long enough for the first jelly to begin again right after the fourth.
  EXPECT_NEAR(moves[0][1].from, previousEnd, slack);
}

TEST_F(JellyRun, ReEnablingNeverRunsTwoChains) {
  Make(4);
  GameObject* go = jelly->gameObject();
  go->SetActive(true);
  RunUntil(0.3);
  for (int round = 0; round < 5; ++round) {
    go->SetActive(false);
    // Checked before any step: disabling must put the jellies back at rest itself.
    EXPECT_EQ(Moving(), 0) << "disabled jellies rest";
    Step();
    go->SetActive(true);
    // The running time grows from 0.13 to 0.33 s over the rounds, so the chain is cut at different
    // points of a bounce and also after a hand-over. A leftover chain would show as a second
    // mover.
    RunUntil(now() + 0.13 + 0.05 * round, [&] { EXPECT_LE(Moving(), 1); });
  }
  RunUntil(now() + 3, [&] { EXPECT_LE(Moving(), 1); });
  go->SetActive(false);
  // If enabling took the height of an interrupted bounce as the new rest height, the error would
  // add up over the rounds and remain here.
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Lift(i), 0) << "no drift";
  RunUntil(now() + 1, [&] { EXPECT_EQ(Moving(), 0); });
}

TEST_F(LoadingRun, TextAnimCyclesItsTextsFromTheFirstFrame) {
  engine.BeginBuild(nullptr);
  GameObject* go = GameObject::Create("Tips");
  auto* text = go->AddComponent<Text>();
  auto* anim = go->AddComponent<TextAnim>();
  anim->_contents = {"a", "b", "c"};
  anim->_timeInterval = 2;
  engine.EndBuild();
  Step();
  EXPECT_EQ(text->text, "a");
  double t0 = now();
  // Texts change at 2, 4 and 6 s after the first frame; the index wraps, so the fourth text shown
  // is "a" again.
  RunUntil(t0 + 1.95);
  EXPECT_EQ(text->text, "a");
  RunUntil(t0 + 2.05);
  EXPECT_EQ(text->text, "b");
  RunUntil(t0 + 4.05);
  EXPECT_EQ(text->text, "c");
  RunUntil(t0 + 6.05);
  EXPECT_EQ(text->text, "a");
  // Without disabling, the text would turn to "b" at 8 s; checking at 9 s shows that the cycle has
  // stopped.
  anim->set_enabled(false);
  RunUntil(t0 + 9);
  EXPECT_EQ(text->text, "a");
}

TEST_F(LoadingRun, TextAnimWithoutTextsWarnsOnce) {
  engine.BeginBuild(nullptr);
  GameObject* go = GameObject::Create("Tips");
  auto* text = go->AddComponent<Text>();
  text->text = "kept";
  go->AddComponent<TextAnim>();
  engine.EndBuild();
  // About 60 frames pass, so a single warning means it is not repeated per frame, and the text set
  // beforehand stays.
  RunUntil(1);
  EXPECT_EQ(text->text, "kept");
  EXPECT_EQ(Count("no texts to show"), 1);
}

// The selector shows the loading animation of the saved character and hides the others.
TEST_F(LoadingRun, CharacterLoadingSelectorFollowsTheSavedCharacter) {
  // The asset has one category with three options, so category 0 with item 0, 1 or 2 is a valid
  // selection below.
  auto asset = Decor::DecorAsset::LoadJson(
      R"({"CategoryAssets":[{"Name":"CharacterChanger","OptionDatas":[{},{},{}]}]})", "test");
  ASSERT_NE(asset, nullptr);
  auto* dm = DataManager::Instance();
  dm->AssetsList.push_back(asset);
  auto* decor = dm->gameObject()->AddComponent<Decor::DataDecor>();
  dm->GameDatasList.emplace_back(decor);
  decor->NewData();

  engine.BeginBuild(nullptr);
  GameObject* root = GameObject::Create("Character");
  auto* selector = root->AddComponent<Games::CharacterLoadingSelector>();
  // Only characters 0 and 1 get an animation; option 2 is left without one for the fallback check.
  for (int id : {0, 1}) {
    GameObject* g = GameObject::Create("Anim" + std::to_string(id), root->transform());
    auto* graphic = g->AddComponent<SkeletonGraphic>();
    graphic->skeletonDataName = "character";
    auto* anim = g->AddComponent<Games::RandomAnimation>();
    anim->_skeletonGraphic = graphic;
    selector->_randomAnimations.push_back({id, anim});
  }
  engine.EndBuild();
  auto shown = [&](int i) {
    return selector->_randomAnimations[static_cast<size_t>(i)]
        .RandomAnimation->gameObject()
        ->activeSelf();
  };

  decor->SetSelectedItem(0, 1);
  selector->PlayAnimation();
  EXPECT_FALSE(shown(0));
  EXPECT_TRUE(shown(1));
  Games::RandomAnimation* current = selector->_currentAnimation.get();
  ASSERT_EQ(current, selector->_randomAnimations[1].RandomAnimation.get());
  const SkeletonData& data = SkeletonLibrary::Instance().Get("character");
  // The animation list is not set by the test: the component has to fill it from the skeleton's
  // data, in the same order.
  ASSERT_EQ(current->_animationList.size(), data.animations.size());
  for (size_t i = 0; i < data.animations.size(); ++i)
    EXPECT_EQ(current->_animationList[i], data.animations[i].name);
  TrackEntry* entry = current->_skeletonGraphic->state().GetCurrent(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->loop);
  // Which animation plays is left to chance, so only its membership in the list is checked.
  EXPECT_NE(std::find(current->_animationList.begin(), current->_animationList.end(),
                      entry->animationName()),
            current->_animationList.end());

  decor->SetSelectedItem(0, 2);  // no loading animation for this one
  // With no entry for the saved character, the first entry is shown and a warning names the
  // character, so the screen is not left empty.
  selector->Setup();
  EXPECT_TRUE(shown(0));
  EXPECT_FALSE(shown(1));
  EXPECT_TRUE(log.Contains("no loading animation for character 2"));
}

// ---- ads bridge ----

TEST_F(LoadingRun, AdDefaultsRunContinuationsAndGiveNoReward) {
  // Also removes the fixture's banner, so every service queried here is a default.
  AdServices::Reset();
  int runs = 0;
  AdServices::AppOpen().ShowAdIfAvailable([&] { ++runs; });
  AdServices::Gate().ShowAdUnit([&] { ++runs; }, "nex_step");
  // Both continuations have run without a frame passing: flows waiting on an ad go on at once when
  // none is installed. A reward differs, since it must be earned, so its callback is not run and
  // the placement is only logged.
  EXPECT_EQ(runs, 2);
  bool rewarded = false;
  AdServices::Rewarded().ShowRewardVideo([&] { rewarded = true; }, "get_coins");
  EXPECT_FALSE(rewarded);
  EXPECT_TRUE(log.Contains("get_coins"));
  EXPECT_TRUE(AdServices::AppOpen().IsStart());
}

// A component that implements a service falls back to the default once destroyed.
struct GateComponent : Component, IAdGate {
  ENG_COMPONENT(GateComponent, "Tests.GateComponent")
 public:
  int calls = 0;
  // Ignores the continuation on purpose: a run count that stays 0 proves that the call reached
  // this component and not the default.
  void ShowAdUnit(std::function<void()>, std::string_view) override { ++calls; }
};

TEST_F(LoadingRun, ADestroyedAdComponentFallsBackToTheDefault) {
  auto* gate = GameObject::Create("Gate")->AddComponent<GateComponent>();
  AdServices::SetGate(gate);
  int runs = 0;
  AdServices::Gate().ShowAdUnit([&] { ++runs; }, "a");
  EXPECT_EQ(gate->calls, 1);
  EXPECT_EQ(runs, 0);
  Object::Destroy(gate->gameObject());
  // The step lets the destruction take effect before the service is asked for again.
  Step();
  AdServices::Gate().ShowAdUnit([&] { ++runs; }, "b");
  // The continuation ran, which the component would not have done, so the bridge noticed that its
  // target was gone and used the default.
  EXPECT_EQ(runs, 1);
}

}  // namespace
