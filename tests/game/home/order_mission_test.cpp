/*
 * Checks the order a customer places in the mini game: how it is drawn from unlocked items, how
 * made items are marked off, and when it counts as complete or correct. Setup draws an order for
 * the session's food type, the check methods mark entries by id, name and type, and CheckMission
 * also raises the completed event. The last tests cover the unlock records the draw relies on,
 * including how a stored record is merged with the catalogues. Draws depend on the random seed, so
 * tests set it or loop over many seeds.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/game/home/order_run.h"

using namespace eng;

namespace {

struct OrderTest : ::testing::Test, OrderRun {
  ScopedLogCapture log;
  int completions = 0;
  // The event is static and outlives the test. Without the disconnect below, the handler would
  // later be called with a pointer to a destroyed fixture.
  Connection counter = InGameMission::OnCompleted.Connect([this] { ++completions; });
  ~OrderTest() override { counter.Disconnect(); }
};

TEST_F(OrderTest, JellyOrderIsDrawnFromUnlockedItemsWithMatchingPictures) {
  session->FoodType = EFoodType::Jelly;
  std::set<size_t> sizes;
  // Sixty seeds are enough to meet both order lengths and to give a locked item a fair chance of
  // turning up if the draw let it through.
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    Random::SetSeed(seed);
    mission->Setup();
    const auto& order = mission->FoodInfos();
    sizes.insert(order.size());
    ASSERT_GE(order.size(), 3u);
    // The first three names come in a fixed order; a glitter, when there is one, is added at the
    // end.
    std::vector<std::string> expected{"Mold", "Liquid", "Topping"};
    if (order.size() == 4) expected.push_back("Blink");
    ASSERT_EQ(Names(), expected);
    for (const auto& f : order) {
      EXPECT_EQ(f.Type, EFoodType::Jelly);
      EXPECT_FALSE(f.IsDone);
    }
    // Item 2 of moulds and liquids, item 1 of toppings and item 3 of glitters are locked.
    EXPECT_LT(order[0].ID, 2);
    EXPECT_LT(order[1].ID, 2);
    EXPECT_NE(order[2].ID, 1);
    // Mould and liquid share one picture, the shape in the liquid's colour, so it depends on both
    // ids and can be chosen only once both are drawn.
    const auto* shape = ShapePic(order[0].ID, kLiquidColors[order[1].ID]);
    EXPECT_EQ(order[0].Icon, shape);
    EXPECT_EQ(order[1].Icon, shape);
    EXPECT_EQ(order[2].Icon, Pic("3_icon_" + std::to_string(order[2].ID)));
    if (order.size() == 4) {
      EXPECT_TRUE(order[3].ID == 1 || order[3].ID == 2) << "glitter 0 ends the order";
      EXPECT_EQ(order[3].Icon, Pic("glitter_" + std::to_string(order[3].ID)));
    }
  }
  // Both lengths must have occurred, otherwise the checks on the fourth item might never have run.
  EXPECT_EQ(sizes, (std::set<size_t>{3, 4}));
}

TEST_F(OrderTest, PlainGlitterOrNoneFoodTypeStillGivesAThreeItemJellyOrder) {
  session->FoodType = EFoodType::None;
  // Glitter 0 stands for no glitter in an order, so with just that one unlocked a fourth entry can
  // never appear.
  JellyCategory(EFoodSubDataType::JellyBlink).UnlockedItems = {0};
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Random::SetSeed(seed);
    mission->Setup();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Mold", "Liquid", "Topping"}));
    // Looking up a name the order lacks gives null.
    EXPECT_EQ(mission->GetFoodInfoData("Blink"), nullptr);
  }
}

TEST_F(OrderTest, DalgonaOrderIsOneUnlockedPrintShapeWithItsCandyPicture) {
  session->FoodType = EFoodType::Dalgona;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Random::SetSeed(seed);
    mission->Setup();
    ASSERT_EQ(Names(), std::vector<std::string>{"Dalgona"});
    const auto& f = mission->FoodInfos()[0];
    EXPECT_EQ(f.Type, EFoodType::Dalgona);
    EXPECT_NE(f.ID, 0);  // locked
    EXPECT_EQ(f.Icon, Pic("candy_" + std::to_string(f.ID)));
  }
}

TEST_F(OrderTest, MissingShapePictureIsLoggedAndLeavesMoldAndLiquidWithoutPicture) {
  session->FoodType = EFoodType::Jelly;
  // The shape pictures are a source of their own: emptying them costs mould and liquid their
  // picture but not the topping.
  shapes->Contents.clear();
  mission->Setup();
  EXPECT_EQ(mission->FoodInfos()[0].Icon, nullptr);
  EXPECT_EQ(mission->FoodInfos()[1].Icon, nullptr);
  EXPECT_NE(mission->FoodInfos()[2].Icon, nullptr);
  EXPECT_TRUE(log.Contains("LiquidMoldAsset"));
}

TEST_F(OrderTest, JellyChecksMarkOnlyTheExactItemAndNeverComplete) {
  session->FoodType = EFoodType::Jelly;
  Random::SetSeed(4);
  mission->Setup();
  // A copy, so the drawn ids and names stay at hand while the checks change the mission's own
  // list.
  const auto order = mission->FoodInfos();
  const int mold = order[0].ID;
  // The four checks up to the next expectation each have one thing wrong: the id, the case of the
  // name, or the food type twice.
  mission->CheckJellyMission(mold + 1, "Mold");
  mission->CheckJellyMission(mold, "mold");    // names compare exactly
  mission->CheckDalgonaMission(mold, "Mold");  // wrong type
  mission->CheckMission(nullptr, mold, "Mold", EFoodType::Dalgona);
  EXPECT_FALSE(mission->FoodInfos()[0].IsDone);
  mission->CheckJellyMission(mold, "Mold");
  EXPECT_TRUE(mission->FoodInfos()[0].IsDone);
  for (const auto& f : order) mission->CheckJellyMission(f.ID, f.Name);
  EXPECT_TRUE(mission->IsCompleted());
  // All entries are marked, yet no event was raised: CheckJellyMission marks without reporting
  // completion, unlike CheckMission.
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(mission->IsCorrectMission());
}

TEST_F(OrderTest, CheckMissionRaisesCompletedOnceWhenTheLastItemIsMarked) {
  session->FoodType = EFoodType::Jelly;
  Random::SetSeed(9);
  mission->Setup();
  const auto order = mission->FoodInfos();
  // Stops one short of the end, so the order is one item away from complete.
  for (size_t i = 0; i + 1 < order.size(); ++i)
    mission->CheckMission(nullptr, order[i].ID, order[i].Name, EFoodType::Jelly);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(mission->IsCompleted());
  const auto& last = order.back();
  mission->CheckMission(nullptr, last.ID, last.Name, EFoodType::Jelly);
  EXPECT_EQ(completions, 1);
  // Marking an item that is already done raises nothing, or the completion would be handled twice.
  mission->CheckMission(nullptr, last.ID, last.Name, EFoodType::Jelly);
  mission->CheckCompleted();  // a direct check still reports a complete order
  mission->CheckMission(nullptr, order[0].ID, order[0].Name, EFoodType::Jelly);
  // One event from the last item and one from the direct check; the repeated CheckMission calls
  // around it add none.
  EXPECT_EQ(completions, 2);
  // A new order starts undone.
  mission->Setup();
  EXPECT_FALSE(mission->IsCompleted());
}

TEST_F(OrderTest, CorrectnessFollowsTheSessionFoodType) {
  session->FoodType = EFoodType::Jelly;
  Random::SetSeed(2);
  mission->Setup();
  // The loop runs over a copy, so it does not walk the list that the checks are changing.
  for (const auto& f : std::vector(mission->FoodInfos())) mission->CheckJellyMission(f.ID, f.Name);
  ASSERT_TRUE(mission->IsCompleted());
  EXPECT_TRUE(mission->IsCorrectMission());
  session->FoodType = EFoodType::Dalgona;
  // The jelly order is still complete, but correctness is judged by the session's current food
  // type, and there is no finished dalgona order.
  EXPECT_FALSE(mission->IsCorrectMission());
  EXPECT_TRUE(mission->IsCorrectJellyMission());
  EXPECT_FALSE(mission->IsCorrectDalgonaMission());

  // The new order replaces the jelly one, so correctness starts from nothing again.
  mission->Setup();  // dalgona order, undone
  EXPECT_FALSE(mission->IsCorrectMission());
  mission->CheckDalgonaMission(mission->FoodInfos()[0].ID, "Dalgona");
  EXPECT_TRUE(mission->IsCorrectMission());
}

TEST_F(OrderTest, BeforeAnyOrderChecksDoNothingAndNothingIsCorrect) {
  session->FoodType = EFoodType::Jelly;
  EXPECT_FALSE(mission->HasOrder());
  mission->CheckJellyMission(0, "Mold");
  mission->CheckMission(nullptr, 0, "Mold", EFoodType::Jelly);
  mission->CheckCompleted();
  EXPECT_TRUE(mission->FoodInfos().empty());
  // An empty order is not complete, although none of its items is undone.
  EXPECT_FALSE(mission->IsCompleted());
  EXPECT_FALSE(mission->IsCorrectMission());
  EXPECT_EQ(mission->GetFoodInfoData("Mold"), nullptr);
  EXPECT_EQ(completions, 0);
}

TEST_F(OrderTest, ServiceIsFoundOnTheGlobalLocator) {
  EXPECT_EQ(ServiceLocator::Global()->Get<InGameMission>(), mission);
}

// ---- the unlock records ----

TEST_F(OrderTest, NewRecordUnlocksTheFreeItemsOfEveryCatalogue) {
  auto& cats = jellyData()->Save().Data;
  // One entry per jelly catalogue, in the order mould, liquid, topping, glitter.
  ASSERT_EQ(cats.size(), 4u);
  EXPECT_EQ(cats[0].UnlockedItems, (std::vector<int>{0, 1}));
  EXPECT_EQ(cats[2].UnlockedItems, (std::vector<int>{0, 2}));
  EXPECT_EQ(cats[3].Type, EFoodSubDataType::JellyBlink);
}

TEST_F(OrderTest, RandomUnlockedIdFallsBackToMinusOneOrTheCategoryIndex) {
  // The jelly record has no category of this type, hence -1.
  EXPECT_EQ(jellyData()->GetRandomDataUnlocked(EFoodSubDataType::Dalgona_PrintShape), -1);
  JellyCategory(EFoodSubDataType::JellyTopping).UnlockedItems.clear();
  // The topping category exists but has nothing unlocked, so the answer is its position in the
  // record, 2, and not the id of an unlocked item.
  EXPECT_EQ(jellyData()->GetRandomDataUnlocked(EFoodSubDataType::JellyTopping), 2);
}

// Entries are matched to catalogues by name, then addressed by position; free items come back.
TEST_F(OrderTest, LoadingAStoredRecordAddsCataloguesItLacksAndTheFreeItems) {
  auto* data = jellyData();
  // The stored entry has a name that matches the first catalogue, an outdated type, and an item
  // that is not free.
  data->Save().Data = {{"1", EFoodSubDataType::None, {2}}};
  data->SaveData();
  // Memory is cleared between saving and loading, so what follows can come only from the stored
  // record and the catalogues.
  data->Save() = {};
  data->LoadData();
  const auto& cats = data->Save().Data;
  ASSERT_EQ(cats.size(), 4u);
  EXPECT_EQ(cats[0].Type, EFoodSubDataType::JellyMold);           // refreshed from the catalogue
  // Stored ids stay in front and the missing free ones are added behind them: 2, then 0 and 1.
  EXPECT_EQ(cats[0].UnlockedItems, (std::vector<int>{2, 0, 1}));  // the stored id is kept
  EXPECT_EQ(cats[1].Type, EFoodSubDataType::JellyLiquid);
  EXPECT_EQ(cats[1].UnlockedItems, (std::vector<int>{0, 1}));
}

TEST_F(OrderTest, CatalogueLookupsReturnTheFirstMatchOrNone) {
  EXPECT_EQ(jelly->GetItemAssetByEnum(EFoodSubDataType::JellyTopping), jelly->Items[2].get());
  EXPECT_EQ(jelly->GetItemAssetByEnum(EFoodSubDataType::Dalgona_PrintShape), nullptr);
  // Comparing addresses shows that the lookup returns the catalogue's own entry and not a copy.
  EXPECT_EQ(jelly->Items[0]->GetItemDataByID(1), jelly->Items[0]->DataList[1].get());
  EXPECT_EQ(jelly->Items[0]->GetItemDataByID(7), nullptr);
  EXPECT_EQ(printShapes->GetCandySprite(2), Pic("candy_2"));
  // An unknown id gives null and leaves a line in the log, checked below.
  EXPECT_EQ(printShapes->GetCandySprite(9), nullptr);
  EXPECT_TRUE(log.Contains("PrintShapeAsset"));
}

}  // namespace
