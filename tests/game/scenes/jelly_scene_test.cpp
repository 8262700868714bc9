#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "game/core/loading/scene_loader.h"
#include "game/making/jelly/item_panel.h"
#include "game/making/jelly/jelly_config.h"
#include "game/making/jelly/screen_completed.h"
#include "game/making/jelly/screen_in_game.h"
#include "game/making/jelly/steps/blink_step.h"
#include "game/making/jelly/steps/only_fan_step.h"
#include "game/making/jelly/steps/remove_step.h"
#include "tests/game/scenes/show_run.h"

namespace fs = std::filesystem;

namespace {

using JellyScene = ShowRun;

Jelly::ScreenInGame* InGame() {
  return JellyController::Instance()->UiManager->GetScreen<Jelly::ScreenInGame>();
}
int Step() { return JellyController::Instance()->CurrentStep(); }
Jelly::Status Dot(int i) {
  return InGame()->Step()->_items[static_cast<size_t>(i)]->_currentStatus;
}

TEST_F(JellyScene, BuildsWiredAndStartsTheFirstStep) {
  Load("Jelly");
  Seconds(0.6);
  ASSERT_EQ(Active(), "Jelly");
  ExpectWired();
  EXPECT_FALSE(Session()->MainCharacter()->activeSelf()) << "the making game hides the character";
  EXPECT_TRUE(InGame()->isShowing);
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(Dot(0), Jelly::Status::Progress);
  EXPECT_EQ(Dot(1), Jelly::Status::Off);
  // The mold catalogue, in catalogue order, free heart first and the others locked.
  auto* strip = InGame()->ItemPanel();
  ASSERT_EQ(strip->itemList.size(), 4u);
  EXPECT_EQ(strip->itemList[0]->GetItemID(), 0);
  EXPECT_EQ(strip->itemList[0]->UnlockType(), Games::Common::EUnlockType::Unlocked);
  EXPECT_EQ(strip->itemList[1]->UnlockType(), Games::Common::EUnlockType::Coin);
  EXPECT_FALSE(Showing("NextButton")) << "Next waits for a pick";
}

// What ends each step: a pick and Next for the choices, the held gesture for the fan and the
// glitter, three counted taps for the remove step.
TEST_F(JellyScene, EachStepEndsOnItsOwnRule) {
  Load("Jelly");
  Seconds(0.6);
  JellyCup* cup = JellyController::Instance()->JellyCup();

  // Mold: picking twice keeps only the last mold on the cup.
  PickCell(0);
  Jelly::Mold* first = cup->Mold();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Showing("NextButton"));
  PickCell(0);
  EXPECT_NE(cup->Mold(), first);
  EXPECT_FALSE(first->gameObject()->activeInHierarchy())
      << "the replaced mold went back to its pool";
  Click("NextButton");
  EXPECT_EQ(Step(), 0) << "the strip hides first";
  Seconds(0.6);
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Dot(0), Jelly::Status::On);

  // Liquid: after Next the pour runs 0.5 + 3 + 3 s... then the fan.
  Seconds(0.6);
  PickCell(0);
  Click("NextButton");
  Seconds(3.3);
  EXPECT_EQ(Step(), 1);
  Seconds(0.4);
  EXPECT_EQ(Step(), 2);
  EXPECT_EQ(cup->JellyColor(), Jelly::EntityColor::straw_berry);

  // Fan: holding still fills the bar; two shorter holds add up to the 3 s.
  auto* fan = Find<Jelly::OnlyFanStep>();
  Seconds(1.1);  // the fly-in
  eng::Vector2 at = Screen(fan->_fan->transform()->position());
  Hold(at, 1.6);
  EXPECT_FALSE(fan->_isProgressCompleted);
  Hold(at, 1.6);
  EXPECT_TRUE(fan->_isProgressCompleted);
  Seconds(1.1);  // the flash in
  EXPECT_EQ(Step(), 3);

  // Remove: a tap beside the mold does not count; the third tap on it drops the jelly.
  auto* remove = Find<Jelly::RemoveStep>();
  Seconds(0.2);
  Tap({100, 300});
  EXPECT_EQ(remove->_currentClickCount, 0);
  eng::Vector2 mold = Screen(cup->Mold()->_scaler->position());
  Tap(mold);
  Tap(mold);
  EXPECT_EQ(remove->_currentClickCount, 2);
  EXPECT_FALSE(remove->_isLocked);
  Tap(mold);
  EXPECT_TRUE(remove->_isLocked);
  Tap(mold);
  EXPECT_EQ(remove->_currentClickCount, 3) << "further taps do nothing";
  Seconds(1.2);
  EXPECT_EQ(Step(), 4);
  ASSERT_NE(cup->Jelly(), nullptr);
  EXPECT_TRUE(cup->Plate()->gameObject()->activeSelf());

  // Topping.
  Seconds(0.6);
  PickCell(0);
  ASSERT_NE(cup->Topping(), nullptr);
  Click("NextButton");
  Seconds(0.6);
  EXPECT_EQ(Step(), 5);

  // Glitter: Next is offered at once; with a glitter it is shaken for 5 s.
  EXPECT_TRUE(Showing("NextButton"));
  EXPECT_TRUE(JellyController::IsTutorial());
  Seconds(0.6);
  PickCell(1);
  Click("NextButton");
  Seconds(1.1);
  Hold({540, 1000}, 5.2);
  Seconds(1.2);
  EXPECT_FALSE(JellyController::IsTutorial()) << "the first glitter ends the first-play hints";
  EXPECT_TRUE(
      JellyController::Instance()->UiManager->GetScreen<Jelly::ScreenCompleted>()->isShowing);
  EXPECT_EQ(User()->Tracking().Jelly, 1);
  for (const char* placement : {"nex_step", "completed_jelly"})
    EXPECT_NE(std::ranges::find(ads.placements, placement), ads.placements.end()) << placement;
}

