#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/scenes/game_run.h"

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/widgets.h"
#include "game/cooking/bubbletea/bubble_tea_catalogues.h"
#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/screen_complete.h"
#include "game/cooking/bubbletea/screen_in_game.h"
#include "game/cooking/bubbletea/step_bubble.h"
#include "game/cooking/bubbletea/step_cup.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"
#include "game/core/session/game_session.h"
#include "game/home/order/in_game_mission.h"
#include "game/home/profile/profile_manager.h"
#include "game/scenes/bubble_tea_scene.h"
#include "game/scenes/game_scenes.h"
#include "sdk/sdks.h"

using namespace eng;
using namespace BubbleTeaGame;
using Games::Common::EUnlockType;
namespace fs = std::filesystem;

namespace {

// The BubbleTeaGame scene started directly on a simulated clock, saving into a temporary folder.
struct BubbleTeaRun : GameRun {
  BubbleTeaRun() {
    sdk::Sdks::Reset();  // attribution events counted from here
    Close();
    Open(SceneNames::BubbleTeaGame);
  }
  ~BubbleTeaRun() override { sdk::Sdks::Reset(); }

  void Load(std::string_view scene = "BubbleTeaGame") {
    engine->scenes().LoadScene(scene);
    Seconds(0.1);
  }
  // The scene with catalogues of the test's own, instead of assets/config/bubble_tea.json.
  void LoadWith(const std::shared_ptr<BubbleTeaAsset>& asset) {
    auto content = std::make_shared<GameScenes::GameContent>();
    if (asset) content->assets.push_back(asset);
    engine->scenes().Register("TeaVariant", "Tests/TeaVariant",
                              [content] { GameScenes::BuildBubbleTeaScene(*content); });
    Load("TeaVariant");
  }
  BubbleTeaController* controller() { return BubbleTeaController::Instance(); }
  BubbleTeaGame::ScreenInGame* screen() {
    return controller()->UIManager()->GetScreen<BubbleTeaGame::ScreenInGame>();
  }
  ScreenComplete* complete() { return controller()->UIManager()->GetScreen<ScreenComplete>(); }
  ItemPanel* strip() { return screen()->ItemPanel(); }
  BubbleTeaCup* drink() { return controller()->TeaCup(); }
  DataUser* user() { return DataManager::Instance()->GetData<DataUser>(); }
  DataBubbleTea* record() { return DataManager::Instance()->GetData<DataBubbleTea>(); }

