#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/files.h"
#include "engine/platform/json_record.h"
#include "engine/platform/prefs.h"
#include "game/core/decor/config_file.h"
#include "game/live/livestream/livestream_game_manager.h"
#include "game/making/dalgona/dalgona_config.h"
#include "game/making/dalgona/dalgona_frame.h"
#include "game/making/dalgona/steps/dalgona_steps.h"
#include "game/making/jelly/steps/only_fan_step.h"
#include "tests/game/scenes/show_run.h"

namespace fs = std::filesystem;

namespace {

struct DalgonaScene : ShowRun {
  DalgonaController* Controller() { return DalgonaController::Instance(); }
  Dalgona::ScreenInGame* InGame() {
    return Controller()->UiManager->GetScreen<Dalgona::ScreenInGame>();
  }
  int Step() { return Controller()->CurrentStep(); }
  Dalgona::Status Dot(int i) {
    return InGame()->Step()->_items[static_cast<size_t>(i)]->_currentStatus;
  }
  DalgonaCup* Cup() { return Controller()->DalgonaCup(); }
  Dalgona::DalgonaData* Record() {
    return DataManager::Instance()->GetData<Dalgona::DalgonaData>();
  }
  eng::Vector2 Stove() { return Screen(Find<Dalgona::StoveStep>()->transform()->position()); }