// The fan's and the glitter's hints show their gesture, not a tap: the text, and a hand that
// presses and slides sideways while the hint shows. A press hides the hint.
void ExpectHoldAndDragHint(JellyScene& run, eng::GameObject* hint) {
  ASSERT_TRUE(hint->activeInHierarchy());
  std::vector<std::string> texts;
  for (eng::Text* t : hint->GetComponentsInChildren<eng::Text>()) texts.push_back(t->text);
  EXPECT_NE(std::ranges::find(texts, "Hold & drag"), texts.end());
  std::vector<eng::Image*> images = hint->GetComponentsInChildren<eng::Image>();
  ASSERT_EQ(images.size(), 1u) << "one hand";
  eng::Image* hand = images[0];
  ASSERT_NE(hand->sprite(), nullptr);
  EXPECT_NE(hand->sprite()->label, "tap");
  const float width = hand->GetComponent<eng::RectTransform>()->rect().width;
  float minX = 1e9f, maxX = -1e9f, minScale = 1e9f;
  for (int i = 0; i < 150; ++i) {
    run.Frames(1);
    minX = std::min(minX, hand->transform()->position().x);
    maxX = std::max(maxX, hand->transform()->position().x);
    minScale = std::min(minScale, hand->transform()->localScale().x);
  }
  EXPECT_GT(maxX - minX, width) << "the hand slides";
  EXPECT_LT(minScale, 0.9f) << "the hand presses";
}

TEST_F(JellyScene, HoldAndDragStepsHintTheirGesture) {
  Load("Jelly");
  Seconds(0.6);
  for (int i = 0; i < 2; ++i) {
    PickCell(0);
    Click("NextButton");
    Seconds(1.1);
  }
  Seconds(4.5);  // the pour, then the fan flies in
  ASSERT_EQ(Step(), 2);
  auto* fan = Find<Jelly::OnlyFanStep>();
  ExpectHoldAndDragHint(*this, fan->_tutorialGo.get());
  Hold(Screen({0, 2.5f, 0}), 3.2);
  EXPECT_FALSE(fan->_tutorialGo->activeSelf());
  Seconds(2.2);
  JellyCup* cup = JellyController::Instance()->JellyCup();
  eng::Vector2 mold = Screen(cup->Mold()->_scaler->position());
  for (int i = 0; i < 3; ++i) Tap(mold);
  Seconds(1.8);
  PickCell(0);
  Click("NextButton");
  Seconds(1.1);
  PickCell(1);
  Click("NextButton");
  Seconds(1.1);
  auto* blink = Find<Jelly::BlinkStep>();
  ExpectHoldAndDragHint(*this, blink->_tutorialGo.get());
  Down({540, 1000});
  EXPECT_FALSE(blink->_tutorialGo->activeSelf());
  Up({540, 1000});
}

TEST_F(JellyScene, NoGlitterEndsTheGameAtOnceAndKeepsTheFirstPlayHints) {
  PlayJelly(0, 0);
  EXPECT_TRUE(
      JellyController::Instance()->UiManager->GetScreen<Jelly::ScreenCompleted>()->isShowing);
  EXPECT_TRUE(JellyController::IsTutorial());
  EXPECT_EQ(JellyController::Instance()->JellyCup()->BlinkBottle(), nullptr);
}

// The choices are reported against the viewer's order: meeting it is what pays 300 later.
TEST_F(JellyScene, ChoicesAreReportedAgainstTheOrder) {
  Session()->FoodType = EFoodType::Jelly;
  Order()->Setup();
  ASSERT_TRUE(Order()->HasOrder());
  PlayJelly(0, 1);
  EXPECT_TRUE(Order()->IsCorrectMission()) << "the free items are what a new player's order asks";

  // The same kind of order answered with another topping (bought with coins): not met.
  Order()->Setup();
  User()->UpdateMoney(1000);
  PlayJelly(0, 1, 1);
  EXPECT_EQ(JellyController::Instance()->JellyCup()->Topping()->gameObject()->name(), "Topping1");
  EXPECT_FALSE(Order()->IsCorrectMission());
}