  ItemUI* CellWithId(int id) {
    int i = strip()->GetItemIndexByID(id);
    return i < 0 ? nullptr : strip()->itemList[static_cast<size_t>(i)].get();
  }
  void Press(ItemUI* cell) {
    ASSERT_NE(cell, nullptr);
    cell->_button->onClick.Invoke();
  }
  void PressFirst() { Press(strip()->itemList.at(0).get()); }
  void Next(double wait = 1.2) {
    ASSERT_TRUE(screen()->IsNextShown()) << "step " << controller()->CurrentStep();
    screen()->_btnNextStep->onClick.Invoke();
    Seconds(wait);
  }
  // Six swings on the cup, through the input as the window sends them.
  void Shake() {
    Input& input = Input::Get();
    const Vector2 cup{540, 1080};
    for (int swing = 0; swing < 6; ++swing) {
      input.QueuePointerDown(cup);
      Seconds(0.05);
      input.QueuePointerMove({cup.x + (swing % 2 ? -60.0f : 60.0f), cup.y});
      Seconds(0.1);
      input.QueuePointerUp({cup.x, cup.y});
      Seconds(0.3);
    }
  }
  // Every step with the strip's first cell (or the topping of that id), as far as the completion
  // screen.
  void PlayToCompletion(int toppingId = -1) {
    Seconds(0.6);
    Next();  // the cup put on at the start
    for (int pour = 0; pour < 2; ++pour) {
      PressFirst();
      Seconds(5);
      Next();
    }
    for (int pick = 0; pick < 3; ++pick) PressFirst();
    Next();
    if (toppingId < 0)
      PressFirst();  // topping
    else
      Press(CellWithId(toppingId));
    Seconds(1);
    Next();
    PressFirst();  // lid
    Seconds(1.5);
    Next();
    Shake();
    Seconds(1);
    Next();
    PressFirst();  // straw
    Seconds(1.5);
    Next();
    PressFirst();  // label
    Next();
  }
  bool Shown(Button* b) {
    return b->gameObject()->activeSelf() && b->transform()->localScale().x > 0.5f;
  }
};

TEST_F(BubbleTeaRun, TheSceneBuildsWiredAndStartsOnTheCupStep) {
  Load();
  Seconds(0.6);
  ASSERT_EQ(Active(), "BubbleTeaGame");
  for (const char* fault : {"not wired", "Null in inspector", "no template", "Missing"})
    EXPECT_FALSE(log.Contains(fault)) << fault;
  ASSERT_NE(controller(), nullptr);
  EXPECT_EQ(controller()->StepList().size(), 9u);
  EXPECT_EQ(controller()->CurrentStep(), 0);
  EXPECT_EQ(screen()->_txtDescription->_txtDescription->text, "Choose a cup");
  EXPECT_TRUE(screen()->IsNextShown());
  // A free cup is on at once, its cell marked.
  int first = strip()->GetFirstItemID();
  ASSERT_NE(drink()->CurrentCup(), nullptr);
  EXPECT_EQ(drink()->CurrentCup()->gameObject()->name(), "Cup_" + std::to_string(first));
  EXPECT_EQ(CellWithId(first)->UnlockType(), EUnlockType::Unlocked);
  EXPECT_TRUE(CellWithId(first)->_selected->activeSelf());
  EXPECT_EQ(controller()->LastItemID(), first);
}

TEST_F(BubbleTeaRun, ACupSwapHoldsTheStripAndNextUntilTheOldCupHasGone) {
  Load();
  Seconds(0.6);
  Cup* old = drink()->CurrentCup();
  ItemUI* other = nullptr;
  for (auto& c : strip()->itemList)
    if (c->UnlockType() == EUnlockType::Unlocked && c->GetItemID() != strip()->GetFirstItemID())
      other = c.get();
  ASSERT_NE(other, nullptr);
  Press(other);
  EXPECT_TRUE(strip()->_mask->activeSelf());
  EXPECT_FALSE(screen()->_btnNextStep->interactable);
  Seconds(0.5);
  EXPECT_EQ(drink()->CurrentCup(), old);  // still sliding out
  Seconds(0.4);
  ASSERT_NE(drink()->CurrentCup(), old);
  EXPECT_FALSE(old->gameObject()->activeInHierarchy());  // back in its pool
  EXPECT_FALSE(strip()->_mask->activeSelf());
  EXPECT_TRUE(screen()->_btnNextStep->interactable);
  Next();
  EXPECT_EQ(controller()->CurrentStep(), 1);
}

// Mend: a beverage bought in the first beverage step is free in the second one.
TEST_F(BubbleTeaRun, ABeverageBoughtInTheFirstPourIsFreeInTheSecond) {
  Load();
  user()->UpdateMoney(1000);
  MoneyManager::Instance()->RefreshMoney();
  Seconds(0.6);
  Next();
  ASSERT_EQ(controller()->CurrentStep(), 1);
  ItemUI* coin = nullptr;
  for (auto& c : strip()->itemList)
    if (c->UnlockType() == EUnlockType::Coin) coin = c.get();
  ASSERT_NE(coin, nullptr);
  int id = coin->GetItemID(), price = coin->GetMoneyCost();
  Press(coin);
  EXPECT_EQ(user()->GetMoney(), 1000 - price);
  EXPECT_TRUE(record()->HasUnlockedItem(1, id));
  EXPECT_TRUE(record()->HasUnlockedItem(2, id));
  Press(strip()->itemList[0].get());  // the strip is closing: no second pour
  Seconds(5);
  Next();
  ASSERT_EQ(controller()->CurrentStep(), 2);
  EXPECT_EQ(CellWithId(id)->UnlockType(), EUnlockType::Unlocked);
  Press(CellWithId(id));
  EXPECT_EQ(user()->GetMoney(), 1000 - price);
}

TEST_F(BubbleTeaRun, ThreePearlPicksDropNineToTwelvePearlsAndCloseTheStrip) {
  Load();
  Seconds(0.6);
  Next();
  for (int pour = 0; pour < 2; ++pour) {
    PressFirst();
    Seconds(5);
    Next();
  }
  ASSERT_EQ(controller()->CurrentStep(), 3);
  EXPECT_FALSE(screen()->IsNextShown());
  PressFirst();
  EXPECT_TRUE(screen()->IsNextShown());
  PressFirst();
  PressFirst();
  size_t pearls = drink()->Bubbles().size();
  EXPECT_GE(pearls, 9u);
  EXPECT_LE(pearls, 12u);
  EXPECT_FALSE(strip()->AcceptsPicks());
  PressFirst();
  EXPECT_EQ(drink()->Bubbles().size(), pearls);
  EXPECT_EQ(controller()->CurrentStep(), 3);  // Next still moves on
  Seconds(1);
  Next();
  EXPECT_EQ(controller()->CurrentStep(), 4);
}

// The whole game played through the scene: tea poured in two colours, pearls floating, the shake
// counted, the parts in place, and the completion screen.
TEST_F(BubbleTeaRun, TheWholeGamePlaysToTheCompletionScreen) {
  Load();
  PlayToCompletion();
  EXPECT_TRUE(controller()->IsCompleted());
  EXPECT_TRUE(complete()->isShowing);
  EXPECT_FALSE(screen()->isShowing);
  BubbleTeaCup* d = drink();
  ASSERT_NE(d->CurrentCup(), nullptr);
  EXPECT_NE(d->CurrentLid(), nullptr);
  EXPECT_NE(d->CurrentTopping(), nullptr);
  EXPECT_NE(d->CurrentStraw(), nullptr);
  EXPECT_NE(d->CurrentLabel(), nullptr);
  EXPECT_GE(d->Bubbles().size(), 9u);
  EXPECT_GT(d->CurrentCup()->TeaLevel(), 2);
  EXPECT_EQ(d->gameObject()->scene(), &engine->keptAliveScene());
  EXPECT_TRUE(log.Contains("Gradient change completed"));
  EXPECT_TRUE(log.Contains("Game completed"));
  for (const char* fault : {"not wired", "Null in inspector", "Object reference", "no template"})
    EXPECT_FALSE(log.Contains(fault)) << fault;
  // Every choice was recorded, free ones included, one list per catalogue.
  for (int step : {0, 1, 3, 4, 5, 7, 8})
    EXPECT_FALSE(
        record()->DataSave().DataUnlockedList[static_cast<size_t>(step)].UnlockedItems.empty());
}

// A jelly order asking for topping N is not ticked by the bubble tea's topping N: the names an
// order matches are the jelly's own.
TEST_F(BubbleTeaRun, ABubbleTeaToppingDoesNotTickAJellyOrder) {
  Load();
  auto* order = ServiceLocator::Global()->Get<InGameMission>();
  auto jellyTopping = [&] {
    for (const InGameMission::FoodInfo& f : order->FoodInfos())
      if (f.Name == "Topping") return f.ID;
    return -1;
  };
  for (int i = 0; i < 50 && (jellyTopping() < 0 || jellyTopping() > 1); ++i) order->Setup();
  const int wanted = jellyTopping();
  ASSERT_TRUE(wanted == 0 || wanted == 1) << "an order for a free tea topping's id";
  PlayToCompletion(wanted);
  ASSERT_TRUE(controller()->IsCompleted());
  for (const InGameMission::FoodInfo& f : order->FoodInfos()) EXPECT_FALSE(f.IsDone) << f.Name;
}

// Which button shows when, by the saved tutorial flag (T) and the profile level (L).
TEST_F(BubbleTeaRun, CompletionButtonsTable) {
  struct Case {
    bool tutorial;
    int level;
    bool liveAtOnce, nextAtOnce, liveLater, nextLater;
    size_t attribution;
  };
  const Case cases[] = {
      {false, 1, false, false, true, false, 1},
      {true, 1, false, false, false, true, 0},
      {false, 2, true, false, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tutorial " << c.tutorial << " level " << c.level);
    Load();
    user()->SetCompletedTutorial(c.tutorial);
    ServiceLocator::Global()->Get<Profile::ProfileManager>()->User.Level = c.level;
    sdk::Sdks::attribution().Clear();
    controller()->CompleteGame();
    Seconds(0.1);
    EXPECT_EQ(Shown(complete()->_btnStartLive.get()), c.liveAtOnce);
    EXPECT_EQ(Shown(complete()->_btnNext.get()), c.nextAtOnce);
    Seconds(3.5);
    EXPECT_EQ(Shown(complete()->_btnStartLive.get()), c.liveLater);
    EXPECT_EQ(Shown(complete()->_btnNext.get()), c.nextLater);
    EXPECT_EQ(sdk::Sdks::attribution().CountEvent("af_tutorial_completion"), c.attribution);
  }
}

// One press hands the drink over and loads one scene: the burger game once the tutorial is done,
// the live show before.
TEST_F(BubbleTeaRun, TheButtonHandsTheDrinkOverAndLoadsTheNextSceneOnce) {
  for (bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial ? "tutorial done" : "first run");
    Load();
    user()->SetCompletedTutorial(tutorial);
    BubbleTeaCup* d = drink();
    controller()->CompleteGame();
    Seconds(4);
    Button* button = tutorial ? complete()->_btnNext.get() : complete()->_btnStartLive.get();
    button->onClick.Invoke();
    button->onClick.Invoke();
    EXPECT_TRUE(complete()->WasPressed());
    auto* session = ServiceLocator::Global()->Get<GameSession>();
    EXPECT_EQ(session->BubbleTeaCup.get(), static_cast<IBubbleTeaCup*>(d));
    EXPECT_EQ(d->transform()->parent(), session->transform());
    EXPECT_FALSE(d->gameObject()->activeSelf());
    EXPECT_EQ(d->gameObject()->layer(), 0);
    Seconds(1);
    const char* next = tutorial ? "BurgerGame" : "Livestream";
    EXPECT_EQ(Active(), next);
    EXPECT_FALSE(log.Contains("ignored"));  // no second load was asked for
    log.sink().Clear();
  }
}

// Bad input: catalogues that cannot play the steps leave the placeholder and its way home, with
// one line naming the file.
TEST_F(BubbleTeaRun, UnplayableCataloguesShowThePlaceholder) {
  LoadWith(nullptr);
  EXPECT_NE(engine->FindGameObject("HomeButton"), nullptr);
  EXPECT_EQ(engine->FindObjectOfType<BubbleTeaController>(), nullptr);
  EXPECT_TRUE(log.Contains("'bubble_tea.json' cannot be played"));
}

TEST_F(BubbleTeaRun, ContentFaultTable) {
  auto read = [](const char* json) {
    return ReadBubbleTeaAsset(json, "test", GameScenes::BuildBubbleTeaTemplate);
  };
  const std::string cup = R"({"Name":"Cup","DataList":[{"ID":0,"Template":{"Sprite":"s"}}]})";
  const std::string rest =
      R"({"Name":"Beverage","DataList":[{"ID":0}]},{"Name":"Beverage","DataList":[{"ID":0}]},)"
      R"({"Name":"Bubble","DataList":[{"ID":0,"Template":{"Sprite":"s"}}]},)"
      R"({"Name":"TeaTopping","DataList":[{"ID":0,"Template":{"Sprite":"s"}}]},)"
      R"({"Name":"Lid","DataList":[{"ID":0,"Template":{"Sprite":"s"}}]},{"Name":"Shake"},)"
      R"({"Name":"Straw","DataList":[{"ID":0,"Template":{"Sprite":"s"}}]},)";
  const std::string label = R"({"Name":"Label","DataList":[{"ID":0,"Template":{"Sprite":"s"}}]})";
  struct Case {
    std::string json;
    std::string fault;  // empty: playable
  };
  const Case cases[] = {
      {"{\"ItemAssets\":[" + cup + "," + rest + label + "]}", ""},
      {"{\"ItemAssets\":[" + cup + "," + rest.substr(0, rest.size() - 1) + "]}",
       "ItemAssets holds 8 catalogues for the 9 steps"},
      {"{\"ItemAssets\":[" + rest + cup + "," + label + "]}", "ItemAssets[0].Name is 'Beverage'"},
      {"{\"ItemAssets\":[{\"Name\":\"Cup\"}," + rest + label + "]}",
       "ItemAssets[0].DataList is empty"},
      {"{\"ItemAssets\":[{\"Name\":\"Cup\",\"DataList\":[{\"ID\":0}]}," + rest + label + "]}",
       "ItemAssets[0].DataList[0].Template is missing"},
  };
  for (const Case& c : cases) {
    auto asset = read(c.json.c_str());
    ASSERT_NE(asset, nullptr) << c.json;
    std::string fault = GameScenes::BubbleTeaContentFault(asset.get());
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    EXPECT_EQ(fault.empty(), c.fault.empty()) << fault;
  }
  ScopedLogCapture refused;
  EXPECT_EQ(
      read(R"({"ItemAssets":[{"Name":"Cup","DataList":[{"ID":0,"Template":{"Sprite":5}}]}]})"),
      nullptr);
  EXPECT_TRUE(refused.Contains("ItemAssets[0].DataList[0].Template.Sprite is not a sprite name"));
}

// A step with fewer than two free items keeps the data order and still plays: the cup put on
// for nothing is the free one.
TEST_F(BubbleTeaRun, AStepWithOneFreeItemStillPlays) {
  std::string tpl = R"("Template":{"Sprite":"bubbletea/cup_pink"})";
  std::string json = R"({"ItemAssets":[{"Name":"Cup","DataList":[)"
                     R"({"ID":4,"UnlockType":"Coin","MoneyCost":50,)" +
                     tpl +
                     "},"
                     R"({"ID":7,)" +
                     tpl + "}]}," +
                     R"({"Name":"Beverage","DataList":[{"ID":0}]},)"
                     R"({"Name":"Beverage","DataList":[{"ID":0}]},)"
                     R"({"Name":"Bubble","DataList":[{"ID":0,"Template":{"Sprite":"b"}}]},)"
                     R"({"Name":"TeaTopping","DataList":[{"ID":0,"Template":{"Sprite":"b"}}]},)"
                     R"({"Name":"Lid","DataList":[{"ID":0,"Template":{"Sprite":"b"}}]},)"
                     R"({"Name":"Shake"},)"
                     R"({"Name":"Straw","DataList":[{"ID":0,"Template":{"Sprite":"b"}}]},)"
                     R"({"Name":"Label","DataList":[{"ID":0,"Template":{"Sprite":"b"}}]}]})";
  LoadWith(ReadBubbleTeaAsset(json, "test", GameScenes::BuildBubbleTeaTemplate));
  Seconds(0.6);
  ASSERT_NE(controller(), nullptr);
  EXPECT_EQ(strip()->itemList[0]->GetItemID(), 4);  // data order
  EXPECT_EQ(drink()->CurrentCup()->gameObject()->name(), "Cup_7");
  EXPECT_EQ(controller()->LastItemID(), 7);
}

}  // namespace