  void Start() {
    Load("Dalgona");
    Seconds(0.2);
  }
  // The sugar bottle, tipped and held over the pan until the pan is full.
  void PourSugar() {
    Seconds(1.1);  // the slide-in
    Hold(Screen(Find<Dalgona::LiquidStep>()->_bottle->position()), 6.5);
    Click("NextButton");
  }
  void Stir() {
    Seconds(1.1);  // the fly-in
    Hold(Screen(Find<Dalgona::StirStep>()->_spoon->position()), 5.2);
    Click("NextButton");
  }
  void PourCandy() {
    Seconds(2.1);  // the flash
    Hold({540, 700}, 5.2);
    Seconds(1.1);  // the pan slides away
    Click("NextButton");
    Seconds(1.1);  // the cup rises
  }
  eng::Vector2 PresserAt() { return Screen(Cup()->PresserHolder()->position()); }
  void Print(int cell, int taps = 15) {
    Seconds(0.6);
    PickCell(cell);
    Click("NextButton");
    Seconds(0.6);
    for (int i = 0; i < taps; ++i) {
      Tap(PresserAt());
      Frames(5);
    }
  }
  // From the scene's start to the completed screen.
  void PlayDalgona(int cell = 0) {
    Start();
    Tap(Stove());
    PourSugar();
    Stir();
    PourCandy();
    Print(cell);
    Seconds(1.7);  // the presser rises, the strip hides
  }
};

// Frame floor(t x (n - 1) / T) of n frames, never past the last.
TEST(DalgonaFrames, FrameIndexTable) {
  struct Case {
    float t, target;
    int n, frame;
  };
  for (const Case& c : {Case{0, 5, 6, 0}, Case{0.99f, 5, 6, 0}, Case{1, 5, 6, 1},
                        Case{2.5f, 5, 6, 2}, Case{4.99f, 5, 6, 4}, Case{5, 5, 6, 5},
                        Case{7, 5, 6, 5}, Case{3, 5, 1, 0}, Case{3, 5, 0, -1}})
    EXPECT_EQ(Dalgona::HoldStep::FrameIndex(c.t, c.target, c.n), c.frame)
        << "t " << c.t << " n " << c.n;
}

TEST_F(DalgonaScene, BuildsWiredWithThePrintShapesAtThePrintStep) {
  Start();
  ASSERT_EQ(Active(), "Dalgona");
  ExpectWired();
  EXPECT_FALSE(Session()->MainCharacter()->activeSelf());
  EXPECT_TRUE(InGame()->isShowing);
  EXPECT_EQ(InGame()->Music(), EMusic::bgm_dalgona);
  EXPECT_FLOAT_EQ(InGame()->MusicVolume(), 0.6f);
  EXPECT_EQ(Controller()->_stepList.size(), 5u);
  EXPECT_EQ(Controller()->Asset()->GetIndex(
                Controller()->Asset()->GetItemAssetByEnum(EFoodSubDataType::Dalgona_PrintShape)),
            Dalgona::DalgonaConfig::kPrintStep);
  // A fresh install holds one entry per catalogue with exactly its free items.
  ASSERT_EQ(Record()->Save().Data.size(), 5u);
  EXPECT_TRUE(Record()->Save().Data[0].UnlockedItems.empty());
  EXPECT_EQ(Record()->Save().Data[4].UnlockedItems, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(Controller()->Stove()->IsOn());
}

// The stove lights on a press on it while its hint shows, even after the first-play hints are
// over; the press moves on at once and leaves the stove's dot as it was.
TEST_F(DalgonaScene, StoveLightsOnAPressOnItOnly) {
  eng::PlayerPrefs::SetInt(Making::kIsTutorialKey, 1);
  Start();
  auto* step = Find<Dalgona::StoveStep>();
  EXPECT_TRUE(step->_tutorialGo->activeSelf()) << "the stove's hint shows at once, always";
  Tap({100, 300});
  EXPECT_EQ(Step(), 0) << "a press beside the stove does nothing";
  Tap({540, 1700});  // the table below the stove
  EXPECT_EQ(Step(), 0);
  Tap(Stove());
  EXPECT_EQ(Step(), 1);
  EXPECT_FALSE(step->_tutorialGo->activeSelf());
  EXPECT_EQ(Dot(0), Dalgona::Status::Off);
  StoveMachineController* stove = Controller()->Stove();
  EXPECT_TRUE(stove->IsOn());
  EXPECT_TRUE(stove->_goHeatHalf->activeSelf());
  EXPECT_FALSE(stove->_goHeatFull->activeSelf()) << "the full flame follows 0.5 s later";
  Seconds(0.6);
  EXPECT_TRUE(stove->_goHeatFull->activeSelf());
  Tap(Stove());
  EXPECT_EQ(Step(), 1) << "a second press does nothing";
  step->OnMouseDown();
  EXPECT_EQ(Step(), 1) << "nor a press while the hint is hidden";
}

// Sugar falls only once the bottle has tipped: a release during the turn gathers nothing; held
// still, the sugar pours as fast as moving.
TEST_F(DalgonaScene, SugarPoursOnlyOnceTheBottleHasTipped) {
  Start();
  Tap(Stove());
  Seconds(1.1);
  auto* sugar = Find<Dalgona::LiquidStep>();
  eng::Vector2 bottle = Screen(sugar->_bottle->position());
  Hold(bottle, 0.5);
  EXPECT_FALSE(sugar->_pouring);
  EXPECT_FLOAT_EQ(sugar->_currentDuration, 0) << "released before the bottle had tipped";
  Seconds(1.2);     // upright again
  Hold(bottle, 3);  // 1.1 s of turn, then sugar
  EXPECT_GT(sugar->_currentDuration, 1.5f);
  EXPECT_LT(sugar->_currentDuration, 2.1f);
  EXPECT_FALSE(sugar->_isProgressCompleted);
  // A press that begins on the interface (the money panel) neither moves the bottle nor pours.
  const float before = sugar->_currentDuration;
  Hold({900, 70}, 3);
  EXPECT_FLOAT_EQ(sugar->_currentDuration, before);
  Hold(bottle, 5);
  EXPECT_TRUE(sugar->_isProgressCompleted);
  EXPECT_EQ(sugar->_sugar->sprite(), sugar->_sugarSprite.back()) << "the pan is full";
  EXPECT_EQ(Dot(1), Dalgona::Status::On);
  EXPECT_TRUE(Showing("NextButton"));
  Click("NextButton");
  EXPECT_EQ(Step(), 2);
  EXPECT_EQ(Lines("OnNextButtonClickedHandler"), 1);
}

// The chopstick stays in its box; the first completed stir ends the first-play hints of both
// making games: afterwards the jelly game's hints wait 7 s.
TEST_F(DalgonaScene, StirStaysInItsBoxAndEndsTheFirstPlayHintsOfBothGames) {
  Start();
  Tap(Stove());
  PourSugar();
  Seconds(1.1);
  auto* stir = Find<Dalgona::StirStep>();
  EXPECT_TRUE(stir->_tutorialGo->activeSelf()) << "a first game shows the hint at once";
  eng::Vector2 at = Screen(stir->_spoon->position());
  const float y = stir->_stirController->transform()->position().y;
  Down(at);
  for (eng::Vector2 far : {eng::Vector2{0, 0}, eng::Vector2{1080, 1900}})
    for (int i = 0; i < 30; ++i) Move(far);
  eng::Vector3 p = stir->_spoon->position();
  EXPECT_LE(std::abs(p.x), Dalgona::StirStep::kHalfWidth + 1e-3f);
  EXPECT_LE(std::abs(p.y - y), Dalgona::StirStep::kHalfHeight + 1e-3f);
  EXPECT_TRUE(DalgonaController::IsTutorial());
  Seconds(5);
  Up(at);
  EXPECT_TRUE(stir->_isProgressCompleted);
  EXPECT_FALSE(DalgonaController::IsTutorial());
  EXPECT_EQ(eng::PlayerPrefs::GetInt("IsTutorial", 0), 1);

  Load("Jelly");
  Seconds(0.6);
  PickCell(0);
  Click("NextButton");
  Seconds(1.2);
  PickCell(0);
  Click("NextButton");
  Seconds(7.2);
  auto* fan = Find<Jelly::OnlyFanStep>();
  ASSERT_EQ(JellyController::Instance()->CurrentStep(), 2);
  Seconds(0.5);
  EXPECT_FALSE(fan->_tutorialGo->activeSelf()) << "the fan's hint waits";
  Seconds(7);
  EXPECT_TRUE(fan->_tutorialGo->activeSelf());
}

// A later pick replaces the presser (back to its pool) and starts the count again; taps beside
// the cutter count nothing; the 15th counted tap prints the shape.
TEST_F(DalgonaScene, PrintCountsTapsOnThePresserAndAPickReplacesIt) {
  Start();
  Tap(Stove());
  PourSugar();
  Stir();
  PourCandy();
  EXPECT_FLOAT_EQ(Cup()->transform()->localPosition().y, 1) << "the cup stands at y 1";
  auto* print = Find<Dalgona::PrintStep>();
  Seconds(0.6);
  PickCell(0);
  Dalgona::Presser* first = Cup()->Presser();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Id, 0);
  Tap(PresserAt());
  EXPECT_EQ(print->_currentClickCount, 0) << "taps wait for Next";
  PickCell(1);
  EXPECT_FALSE(first->gameObject()->activeInHierarchy()) << "the first presser is back in its pool";
  ASSERT_NE(Cup()->Presser(), first);
  EXPECT_EQ(Cup()->PresserId(), 1);
  Click("NextButton");
  Seconds(0.6);
  Tap({100, 300});
  EXPECT_EQ(print->_currentClickCount, 0) << "a tap beside the cutter counts nothing";
  Tap(PresserAt());
  Seconds(0.4);
  EXPECT_NEAR(Cup()->Presser()->transform()->localPosition().y, Dalgona::Presser::kLandY, 1e-3f)
      << "the first tap drops the cutter";
  for (int i = 1; i < 14; ++i) {
    Tap(PresserAt());
    Frames(3);
  }
  EXPECT_EQ(print->_currentClickCount, 14);
  EXPECT_FALSE(print->_isLocked);
  Tap(PresserAt());
  EXPECT_TRUE(print->_isLocked);
  EXPECT_EQ(Dot(4), Dalgona::Status::On);
  EXPECT_EQ(print->_srCake->sprite(), print->_presserAsset->GetCandySprite(1));
  Tap(PresserAt());
  EXPECT_EQ(print->_currentClickCount, 15) << "taps after the print do nothing";
  Seconds(1.7);
  EXPECT_TRUE(Controller()->UiManager->GetScreen<Dalgona::ScreenCompleted>()->isShowing);
  EXPECT_EQ(User()->Tracking().Jelly, 1) << "a dalgona raises the jelly play counter";
  for (const char* placement : {"nex_step", "completed_jelly"})
    EXPECT_NE(std::ranges::find(ads.placements, placement), ads.placements.end()) << placement;
}

// The printed shape is checked against the viewer's order: its shape meets it, another not.
TEST_F(DalgonaScene, PrintedShapeIsCheckedAgainstTheOrder) {
  Session()->FoodType = EFoodType::Dalgona;
  Order()->Setup();
  ASSERT_TRUE(Order()->HasOrder());
  const int ordered = Order()->FoodInfos().front().ID;
  PlayDalgona(ordered);
  EXPECT_TRUE(Order()->IsCorrectMission());
  Order()->Setup();
  PlayDalgona((Order()->FoodInfos().front().ID + 1) % 3);
  EXPECT_FALSE(Order()->IsCorrectMission());
}

// A shape bought for coins at the print step is listed in entry 4 and shows unlocked in a
// later run.
TEST_F(DalgonaScene, BoughtShapeIsRecordedAtThePrintStepAndKept) {
  User()->UpdateMoney(1000);
  Start();
  Tap(Stove());
  PourSugar();
  Stir();
  PourCandy();
  Seconds(0.6);
  PickCell(3);  // the umbrella, 100 coins
  EXPECT_EQ(User()->GetMoney(), 900);
  EXPECT_TRUE(Record()->HasUnlockedItem(4, 3));
  EXPECT_EQ(Cup()->PresserId(), 3);
  Close();
  Open();
  EXPECT_EQ(Record()->Save().Data[4].UnlockedItems, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(Record()->Save().Data[0].UnlockedItems.empty());
}

// The finished candy goes to the session and the live show serves a copy, eaten in its three
// bites.
TEST_F(DalgonaScene, StartLiveHandsTheCandyToTheShow) {
  Session()->FoodType = EFoodType::Dalgona;
  PlayDalgona(2);
  DalgonaCup* cup = Cup();
  Click("StartLiveButton");
  EXPECT_EQ(Session()->Dalgona.get(), cup);
  EXPECT_FALSE(cup->gameObject()->activeSelf());
  Seconds(0.5);
  ASSERT_EQ(Active(), "Livestream");
  Seconds(0.5);
  auto* show = Find<Livestream::LivestreamGameManager>();
  ASSERT_TRUE(show->_dalgonaCups);
  ASSERT_EQ(show->_dalgonaCups->size(), 1u);
  DalgonaCup* copy = show->_dalgonaCups->front().get();
  EXPECT_EQ(copy->MaxEatStep(), 3);
  EXPECT_FLOAT_EQ(copy->transform()->localScale().x, DalgonaCup::kEatingScale);
  EXPECT_EQ(copy->Candy()->DalgonaSr()->sprite(),
            eng::SpriteLibrary::Instance().Get("dalgona/candy_star"));
  EXPECT_FALSE(show->IsCompletedEating());
}

TEST(DalgonaAssets, MissingShapeFallsBackToTheFirstAndCandyOfAnUnknownShapeIsOneBite) {
  eng::ScopedLogCapture log;
  Dalgona::PrintShapeAsset shapes;
  shapes.ShapeDataList = {{5, nullptr, nullptr}, {7, nullptr, nullptr}};
  EXPECT_EQ(shapes.ShapeOrFirst(7)->ID, 7);
  EXPECT_EQ(shapes.ShapeOrFirst(9)->ID, 5);
  EXPECT_EQ(shapes.GetPresserSprite(9), nullptr);
  bool named = false;
  for (const auto& e : log.sink().entries()) named |= e.text.find("shape 9") != std::string::npos;
  EXPECT_TRUE(named) << "the missing id is named";
  EXPECT_EQ(Dalgona::PrintShapeAsset{}.ShapeOrFirst(1), nullptr);

  auto candy = Dalgona::CandyAsset::FromJsonText(
      R"({"CandyList":[{"Id":2,"Sprites":["dalgona/candy_star","dalgona/candy_star_1"]}]})");
  ASSERT_NE(candy, nullptr);
  EXPECT_EQ(candy->GetMaxStep(2), 2);
  EXPECT_EQ(candy->GetMaxStep(4), 1);
  EXPECT_EQ(candy->GetEatPhaseSprites(4), nullptr);
  EXPECT_EQ(Dalgona::CandyAsset::FromJsonText(R"({"CandyList":[{"Id":2,"Sprites":[]}]})",
                                              "dalgona_items.json"),
            nullptr);
}

// A catalogue whose print shapes do not stand at the print step is refused with a line naming
// the file and the field; the scene shows its way home.
TEST_F(DalgonaScene, MisplacedPrintShapesAreRefusedAndTheSceneShowsItsWayHome) {
  auto& assets = DataManager::Instance()->AssetsList;
  auto misplaced = DalgonaAsset::FromJsonText(
      R"({"Items":[{"Name":"PrintShape","Type":"Dalgona_PrintShape","DataList":[
          {"ID":0,"Icon":"dalgona/print_circle"}],"ShapeDataList":[]}]})");
  ASSERT_NE(misplaced, nullptr);
  std::erase_if(assets, [](const auto& a) { return a && a->TypeName() == "DalgonaAsset"; });
  assets.push_back(misplaced);
  Start();
  EXPECT_TRUE(Showing("NoGamePanel"));
  EXPECT_EQ(Lines("'dalgona_items.json': Items[4].Type"), 1);
  Click("HomeButton");
  Seconds(0.5);
  EXPECT_EQ(Active(), "Home");
}

