#include <gtest/gtest.h>

#include "sdk/sim_config.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "engine/ui/widgets.h"
#include "game/cooking/burger/burger.h"
#include "game/cooking/burger/burger_controller.h"
#include "game/cooking/burger/data_burger.h"
#include "game/cooking/burger/screens.h"
#include "game/cooking/pizza/data_pizza.h"
#include "game/cooking/pizza/pizza_game_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/services/ads_bridge.h"
#include "game/core/session/game_session.h"
#include "game/scenes/build/wiring.h"
#include "game/scenes/game_scenes.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The burger and pizza scenes started directly on a simulated clock, saving into a temporary
// data folder.
struct CookingScene : ::testing::Test {
  fs::path dir;
  std::unique_ptr<Engine> engine;
  ScopedLogCapture log;

  CookingScene() {
    dir = fs::temp_directory_path() / ("snack-cooking-" + std::to_string(::getpid()) + "-" +
                                       std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::remove_all(dir);
    fs::create_directories(dir);
    PlayerPrefs::Open(dir);
    AdServices::Reset();
    sdk::SimConfig::ResetToDefaults();
    sdk::SimConfig::Current().appOpen.fill = false;
    engine = std::make_unique<Engine>();
    engine->app().persistentDataPath = dir.string();
    engine->app().deviceUniqueIdentifier = "test-device";
    GameScenes::RegisterGameScenes(*engine);
  }
  ~CookingScene() override {
    engine->Quit();
    engine.reset();
    PlayerPrefs::Close();
    fs::remove_all(dir);
  }
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine->Step(1.0 / 60);
  }
  void Open(const char* scene) {
    engine->scenes().LoadScene(scene);
    Seconds(0.1);
  }
  std::string Active() { return engine->scenes().GetActiveScene()->name(); }
  void Click(const std::string& name) {
    GameObject* go = engine->FindGameObject(name);
    ASSERT_NE(go, nullptr) << name;
    go->GetComponent<Button>()->onClick.Invoke();
  }
  bool Shown(const std::string& name) {
    GameObject* go = engine->FindGameObject(name);
    return go && go->activeInHierarchy();
  }
  void Pick(int cell) { Click("ItemCell" + std::to_string(cell)); }
};

TEST_F(CookingScene, BothScenesBuildWired) {
  for (const char* scene : {"BurgerGame", "Pizza"}) {
    Open(scene);
    EXPECT_EQ(Active(), scene);
    EXPECT_FALSE(log.Contains(GameScenes::kNotWired)) << scene;
  }
}

// The bottom bun drops by itself at 1.2 s from its own catalogue; a pick and Next before then
// leave the meat step alone.
TEST_F(CookingScene, BottomBunPlacementOnlyWhileItsStepRuns) {
  Open("BurgerGame");
  auto* c = BurgerGame::BurgerController::Instance();
  auto& steps = c->_stepList;
  EXPECT_EQ(steps[0]->CurrentItem.get(), nullptr);
  Seconds(1.25);
  ASSERT_NE(steps[0]->CurrentItem.get(), nullptr);
  EXPECT_TRUE(Shown("NextButton"));

  // A second run: pick and Next at once.
  engine->scenes().LoadScene("BurgerGame");
  Seconds(0.1);
  c = BurgerGame::BurgerController::Instance();
  Pick(0);
  Click("NextButton");
  Seconds(0.6);
  EXPECT_EQ(c->CurrentStep(), 1);
  Seconds(1.0);
  EXPECT_EQ(c->_stepList[1]->CurrentItem.get(), nullptr);  // no meat spawned for the player
  EXPECT_FALSE(log.Contains("no template"));
}

// A burger with 4 masks held at the mouth: a bite every 1.4 s, completion once at about 5.6 s.
TEST_F(CookingScene, BurgerIsEatenBiteByBite) {
  Open("BurgerGame");
  auto* burger = BurgerGame::BurgerController::Instance()->BurgerHolder();
  int done = 0;
  burger->Register(nullptr, [&] { ++done; });
  Vector3 mouth = burger->transform()->position();
  std::vector<int> biteFrames;
  burger->OnMouseDownHandle();  // held where it is, which is the mouth
  for (int f = 0; f < 7 * 60; ++f) {
    int before = burger->CurrentMaskIndex();
    burger->OnMouseDragHandle(mouth);
    if (burger->CurrentMaskIndex() != before) biteFrames.push_back(f);
    engine->Step(1.0 / 60);
  }
  ASSERT_EQ(biteFrames.size(), 4u);
  for (size_t i = 1; i < biteFrames.size(); ++i)
    EXPECT_NEAR(biteFrames[i] - biteFrames[i - 1], 84, 2);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(burger->CanEat());
}

