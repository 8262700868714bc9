#include <gtest/gtest.h>

#include "sdk/sim_config.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/asset_dir.h"
#include "engine/platform/encoding.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "tests/game/cooking/cooking_run.h"

#include "game/cooking/burger/burger.h"
#include "game/cooking/burger/burger_asset.h"
#include "game/cooking/burger/burger_controller.h"
#include "game/cooking/burger/data_burger.h"
#include "game/cooking/burger/screens.h"
#include "game/cooking/pizza/data_pizza.h"
#include "game/cooking/pizza/pizza_game_manager.h"
#include "game/cooking/pizza/pizza_ui.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/services/ads_bridge.h"
#include "game/core/session/game_session.h"
#include "game/scenes/game_scenes.h"
#include "uikit/wiring.h"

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
  // A new run on the same data folder, reading the catalogues again.
  void Restart() {
    engine->Quit();
    engine.reset();
    AdServices::Reset();
    engine = std::make_unique<Engine>();
    engine->app().persistentDataPath = dir.string();
    engine->app().deviceUniqueIdentifier = "test-device";
    GameScenes::RegisterGameScenes(*engine);
  }
  // A save record as the game writes it: scrambled with the device id.
  void WriteRecord(const std::string& key, const std::string& json) {
    fs::create_directories(dir / "Save");
    std::ofstream(dir / "Save" / key, std::ios::binary) << Xor(json, "test-device");
  }
  std::optional<std::string> RecordBytes(const std::string& key) {
    return Files::ReadAll(dir / "Save" / key);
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
  // The bun, meat, cheese and vegetable steps with the first cell and Next, to the sauce.
  BurgerGame::BurgerController* ToSauceStep() {
    Open("BurgerGame");
    Seconds(1.3);
    for (int step = 0; step < 4; ++step) {
      if (step > 0) Pick(0);
      Seconds(0.5);
      Click("NextButton");
      Seconds(1.1);
    }
    return BurgerGame::BurgerController::Instance();
  }
  // Every burger step with the first cell and Next, to the completion screen.
  void PlayBurger() {
    Open("BurgerGame");
    Seconds(1.3);
    for (int step = 0; step < 7; ++step) {
      if (step > 0) Pick(0);
      Seconds(step == 4 ? 1.5 : 0.5);
      Click("NextButton");
      Seconds(1.1);
    }
  }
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

// Next pressed just before the timed bun: the step is over, so the pick stays and no Next is
// carried into the meat step.
TEST_F(CookingScene, NextJustBeforeTheTimedBunEndsTheBunStep) {
  Open("BurgerGame");  // 0.1 s
  auto* c = BurgerGame::BurgerController::Instance();
  BurgerGame::StepBase* bun = c->_stepList[0].get();
  Seconds(0.5);
  Pick(1);
  Transform* picked = bun->CurrentItem.get();
  ASSERT_NE(picked, nullptr);
  Seconds(0.15);
  Click("NextButton");
  Seconds(0.55);  // 1.3 s: past the timed bun
  EXPECT_EQ(bun->CurrentItem.get(), picked);
  Seconds(0.5);
  EXPECT_EQ(c->CurrentStep(), 1);
  EXPECT_FALSE(Shown("NextButton")) << "the meat step shows Next only after a meat";
  EXPECT_EQ(c->_stepList[1]->CurrentItem.get(), nullptr);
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
  auto* c = ToSauceStep();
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

// Left alone, the sauce step shows no Next: the bottle's own start-up play is no squeeze.
TEST_F(CookingScene, TheSauceStepWaitsForTheSqueeze) {
  auto* c = ToSauceStep();
  ASSERT_EQ(c->CurrentStep(), 4);
  Seconds(3);
  EXPECT_FALSE(Shown("NextButton"));
  Pick(0);
  Seconds(1.4);
  EXPECT_TRUE(Shown("NextButton"));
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

// "Pizza done!" takes the place of the game's title: no text of the screen under it is drawn
// where the banner stands.
TEST_F(CookingScene, PizzaDoneTakesTheTitlesPlace) {
  Open("Pizza");
  auto* gm = engine->FindObjectOfType<Pizza::PizzaGameManager>();
  ASSERT_NE(gm, nullptr);
  for (size_t step = 0; step < gm->_steps.size(); ++step) {
    gm->NextStep();
    Seconds(0.6);
  }
  Seconds(2);  // the banner has popped in
  auto* done = engine->FindObjectOfType<Pizza::PopupPizzaCompleted>();
  ASSERT_NE(done, nullptr);
  ASSERT_GT(done->CanvasGroup->alpha, 0.99f);
  const Rect banner = done->_completeImage->screenRect();
  ASSERT_GT(banner.width, 100);
  std::vector<UISystem::Node> nodes;
  UISystem::Get().CollectNodes(nodes);
  for (const UISystem::Node& n : nodes) {
    auto* text = dynamic_cast<const Text*>(n.graphic);
    if (!text || text->text.empty() || n.alpha * text->color.a <= 0) continue;
    bool onBanner = false;
    for (const Transform* t = text->transform(); t; t = t->parent())
      onBanner = onBanner || t == done->transform();
    if (onBanner) continue;
    const Rect r = text->rectTransform()->screenRect();
    const bool overlap = r.x < banner.x + banner.width && banner.x < r.x + r.width &&
                         r.y < banner.y + banner.height && banner.y < r.y + r.height;
    EXPECT_FALSE(overlap) << "\"" << text->text << "\" is drawn where \"Pizza done!\" stands";
  }
}

// The finished burger stands on its plate undimmed: the completion screen's dimming is under it
// and no picture of the screen covers it; the sauce bottle went with its step.
TEST_F(CookingScene, TheFinishedBurgerIsNotDimmedAndStandsAlone) {
  PlayBurger();
  Seconds(1);
  auto* c = BurgerGame::BurgerController::Instance();
  ASSERT_TRUE(c->IsCompleted());
  Vector3 s = Camera::main()->WorldToScreenPoint(c->BurgerHolder()->transform()->position());
  auto* complete = engine->FindObjectOfType<BurgerGame::ScreenComplete>();
  ASSERT_NE(complete, nullptr);
  GameObject* screen = complete->gameObject();
  std::vector<UISystem::Node> nodes;
  UISystem::Get().CollectNodes(nodes);
  for (const UISystem::Node& n : nodes) {
    bool under = false;
    for (Transform* t = n.graphic->transform(); t; t = t->parent())
      under |= t == screen->transform();
    if (!under || n.alpha * n.graphic->color.a <= 0) continue;
    Vector2 local = n.world.Inverse().Apply({s.x, s.y});
    EXPECT_FALSE(n.rect.Contains(local)) << n.graphic->gameObject()->name() << " covers the burger";
  }
  GameObject* dim = engine->FindGameObject("CompleteDim");
  ASSERT_NE(dim, nullptr);
  int dimOrder = dim->GetComponent<SpriteRenderer>()->sortingOrder;
  for (SpriteRenderer* r :
       c->BurgerHolder()->gameObject()->GetComponentsInChildren<SpriteRenderer>())
    EXPECT_GT(r->sortingOrder, dimOrder) << r->gameObject()->name();
  EXPECT_FALSE(Shown("SauceBottle")) << "the bottle left with the sauce step";
}

// The burger handed to the pizza and the finished pizza go when the player leaves by Home: the
// home shows neither, and the session holds no food.
TEST_F(CookingScene, LeavingByHomeReleasesTheFinishedFoods) {
  PlayBurger();
  Seconds(3.5);
  Click("CompleteNextButton");
  Seconds(2);
  ASSERT_EQ(Active(), "Pizza");
  auto* gm = engine->FindObjectOfType<Pizza::PizzaGameManager>();
  Vector3 dough = gm->Handler()->_doughBoxCollider->transform()->position();
  Vector3 at = Camera::main()->WorldToScreenPoint(dough);
  Input::Get().QueuePointerDown({at.x, Input::Get().screenHeight - at.y});
  engine->Step(1.0 / 60);
  Input::Get().QueuePointerUp({at.x, Input::Get().screenHeight - at.y});
  Seconds(5.2);
  for (int step = 1; step <= 4; ++step) {
    Click("NextButton");
    Seconds(0.5);
    Pick(0);
    Seconds(step == 4 ? 2.5 : 0.8);
  }
  for (int step = 0; step < 3; ++step) {
    Click("NextButton");
    Seconds(5.1);
  }
  auto* session = ServiceLocator::Global()->Get<GameSession>();
  ASSERT_NE(session->Pizza.get(), nullptr);
  ASSERT_NE(session->Burger.get(), nullptr);
  Click("HomeButton");
  Seconds(2.5);
  ASSERT_EQ(Active(), "Home");
  EXPECT_EQ(session->Pizza.get(), nullptr);
  EXPECT_EQ(session->Burger.get(), nullptr);
  EXPECT_TRUE(engine->FindObjectsOfType<PizzaHandler>().empty());
  EXPECT_TRUE(engine->FindObjectsOfType<BurgerGame::Burger>().empty());
  EXPECT_FALSE(log.Contains("Object reference"));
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

// The bottom bun drops the first cell's bun by itself at 1.2 s. A pick before then drops at
// once and is recorded; the automatic bun still replaces it on the burger, and the highlight
// stays on the picked cell.
TEST_F(CookingScene, BottomBunTable) {
  struct Case {
    const char* what;
    double pickAt;  // seconds after the scene opened; negative: no pick
    int pickCell;
  };
  const Case cases[] = {
      {"no pick", -1, 0},
      {"the other bun at 0.3 s", 0.3, 1},
      {"the first bun at 1.0 s", 1.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open("BurgerGame");  // 0.1 s played
    auto* controller = BurgerGame::BurgerController::Instance();
    BurgerGame::StepBase* step = controller->_stepList[0].get();
    BubbleTeaGame::BaseItemPanel* panel = step->ItemPanelRef.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_GE(panel->itemList.size(), 2u);
    const int firstId = panel->GetFirstItemID();
    auto spriteOf = [&](int id) {
      return step->Catalogue()
          ->GetItemDataByID(id)
          ->Template->GetComponent<SpriteRenderer>()
          ->sprite();
    };
    auto onBurger = [&]() -> const Sprite* {
      Transform* t = step->CurrentItem.get();
      return t ? t->GetComponent<SpriteRenderer>()->sprite() : nullptr;
    };
    int pickedId = -1;
    double played = 0.1;
    if (c.pickAt >= 0) {
      Seconds(c.pickAt - played);
      played = c.pickAt;
      pickedId = panel->itemList[c.pickCell]->GetItemID();
      Pick(c.pickCell);
      Seconds(1.0 / 60);
      EXPECT_EQ(onBurger(), spriteOf(pickedId)) << "the pick drops at once";
      EXPECT_EQ(controller->LastItemID(), pickedId);
      EXPECT_TRUE(
          DataManager::Instance()->GetData<BurgerGame::DataBurger>()->HasUnlockedItem(0, pickedId));
      EXPECT_TRUE(Shown("NextButton"));
    } else {
      Seconds(1.0);
      played = 1.1;
      EXPECT_EQ(onBurger(), nullptr) << "nothing on the burger before 1.2 s";
    }
    Seconds(1.3 - played);
    EXPECT_EQ(onBurger(), spriteOf(firstId)) << "the first cell's bun at 1.2 s";
    EXPECT_TRUE(Shown("NextButton"));
    const int markedCell = c.pickAt >= 0 ? c.pickCell : 0;
    for (size_t i = 0; i < panel->itemList.size(); ++i)
      EXPECT_EQ(panel->itemList[i]->_selected->activeSelf(), static_cast<int>(i) == markedCell)
          << "cell " << i;
    EXPECT_EQ(controller->LastItemID(), c.pickAt >= 0 ? pickedId : 0)
        << "the automatic bun is no choice";
  }
}

// The pizza's own cells, one press each: what the press does for each unlock kind.
TEST_F(CookingScene, PizzaCellPressTable) {
  using Games::Common::EUnlockType;
  struct Case {
    const char* what;
    EUnlockType kind;
    int moneyCost, dayCost;
    int picksAfterPress;
    bool opensBuyPopup;
    int videoRequests;
    int picksAfterReward;
    bool unlockedInRecord;
  };
  const Case cases[] = {
      {"free", EUnlockType::Unlocked, 0, 0, 1, false, 0, 1, false},
      {"ad: picked only when the reward comes", EUnlockType::Ads, 0, 0, 0, false, 1, 1, true},
      {"coin, affordable: the buy popup", EUnlockType::Coin, 50, 0, 0, true, 0, 0, false},
      {"coin, too dear: nothing", EUnlockType::Coin, 500, 0, 0, false, 0, 0, false},
      {"day not yet due: nothing", EUnlockType::Day, 0, 3, 0, false, 0, 0, false},
      {"day due: unlocked and picked", EUnlockType::Day, 0, 0, 1, false, 0, 1, true},
      {"level: nothing", EUnlockType::Level, 0, 0, 0, false, 0, 0, false},
  };
  Open("Pizza");
  ScriptedRewarded rewarded;
  AdServices::SetRewarded(&rewarded);
  DataManager::Instance()->GetData<DataUser>()->UpdateMoney(100);
  MoneyManager::Instance()->RefreshMoney();
  auto* screen = engine->FindObjectOfType<Pizza::ScreenInGame>();
  auto* buy = engine->FindObjectOfType<Pizza::PopupBuyConfirm>();
  auto* record = DataManager::Instance()->GetData<Pizza::DataPizza>();
  ASSERT_TRUE(screen && buy && record);
  screen->SetActivePanel(true, 0);
  int id = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++id;
    auto item = std::make_shared<Games::Common::BaseItemData>();
    item->ID = id;
    item->UnlockType = c.kind;
    item->MoneyCost = c.moneyCost;
    item->DayCost = c.dayCost;
    int picks = 0;
    screen->GenItem(Pizza::EItemType::Topping, {item}, [&](int picked) {
      EXPECT_EQ(picked, id);
      ++picks;
    });
    rewarded.requests = 0;
    Click("ItemCell0");
    Seconds(0.5);
    EXPECT_EQ(picks, c.picksAfterPress);
    EXPECT_EQ(CookingRun::IsOpen(buy), c.opensBuyPopup);
    EXPECT_EQ(rewarded.requests, c.videoRequests);
    rewarded.Grant();
    EXPECT_EQ(picks, c.picksAfterReward);
    EXPECT_EQ(record->IsToppingUnlocked(id), c.unlockedInRecord);
    EXPECT_EQ(DataManager::Instance()->GetData<DataUser>()->GetMoney(), 100) << "no coin taken";
    if (CookingRun::IsOpen(buy)) buy->OnButtonCloseClicked();
    Seconds(0.5);
  }
}

// Buy pays once and picks the item; a second press on Buy charges nothing.
TEST_F(CookingScene, PizzaBuyConfirmPaysOnce) {
  Open("Pizza");
  auto* user = DataManager::Instance()->GetData<DataUser>();
  user->UpdateMoney(250);
  MoneyManager::Instance()->RefreshMoney();
  auto* screen = engine->FindObjectOfType<Pizza::ScreenInGame>();
  auto* buy = engine->FindObjectOfType<Pizza::PopupBuyConfirm>();
  auto* record = DataManager::Instance()->GetData<Pizza::DataPizza>();
  screen->SetActivePanel(true, 0);
  auto item = std::make_shared<Games::Common::BaseItemData>();
  item->ID = 42;
  item->UnlockType = Games::Common::EUnlockType::Coin;
  item->MoneyCost = 200;
  int picks = 0;
  screen->GenItem(Pizza::EItemType::Sauce, {item}, [&](int) { ++picks; });
  Click("ItemCell0");
  Seconds(0.5);
  ASSERT_TRUE(CookingRun::IsOpen(buy));
  EXPECT_EQ(buy->_txtPrice->text, "200");
  Click(buy->_btnBuy->gameObject()->name());
  Click(buy->_btnBuy->gameObject()->name());
  Seconds(1);
  EXPECT_FALSE(CookingRun::IsOpen(buy));
  EXPECT_EQ(user->GetMoney(), 50);
  EXPECT_EQ(picks, 1);
  EXPECT_TRUE(record->IsSauceUnlocked(42));
  // Now free: a press picks without a popup or a charge.
  Click("ItemCell0");
  Seconds(0.5);
  EXPECT_FALSE(CookingRun::IsOpen(buy));
  EXPECT_EQ(picks, 2);
  EXPECT_EQ(user->GetMoney(), 50);
  // Closing instead of buying charges nothing either.
  item->ID = 43;
  screen->GenItem(Pizza::EItemType::Sauce, {item}, [&](int) { ++picks; });
  Click("ItemCell0");
  Seconds(0.5);
  ASSERT_FALSE(CookingRun::IsOpen(buy)) << "50 coins do not buy a 200 coin item";
  user->UpdateMoney(300);
  MoneyManager::Instance()->RefreshMoney();
  Click("ItemCell0");
  Seconds(0.5);
  ASSERT_TRUE(CookingRun::IsOpen(buy));
  buy->OnButtonCloseClicked();
  buy->OnButtonBuyClicked();
  Seconds(1);
  EXPECT_EQ(user->GetMoney(), 300);
  EXPECT_EQ(picks, 2);
  EXPECT_FALSE(record->IsSauceUnlocked(43));
}

// A spice id the catalogue lacks is logged and leaves Next, so the step never locks.
TEST_F(CookingScene, AMissingSpiceLogsAndStillShowsNext) {
  Open("Pizza");
  auto* gm = engine->FindObjectOfType<Pizza::PizzaGameManager>();
  auto* spice = static_cast<Pizza::StepSpice*>(gm->_steps[4].get());
  spice->StartStep();
  Seconds(0.5);
  spice->OnSelectedItem(99);
  Seconds(0.5);
  EXPECT_TRUE(log.Contains("Pizza.SpiceAsset: no spice 99 to sprinkle"));
  EXPECT_TRUE(Shown("NextButton"));
  EXPECT_EQ(gm->Handler()->FlakesFlying(), 0);
  // A good pick still sprinkles.
  Pick(0);
  Seconds(0.25);
  EXPECT_GT(gm->Handler()->FlakesFlying(), 0);
}

// A panel hidden at once is inactive; shown again, at once or sliding, it is active.
TEST_F(CookingScene, PizzaPanelShownAfterAnInstantHideIsActiveAgain) {
  Open("Pizza");
  auto* screen = engine->FindObjectOfType<Pizza::ScreenInGame>();
  GameObject* panel = screen->_panel->gameObject();
  for (float showFor : {0.0f, 0.5f}) {
    SCOPED_TRACE(showFor);
    screen->SetActivePanel(false, 0);
    EXPECT_FALSE(panel->activeSelf());
    screen->SetActivePanel(true, showFor);
    EXPECT_TRUE(panel->activeSelf());
    Seconds(showFor + 0.1);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_NEAR(screen->_panel->localPosition().x, 0, 1);
  }
}

// A record saved before a catalogue grew gains the new free ids on load, keeps what it held and
// its stored format; nothing is written by the load itself.
TEST_F(CookingScene, RecordsSavedBeforeACatalogueGrewGainItsNewFreeItems) {
  const std::string burgerKey = "BurgerGame.DataBurger", pizzaKey = "Pizza.DataPizza";
  // One bottom bun and a bought meat (2) known; the other steps came later.
  WriteRecord(burgerKey, R"({"DataUnlockedList":[{"ID":0,"UnlockedItems":[1]},)"
                         R"({"ID":1,"UnlockedItems":[2]}]})");
  WriteRecord(pizzaKey, R"({"UnlockedSauces":[2],"UnlockedIngredients":[],"UnlockedSpices":[0],)"
                        R"("UnlockedToppings":[]})");
  Restart();
  const auto burgerBefore = RecordBytes(burgerKey), pizzaBefore = RecordBytes(pizzaKey);
  Open("BurgerGame");
  auto* burger = DataManager::Instance()->GetData<BurgerGame::DataBurger>();
  const auto& list = burger->DataSave().DataUnlockedList;
  ASSERT_EQ(list.size(), 7u);
  EXPECT_EQ(list[0].UnlockedItems, (std::vector<int>{1, 0}));
  EXPECT_EQ(list[1].UnlockedItems, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(list[2].ID, 2);
  EXPECT_EQ(list[2].UnlockedItems, (std::vector<int>{0}));  // the ad cheese stays locked
  auto* pizza = DataManager::Instance()->GetData<Pizza::DataPizza>();
  EXPECT_EQ(pizza->Save().UnlockedSauces, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(pizza->Save().UnlockedSpices, (std::vector<int>{0, 1}));
  EXPECT_EQ(pizza->Save().UnlockedToppings, (std::vector<int>{0, 1}));
  EXPECT_EQ(RecordBytes(burgerKey), burgerBefore);
  EXPECT_EQ(RecordBytes(pizzaKey), pizzaBefore);

  // The next save writes the same fields, now with the grown lists.
  burger->UnlockItem(2, 1);
  pizza->UnlockItem(Pizza::EItemType::Topping, 2);
  auto saved = [&](const std::string& key) {
    return Json::Parse(Xor(*RecordBytes(key), "test-device"));
  };
  auto b = saved(burgerKey);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->dump(), R"({"DataUnlockedList":[{"ID":0,"UnlockedItems":[1,0]},)"
                       R"({"ID":1,"UnlockedItems":[2,0,1]},{"ID":2,"UnlockedItems":[0,1]},)"
                       R"({"ID":3,"UnlockedItems":[0,1]},{"ID":4,"UnlockedItems":[0,1]},)"
                       R"({"ID":5,"UnlockedItems":[0,1]},{"ID":6,"UnlockedItems":[0,1]}]})");
  auto p = saved(pizzaKey);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->dump(), R"({"UnlockedSauces":[2,0,1],"UnlockedIngredients":[0,1],)"
                       R"("UnlockedSpices":[0,1],"UnlockedToppings":[0,1,2]})");
}

// A catalogue that cannot be used: one error line naming the file (and the field), the scene
// shows its placeholder with a way home, and the stored record is never rewritten.
TEST_F(CookingScene, ABrokenCatalogueLeavesThePlaceholderAndTheRecord) {
  struct Case {
    const char* what;
    const char* scene;
    const char* file;
    const char* text;  // null: the file is missing
    const char* field;
  };
  const Case cases[] = {
      {"burger, missing", "BurgerGame", "burger_items.json", nullptr, "cannot be read"},
      {"burger, not JSON", "BurgerGame", "burger_items.json", "{not json", "JSON"},
      {"burger, wrong field type", "BurgerGame", "burger_items.json",
       R"({"ItemAssets":[{"Name":"BottomBun","DataList":[{"ID":"one"}]}]})",
       "ItemAssets[0].DataList[0].ID"},
      {"pizza, missing", "Pizza", "pizza_items.json", nullptr, "cannot be read"},
      {"pizza, not JSON", "Pizza", "pizza_items.json", "[1,", "JSON"},
      {"pizza, wrong field type", "Pizza", "pizza_items.json",
       R"({"Catalogues":[{"Name":"Sauce","DataList":[{"ID":0,"SkinName":7}]}]})",
       "Catalogues[0].DataList[0].SkinName"},
  };
  const char* env = std::getenv("SNACK_ASSETS");
  const std::string assetsBefore = env ? env : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir assets{"broken-assets"};
    fs::copy(AssetDir(), assets.path, fs::copy_options::recursive);
    const fs::path file = assets.path / "config" / c.file;
    if (c.text)
      std::ofstream(file) << c.text;
    else
      fs::remove(file);
    setenv("SNACK_ASSETS", assets.path.c_str(), 1);
    // The broken game's record, spaced as no save of this run writes it: a rewrite shows.
    const std::string key =
        c.scene == std::string("Pizza") ? "Pizza.DataPizza" : "BurgerGame.DataBurger";
    WriteRecord(
        key,
        key == "Pizza.DataPizza"
            ? R"({ "UnlockedSauces": [2], "UnlockedIngredients":[],"UnlockedSpices":[],"UnlockedToppings":[]})"
            : R"({ "DataUnlockedList": [{"ID": 0, "UnlockedItems": [1]}] })");
    const auto before = RecordBytes(key);
    const size_t from = log.sink().entries().size();
    Restart();
    int naming = 0;
    const auto& entries = log.sink().entries();
    for (size_t i = from; i < entries.size(); ++i)
      if (entries[i].text.find(c.file) != std::string::npos) {
        ++naming;
        EXPECT_NE(entries[i].text.find(c.field), std::string::npos) << entries[i].text;
      }
    EXPECT_EQ(naming, 1);
    Open(c.scene);
    EXPECT_EQ(Active(), c.scene);
    EXPECT_NE(engine->FindGameObject("Title"), nullptr) << "the placeholder";
    ASSERT_TRUE(Shown("HomeButton"));
    Click("HomeButton");
    Seconds(3);
    EXPECT_EQ(Active(), "Home");
    Restart();  // the end of a run saves every record
    EXPECT_EQ(RecordBytes(key), before);
    setenv("SNACK_ASSETS", assetsBefore.c_str(), 1);
  }
}

}  // namespace