TEST_F(JellyScene, StartLiveHandsTheCupOverOnceAndLoadsTheShow) {
  PlayJelly();
  JellyCup* cup = JellyController::Instance()->JellyCup();
  Click("StartLiveButton");
  Click("StartLiveButton");
  EXPECT_EQ(Session()->Jelly.get(), cup);
  EXPECT_EQ(cup->transform()->parent(), Session()->transform());
  EXPECT_FALSE(cup->gameObject()->activeSelf());
  EXPECT_EQ(std::ranges::count(ads.placements, "start_live"), 2) << "each press passes the gate";
  EXPECT_EQ(Lines("already pending"), 0) << "the scene change is asked once";
  Seconds(0.5);
  EXPECT_EQ(Active(), "Livestream");
  ASSERT_TRUE(Session()->Jelly) << "the kept cup survives the scene change";
  EXPECT_EQ(cup->JellyHolder()->childCount(), 1);
}

// A broken catalogue is refused with one line naming the file and the field, and the scene
// offers its way home instead of a game.
TEST_F(JellyScene, BrokenCatalogueIsRefusedAndTheSceneShowsItsWayHome) {
  const char* broken = R"({"Items":[{"Name":"Mold","Type":"JellyMold","DataList":[
      {"ID":0,"Icon":"jelly/icon_mold_heart","Template":{"Cover":"x"}}]}]})";
  EXPECT_EQ(Jelly::JellyConfig::LoadJson(broken, "jelly_items.json"), nullptr);
  EXPECT_EQ(Lines("jelly_items.json"), 1);
  EXPECT_EQ(Lines("Items[0].DataList[0].Template"), 1);

  auto& assets = DataManager::Instance()->AssetsList;
  std::erase_if(assets, [](const auto& a) { return a && a->TypeName() == "Jelly.JellyAsset"; });
  Load("Jelly");
  Seconds(0.2);
  EXPECT_TRUE(Showing("NoGamePanel"));
  EXPECT_EQ(Lines("no jelly catalogue"), 1);
  Click("HomeButton");
  Seconds(0.5);
  EXPECT_EQ(Active(), "Home");
}

// A catalogue list with nothing to pick (no catalogue, or one emptied) is no game either.
TEST_F(JellyScene, EmptyCatalogueShowsTheWayHome) {
  for (auto& a : DataManager::Instance()->AssetsList)
    if (a && a->TypeName() == "Jelly.JellyAsset")
      static_cast<Jelly::JellyAsset*>(a.get())->Items.front()->DataList.clear();
  Load("Jelly");
  Seconds(0.2);
  EXPECT_TRUE(Showing("NoGamePanel"));
  EXPECT_EQ(Lines("a step has nothing to pick"), 1);
  Click("HomeButton");
  Seconds(0.5);
  EXPECT_EQ(Active(), "Home");
}

// A record that cannot be read is set aside beside the save and starts with the free items.
TEST_F(JellyScene, CorruptJellyRecordIsSetAsideAndStartsFromTheFreeItems) {
  Close();
  fs::create_directories(dir.path / "Save");
  eng::Files::WriteAtomic(dir.path / "Save" / "Jelly.JellyData", "\x01\x02 not a record");
  Open();
  auto* record = DataManager::Instance()->GetData<Jelly::JellyData>();
  ASSERT_NE(record, nullptr);
  EXPECT_GE(Lines("Jelly.JellyData could not be read"), 1);
  bool keptAside = false;
  for (const auto& e : fs::directory_iterator(dir.path / "Save"))
    keptAside |= e.path().filename().string().starts_with("Jelly.JellyData.corrupt");
  EXPECT_TRUE(keptAside);
  ASSERT_EQ(record->Save().Data.size(), 5u);
  EXPECT_EQ(record->Save().Data[0].UnlockedItems, std::vector<int>{0});
  EXPECT_EQ(record->Save().Data[4].UnlockedItems, (std::vector<int>{0, 1}));
}

// A coin unlock of the strip is recorded in the jelly record, under the running step's catalogue.
TEST_F(JellyScene, CoinUnlockIsRecordedInTheJellyRecord) {
  User()->UpdateMoney(1000);
  Load("Jelly");
  Seconds(0.6);
  PickCell(1);  // the star mold, 300 coins
  auto* record = DataManager::Instance()->GetData<Jelly::JellyData>();
  EXPECT_TRUE(record->HasUnlockedItem(0, 1));
  EXPECT_EQ(User()->GetMoney(), 700);
  EXPECT_EQ(JellyController::Instance()->JellyCup()->MoldId(), 1);
}

}  // namespace