// Each bad presser or shape entry of the shipped catalogue is left out with one line naming the
// file and the field; the rest of the catalogue is read and no id outside its range is kept.
TEST(DalgonaAssets, BadPresserAndShapeEntriesAreLeftOutWithALineEach) {
  eng::Engine engine;
  const std::string shipped = *eng::Files::ReadAll(ConfigFile::Path(DalgonaAsset::kConfigFile));
  struct Case {
    const char* list;  // of Items[4], the print shapes
    size_t entry;
    const char* field;
    eng::ordered_json value;
    const char* line;
  };
  const Case cases[] = {
      {"DataList", 1, "ID", -1, "Items[4].DataList[1].ID: -1 is not a whole number from 0"},
      {"DataList", 1, "ID", 2147483648LL, "Items[4].DataList[1].ID: 2147483648 is not"},
      {"DataList", 1, "ID", 4294967296LL, "Items[4].DataList[1].ID: 4294967296 is not"},
      {"DataList", 1, "ID", "1", "Items[4].DataList[1].ID is not a whole number"},
      {"DataList", 1, "ID", 1.5, "Items[4].DataList[1].ID is not a whole number"},
      {"DataList", 1, "ID", 0, "Items[4].DataList[1].ID 0 is already used"},
      {"DataList", 3, "MoneyCost", -100, "Items[4].DataList[3].MoneyCost: -100 is not"},
      {"DataList", 3, "MoneyCost", 2147483648LL, "Items[4].DataList[3].MoneyCost: 2147483648"},
      {"ShapeDataList", 2, "ID", 2147483648LL, "Items[4].ShapeDataList[2].ID: 2147483648 is"},
      {"ShapeDataList", 2, "ID", 1, "Items[4].ShapeDataList[2].ID 1 is already used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    eng::ordered_json root = eng::ordered_json::parse(shipped);
    eng::ordered_json& list = root["Items"][4][c.list];
    const size_t before = list.size();
    list[c.entry][c.field] = c.value;
    eng::ScopedLogCapture log;
    auto asset = DalgonaAsset::FromJsonText(root.dump());
    ASSERT_NE(asset, nullptr);
    auto* shapes = dynamic_cast<Dalgona::PrintShapeAsset*>(
        asset->GetItemAssetByEnum(EFoodSubDataType::Dalgona_PrintShape));
    ASSERT_NE(shapes, nullptr);
    const size_t after = std::string_view(c.list) == "DataList" ? shapes->DataList.size()
                                                                : shapes->ShapeDataList.size();
    EXPECT_EQ(after, before - 1);
    int lines = 0;
    for (const auto& e : log.sink().entries())
      lines += e.text.find("'dalgona_items.json'") != std::string::npos &&
               e.text.find(c.line) != std::string::npos;
    EXPECT_EQ(lines, 1);
    for (const auto& item : shapes->DataList) EXPECT_TRUE(item->ID >= 0 && item->ID <= 3);
    for (const auto& shape : shapes->ShapeDataList) EXPECT_TRUE(shape.ID >= 0 && shape.ID <= 3);
  }
}

TEST_F(DalgonaScene, PrintShapesWithEveryPresserRefusedShowTheWayHome) {
  auto& assets = DataManager::Instance()->AssetsList;
  eng::ordered_json root =
      eng::ordered_json::parse(*eng::Files::ReadAll(ConfigFile::Path(DalgonaAsset::kConfigFile)));
  for (auto& presser : root["Items"][4]["DataList"]) presser["ID"] = -1;
  auto refused = DalgonaAsset::FromJsonText(root.dump());
  ASSERT_NE(refused, nullptr);
  std::erase_if(assets, [](const auto& a) { return a && a->TypeName() == "DalgonaAsset"; });
  assets.push_back(refused);
  Start();
  EXPECT_TRUE(Showing("NoGamePanel"));
  EXPECT_EQ(Lines("'dalgona_items.json': Items[4].DataList has nothing to pick"), 1);
  Click("HomeButton");
  Seconds(0.5);
  EXPECT_EQ(Active(), "Home");
}

TEST_F(DalgonaScene, CorruptDalgonaRecordIsSetAsideAndStartsFromTheFreeItems) {
  Close();
  fs::create_directories(dir.path / "Save");
  eng::Files::WriteAtomic(dir.path / "Save" / "Dalgona.DalgonaData", "\x01\x02 not a record");
  Open();
  ASSERT_NE(Record(), nullptr);
  EXPECT_GE(Lines("Dalgona.DalgonaData could not be read"), 1);
  bool keptAside = false;
  for (const auto& e : fs::directory_iterator(dir.path / "Save"))
    keptAside |= e.path().filename().string().starts_with("Dalgona.DalgonaData.corrupt");
  EXPECT_TRUE(keptAside);
  ASSERT_EQ(Record()->Save().Data.size(), 5u);
  EXPECT_EQ(Record()->Save().Data[4].UnlockedItems, (std::vector<int>{0, 1, 2}));
}

}  // namespace