// The sauce's Next waits for the squeeze; a completed game presents only the burger in play.
TEST_F(CookingScene, SauceShowsNextAfterTheSqueezeAndTheGameCompletes) {
  Open("BurgerGame");
  auto* c = BurgerGame::BurgerController::Instance();
  Seconds(1.3);
  for (int step = 0; step < 4; ++step) {
    if (step > 0) Pick(0);
    Seconds(0.5);
    Click("NextButton");
    Seconds(1.1);
  }
  ASSERT_EQ(c->CurrentStep(), 4);
  Pick(0);
  Seconds(0.2);
  EXPECT_FALSE(Shown("NextButton"));
  Seconds(1.2);
  EXPECT_TRUE(Shown("NextButton"));
  Click("NextButton");
  Seconds(1.1);
  for (int step = 5; step < 7; ++step) {
    Pick(0);
    Seconds(0.5);
    Click("NextButton");
    Seconds(1.1);
  }
  EXPECT_TRUE(c->IsCompleted());
  EXPECT_TRUE(log.Contains("Game completed"));
  Seconds(3.5);
  Click("CompleteNextButton");
  Click("CompleteNextButton");  // one hand-over only
  auto* session = ServiceLocator::Global()->Get<GameSession>();
  ASSERT_NE(session->Burger.get(), nullptr);
  Seconds(2);
  EXPECT_EQ(Active(), "Pizza");
  EXPECT_NE(session->Burger.get(), nullptr);
}

// Kneading 5 s, then the bake's Next at 4.96 s and the slice's at 4.0 s.
TEST_F(CookingScene, PizzaStepTimings) {
  Open("Pizza");
  auto* gm = engine->FindObjectOfType<Pizza::PizzaGameManager>();
  ASSERT_NE(gm, nullptr);
  // A tap beside the dough misses.
  auto tapWorld = [&](Vector2 world) {
    Vector3 s = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    Input::Get().QueuePointerDown({s.x, Input::Get().screenHeight - s.y});
    engine->Step(1.0 / 60);
    Input::Get().QueuePointerUp({s.x, Input::Get().screenHeight - s.y});
    engine->Step(1.0 / 60);
  };
  Vector3 dough = gm->Handler()->_doughBoxCollider->transform()->position();
  tapWorld({dough.x + 3, dough.y});
  EXPECT_FALSE(static_cast<Pizza::StepDough*>(gm->_steps[0].get())->Kneading());
  tapWorld({dough.x, dough.y});
  EXPECT_TRUE(static_cast<Pizza::StepDough*>(gm->_steps[0].get())->Kneading());
  Seconds(4.9);
  EXPECT_FALSE(Shown("NextButton"));
  Seconds(0.2);
  EXPECT_TRUE(Shown("NextButton"));
  // Sauce, topping, ingredient.
  for (int step = 1; step <= 3; ++step) {
    Click("NextButton");
    Seconds(0.5);
    Pick(0);
    Seconds(0.8);
  }
  // Spice: Next hides from the pick until the two waves have flown (about 2.2 s).
  Click("NextButton");
  Seconds(0.5);
  Pick(0);
  Seconds(0.2);
  EXPECT_FALSE(Shown("NextButton"));
  Seconds(0.05);
  EXPECT_EQ(gm->Handler()->FlakesFlying(), 4);  // floor(12 x 0.4) in the first wave
  Seconds(1.0);
  EXPECT_EQ(gm->Handler()->FlakesFlying(), 8);
  Seconds(1.0);
  EXPECT_TRUE(Shown("NextButton"));
  Click("NextButton");
  Seconds(4.9);
  EXPECT_FALSE(Shown("NextButton"));
  Seconds(0.12);
  EXPECT_TRUE(Shown("NextButton"));
  Click("NextButton");
  Seconds(3.9);
  EXPECT_FALSE(Shown("NextButton"));
  Seconds(0.15);
  EXPECT_TRUE(Shown("NextButton"));
  Click("NextButton");
  Seconds(0.1);
  EXPECT_EQ(ServiceLocator::Global()->Get<GameSession>()->Pizza.get(), gm->Handler());
  Seconds(3.5);
  Click("StartLiveButton");
  Click("StartLiveButton");
  Seconds(2);
  EXPECT_EQ(Active(), "Livestream");
}

// Cut lines other than two are logged and still leave Next.
TEST_F(CookingScene, SliceWithWrongCutLinesStillShowsNext) {
  Open("Pizza");
  auto* gm = engine->FindObjectOfType<Pizza::PizzaGameManager>();
  gm->Handler()->_cutLineData.pop_back();
  gm->_steps.back()->StartStep();
  Seconds(0.1);
  EXPECT_TRUE(log.Contains("List data cut line bi thieu hoac du ne"));
  EXPECT_TRUE(Shown("NextButton"));
}

// Pizza pieces: four bites, one per approach, each needing a release.
TEST_F(CookingScene, PizzaIsEatenPieceByPiece) {
  Open("Pizza");
  auto* pizza = engine->FindObjectOfType<Pizza::PizzaGameManager>()->Handler();
  int done = 0;
  pizza->SetUpPizza();
  pizza->Register(nullptr, [&] { ++done; });
  ASSERT_EQ(pizza->Pieces().size(), 4u);
  for (int bite = 0; bite < 4; ++bite) {
    pizza->OnMouseDownHandle();
    Vector3 at = pizza->Pieces()[bite]->transform()->position();
    pizza->OnMouseDragHandle(at);
    pizza->OnMouseDragHandle(at);
    EXPECT_EQ(pizza->EatenPieces(), bite + 1);
    Seconds(1.5);
    pizza->OnMouseUpHandle();
  }
  EXPECT_EQ(done, 1);
  pizza->Refresh();
  for (auto& p : pizza->Pieces()) EXPECT_TRUE(p->gameObject()->activeSelf());
}

}  // namespace