// The finished drink wears its lid on the cup: the lid's lower part fits over the rim (so no
// gap shows between them, the cup's corners being round) and its top stands above it, along the
// whole lid in the tilted completion pose (measured in the cup's own frame).
TEST_F(BubbleTeaRun, TheLidSitsOnTheCupRim) {
  Load();
  PlayToCompletion();
  Seconds(3);  // the completion pose has settled
  BubbleTeaCup* d = drink();
  ASSERT_NE(d->CurrentLid(), nullptr);
  Cup* cup = d->CurrentCup();
  ASSERT_NE(cup, nullptr);
  auto spriteOf = [](Component* c) { return c->GetComponent<SpriteRenderer>()->sprite(); };
  const float rim = spriteOf(cup)->worldSize().y / 2;
  Transform* lid = d->CurrentLid()->transform();
  const Vector2 size = spriteOf(d->CurrentLid())->worldSize();
  for (float x : {-size.x / 2, 0.0f, size.x / 2}) {
    const float bottom =
        cup->transform()->InverseTransformPoint(lid->TransformPoint({x, -size.y / 2, 0})).y;
    const float top =
        cup->transform()->InverseTransformPoint(lid->TransformPoint({x, size.y / 2, 0})).y;
    EXPECT_LT(bottom, rim - 0.1f) << "the lid's lower edge at " << x << " hovers over the rim";
    EXPECT_GT(bottom, rim - 0.4f) << "the lid at " << x << " sinks into the cup";
    EXPECT_GT(top, rim) << x;
  }
}
