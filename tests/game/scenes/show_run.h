#pragma once
#include <gtest/gtest.h>

#include "sdk/sim_config.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/widgets.h"
#include "game/cooking/common/item_ui.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"
#include "game/core/session/game_session.h"
#include "game/home/order/in_game_mission.h"
#include "game/home/profile/profile_manager.h"
#include "game/making/jelly/jelly_controller.h"
#include "uikit/wiring.h"
#include "game/scenes/game_scenes.h"
#include "tests/support/temp_dir.h"

// Interstitial gates that pass at once (placements recorded) and rewarded videos the test
// finishes by hand.
struct ScriptedAds : IAdGate, IRewardedAds {
  std::vector<std::string> placements;
  bool ready = true;
  int requests = 0;
  std::vector<std::function<void()>> pending;
  void ShowAdUnit(std::function<void()> actionDone, std::string_view placement) override {
    placements.emplace_back(placement);
    if (actionDone) actionDone();
  }
  void ShowRewardVideo(std::function<void()> onReward, std::string_view) override {
    ++requests;
    if (ready) pending.push_back(std::move(onReward));
  }
  // Every pending video pays; `twice` reports each reward a second time, as a faulty SDK might.
  void Grant(bool twice = false) {
    auto all = std::move(pending);
    pending.clear();
    for (auto& f : all) {
      f();
      if (twice) f();
    }
  }
};

// The game's own scenes on a simulated clock over a fresh save folder, started past the loading
// screen's first frame (the kept-alive services exist), with the ads under the test's control.
struct ShowRun : ::testing::Test {
  TempDir dir{"show"};
  std::unique_ptr<eng::Engine> engine;
  eng::ScopedLogCapture log;
  ScriptedAds ads;

  ShowRun() { Open(); }
  ~ShowRun() override { Close(); }

  void Open() {
    eng::PlayerPrefs::Open(dir.path);
    AdServices::Reset();
    sdk::SimConfig::ResetToDefaults();
    sdk::SimConfig::Current().appOpen.fill = false;
    engine = std::make_unique<eng::Engine>();
    engine->app().persistentDataPath = dir.path.string();
    engine->app().deviceUniqueIdentifier = "test-device";
    GameScenes::RegisterGameScenes(*engine);
    engine->scenes().LoadScene("Loading");
    Frames(2);
    AdServices::SetGate(&ads);
    AdServices::SetRewarded(&ads);
  }
  void Close() {
    if (!engine) return;
    engine->Quit();
    engine.reset();
    AdServices::Reset();
    eng::PlayerPrefs::Close();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.0 / 60);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  std::string Active() { return engine->scenes().GetActiveScene()->name(); }
  void Load(const std::string& scene) {
    engine->scenes().LoadScene(scene);
    Frames(2);
  }

  template <typename T>
  T* Find() {
    return engine->FindObjectOfType<T>();
  }
  GameSession* Session() { return ServiceLocator::Global()->Get<GameSession>(); }
  DataUser* User() { return DataManager::Instance()->GetData<DataUser>(); }
  Profile::ProfileManager* Profiles() {
    return ServiceLocator::Global()->Get<Profile::ProfileManager>();
  }
  InGameMission* Order() { return ServiceLocator::Global()->Get<InGameMission>(); }

  // Presses the named button (its click handlers), failing when it is not on screen.
  void Click(const std::string& name) {
    eng::GameObject* go = engine->FindGameObject(name);
    ASSERT_NE(go, nullptr) << name << " in " << Active();
    auto* button = go->GetComponent<eng::Button>();
    ASSERT_NE(button, nullptr) << name;
    button->onClick.Invoke();
    Frames(1);
  }
  bool Showing(const std::string& name) {
    eng::GameObject* go = engine->FindGameObject(name);
    return go && go->activeInHierarchy();
  }
  // The strip cell at that position.
  void PickCell(int index) { Click("ItemCell" + std::to_string(index)); }

  // The pointer, in top-left screen pixels; each call is one frame.
  static eng::Vector2 Screen(eng::Vector3 world) {
    eng::Vector3 s = eng::Camera::main()->WorldToScreenPoint(world);
    return {s.x, eng::kReferenceHeight - s.y};
  }
  void Down(eng::Vector2 p) {
    eng::Input::Get().QueuePointerDown(p);
    Frames(1);
  }
  void Move(eng::Vector2 p) {
    eng::Input::Get().QueuePointerMove(p);
    Frames(1);
  }
  void Up(eng::Vector2 p) {
    eng::Input::Get().QueuePointerUp(p);
    Frames(1);
  }
  void Tap(eng::Vector2 p) {
    Down(p);
    Up(p);
  }
  // Held still at `p` for `seconds`.
  void Hold(eng::Vector2 p, double seconds) {
    Down(p);
    Seconds(seconds);
    Up(p);
  }

  // The jelly game from its start to the completed screen, picking the strip cells given (glitter
  // 0: none), the gestures held long enough.
  void PlayJelly(int pick = 0, int glitter = 1, int topping = 0) {
    Load("Jelly");
    Seconds(0.6);
    PickCell(pick);
    Click("NextButton");
    Seconds(1.1);
    PickCell(pick);
    Click("NextButton");
    Seconds(5.2);  // the pour, then the fan flies in
    Hold(Screen({0, 2.5f, 0}), 3.2);
    Seconds(2.2);  // the flash in and out
    JellyCup* cup = JellyController::Instance()->JellyCup();
    eng::Vector2 mold = Screen(cup->Mold()->_scaler->position());
    for (int i = 0; i < 3; ++i) Tap(mold);
    Seconds(1.2);
    Seconds(0.6);
    PickCell(topping);
    Click("NextButton");
    Seconds(1.1);
    PickCell(glitter);
    Click("NextButton");
    if (glitter != 0) {
      Seconds(1.1);
      Hold({540, 1000}, 5.3);
      Seconds(1.2);
    } else {
      Frames(2);
    }
  }

  // Lines the run logged that contain `text`.
  int Lines(std::string_view text) {
    int n = 0;
    for (const auto& e : log.sink().entries())
      if (e.text.find(text) != std::string::npos) ++n;
    return n;
  }
  void ExpectWired() {
    EXPECT_EQ(Lines(GameScenes::kNotWired), 0) << "a scene reference is not wired";
  }
};
