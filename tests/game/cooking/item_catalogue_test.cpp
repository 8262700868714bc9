/*
 * Feeds catalogue text to the reader and checks both outcomes: good text becomes catalogues and
 * items in file order, bad text gives no result and a single error line. The reader gets the text,
 * a file name for its messages, the key of the list and options whose buildTemplate callback turns
 * an item's Template entry into a GameObject or throws CatalogueFieldError. An Engine lives
 * through each test, and the first callback creates its template through Engine::Current(). The
 * last test starts from a file name instead of text.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/cooking/common/bubble_tea_asset.h"
#include "game/cooking/common/item_catalogue_file.h"

using namespace eng;
using namespace Games::Common;

namespace {

// Mixes the accepted spellings: UnlockType as a name or as a number, Color with three or four
// parts, and a catalogue without a DataList. The ids 3, 1, 2, 5 are out of order, so sorting them
// would be noticed.
constexpr const char* kGood = R"({"ItemAssets":[
  {"Name":"Cup","DataList":[
    {"ID":3,"Icon":"cup_icon","HasTemplate":true,"Template":{"Sprite":"cup"}},
    {"ID":1,"UnlockType":"Coin","MoneyCost":250},
    {"ID":2,"UnlockType":4,"LevelCost":3},
    {"ID":5,"UnlockType":"Day","DayCost":2}]},
  {"Name":"Beverage","Type":"None","DataList":[
    {"ID":0,"HasColor":true,"Color":[0.5,0.25,0,1]},
    {"ID":1,"UnlockType":"Ads","Color":[1,1,1]}]},
  {"Name":"Shake"}
]})";

TEST(ItemCatalogueTest, ReadsCataloguesInFileOrderWithTheirItemsAndTemplates) {
  Engine engine;
  int built = 0;
  CatalogueReadOptions options;
  options.buildTemplate = [&](const ItemAsset& catalogue, const BaseItemData& item,
                              const ordered_json& entry) {
    // Just one item has a Template, so the count must end at 1. The catalogue's name and the
    // item's id are already filled in when the callback runs.
    ++built;
    EXPECT_EQ(catalogue.Name, "Cup");
    EXPECT_EQ(item.ID, 3);
    return Engine::Current().CreateTemplate(entry.at("Sprite").get<std::string>());
  };
  auto list = ReadItemCatalogues(kGood, "test.json", "ItemAssets", options);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 3u);
  const ItemAsset& cup = *(*list)[0];
  EXPECT_EQ(cup.Name, "Cup");
  ASSERT_EQ(cup.DataList.size(), 4u);
  EXPECT_EQ(cup.DataList[0]->ID, 3);
  ASSERT_TRUE(cup.DataList[0]->Template);
  EXPECT_EQ(cup.DataList[0]->Template->name(), "cup");
  EXPECT_TRUE(cup.DataList[0]->HasTemplate);
  EXPECT_EQ(cup.DataList[1]->UnlockType, EUnlockType::Coin);
  EXPECT_EQ(cup.DataList[1]->MoneyCost, 250);
  // Written as the number 4 in the text.
  EXPECT_EQ(cup.DataList[2]->UnlockType, EUnlockType::Level);
  EXPECT_EQ(cup.DataList[2]->LevelCost, 3);
  EXPECT_EQ(cup.DataList[3]->DayCost, 2);
  EXPECT_EQ(built, 1);
  // Id 2 stands at position 2. An unknown id gives -1, and position 4, one past the four items,
  // gives null.
  EXPECT_EQ(cup.GetItemDataIndexByID(2), 2);
  EXPECT_EQ(cup.GetItemDataIndexByID(9), -1);
  EXPECT_EQ(cup.GetItemDataByIndex(4), nullptr);
  const ItemAsset& drinks = *(*list)[1];
  EXPECT_EQ(drinks.DataList[0]->Color, (Color{0.5f, 0.25f, 0, 1}));
  // Three numbers leave alpha at 1.
  EXPECT_EQ(drinks.DataList[1]->Color, (Color{1, 1, 1, 1}));
  // A catalogue without a DataList is read as empty, not refused.
  EXPECT_TRUE((*list)[2]->DataList.empty());

  BubbleTeaGame::BubbleTeaAsset asset;
  asset.ItemAssets = *list;
  // Position to catalogue and back again must give the same number; null and a position past the
  // end have their own answers.
  EXPECT_EQ(asset.GetIndex(asset.GetItemAsset(1)), 1);
  EXPECT_EQ(asset.GetItemAsset(3), nullptr);
  EXPECT_EQ(asset.GetIndex(nullptr), -1);
}

// Bad input: refused whole, with one error line that names the file and the field.
TEST(ItemCatalogueTest, BrokenCataloguesAreRefusedWithOneLineNamingTheField) {
  Engine engine;
  // `field` is the piece of text that the error line has to contain, not the whole line.
  struct Case {
    const char* text;
    const char* field;
  };
  // Paths count from 0 and blame the entry where the trouble shows: of two items with id 1 in the
  // second catalogue, the later one is named, as ItemAssets[1].DataList[1].ID.
  const Case cases[] = {
      {"{not json", "is not a JSON object"},
      {"[]", "is not a JSON object"},
      {R"({"Other":[]})", "ItemAssets is missing"},
      {R"({"ItemAssets":{}})", "ItemAssets is not a list"},
      {R"({"ItemAssets":[{"DataList":[]}]})", "ItemAssets[0].Name"},
      {R"({"ItemAssets":[{"Name":"Cup","DataList":[{"ID":"one"}]}]})",
       "ItemAssets[0].DataList[0].ID is not a whole number"},
      {R"({"ItemAssets":[{"Name":"Cup","DataList":[{}]}]})",
       "ItemAssets[0].DataList[0].ID is missing"},
      {R"({"ItemAssets":[{"Name":"A"},{"Name":"Cup","DataList":[{"ID":1},{"ID":1}]}]})",
       "ItemAssets[1].DataList[1].ID repeats id 1"},
      {R"({"ItemAssets":[{"Name":"Cup","DataList":[{"ID":1,"UnlockType":"Free"}]}]})",
       "ItemAssets[0].DataList[0].UnlockType 'Free' is not a known value"},
      {R"({"ItemAssets":[{"Name":"Cup","DataList":[{"ID":1,"MoneyCost":-5}]}]})",
       "ItemAssets[0].DataList[0].MoneyCost is out of range"},
      {R"({"ItemAssets":[{"Name":"Cup","DataList":[{"ID":1,"Color":"red"}]}]})",
       "ItemAssets[0].DataList[0].Color"},
      {R"({"ItemAssets":[{"Name":"Cup","DataList":[{"ID":1,"HasColor":1}]}]})",
       "ItemAssets[0].DataList[0].HasColor is not true or false"},
      {R"({"ItemAssets":[{"Name":"Cup","DataList":[{"ID":1,"Template":3}]}]})",
       "ItemAssets[0].DataList[0].Template is not an object"},
      {R"({"ItemAssets":[{"Name":"Cup","DataList":[{"ID":1,"Template":{"Size":"big"}}]}]})",
       "ItemAssets[0].DataList[0].Template.Size is not two numbers"},
  };
  CatalogueReadOptions options;
  options.buildTemplate = [](const ItemAsset&, const BaseItemData&,
                             const ordered_json& entry) -> GameObject* {
    // The callback knows only its own field. The reader puts the path in front, which makes
    // ItemAssets[0].DataList[0].Template.Size.
    if (entry.contains("Size")) throw CatalogueFieldError("Size", "is not two numbers");
    return nullptr;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Created anew for each case, so that the count of one error is not a running total.
    ScopedLogCapture log;
    EXPECT_FALSE(ReadItemCatalogues(c.text, "bad.json", "ItemAssets", options));
    // Asserted rather than expected, because the next line reads the first entry and would have
    // none to read from an empty log.
    ASSERT_EQ(log.sink().Count(LogLevel::Error), 1);
    std::string line = log.sink().entries()[0].text;
    EXPECT_NE(line.find("bad.json"), std::string::npos) << line;
    EXPECT_NE(line.find(c.field), std::string::npos) << line;
  }
}

TEST(ItemCatalogueTest, AMissingFileIsOneLineNamingIt) {
  Engine engine;
  ScopedLogCapture log;
  EXPECT_FALSE(LoadItemCatalogues("no_such_catalogue.json", "ItemAssets"));
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("no_such_catalogue.json"));
}

}  // namespace
