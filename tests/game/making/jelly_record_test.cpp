/*
 * Checks the jelly unlock record kept by the data manager: which items start unlocked, how unlocks
 * are saved and read back, and how a catalogue added later joins. It also reads the shipped
 * catalogue and mold pictures, and feeds broken catalogues to the reader. Stop and Start run the
 * engine again over the same folder and asset, like closing and reopening the game. A record
 * pointer taken before Stop must not be used after it, so tests call Record() again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/core/data/data_manager.h"
#include "game/core/service_locator.h"
#include "game/home/order/catalogue.h"
#include "game/making/jelly/jelly_config.h"
#include "tests/support/temp_dir.h"

namespace {

using Games::Common::BaseItemData;
using Games::Common::EUnlockType;
using Games::Common::ItemAsset;

// A data manager in preferences mode over a fresh folder, holding the jelly record of a
// two-catalogue asset (molds: free, coin, free; toppings: coin, free).
struct JellyRecordRun : ::testing::Test {
  TempDir dir{"jelly-record"};
  std::unique_ptr<eng::Engine> engine;
  std::shared_ptr<Jelly::JellyAsset> asset = std::make_shared<Jelly::JellyAsset>();
  eng::ScopedLogCapture log;

  static std::shared_ptr<ItemAsset> Catalogue(const char* name, EFoodSubDataType type,
                                              std::vector<EUnlockType> kinds) {
    auto c = std::make_shared<ItemAsset>();
    c->Name = name;
    c->Type = type;
    for (size_t i = 0; i < kinds.size(); ++i) {
      auto d = std::make_shared<BaseItemData>();
      // Ids are positions in the list, so the free molds of {free, coin, free} are 0 and 2.
      d->ID = static_cast<int>(i);
      d->UnlockType = kinds[i];
      c->DataList.push_back(d);
    }
    return c;
  }
  JellyRecordRun() {
    asset->Items = {Catalogue("Mold", EFoodSubDataType::JellyMold,
                              {EUnlockType::Unlocked, EUnlockType::Coin, EUnlockType::Unlocked}),
                    Catalogue("Topping", EFoodSubDataType::JellyTopping,
                              {EUnlockType::Coin, EUnlockType::Unlocked})};
    Start();
  }
  ~JellyRecordRun() override { Stop(); }
  void Start() {
    // Opens the same folder each time, so a second Start finds what the first run saved.
    eng::PlayerPrefs::Open(dir.path);
    ServiceLocator::ResetStatics();
    engine = std::make_unique<eng::Engine>();
    engine->app().persistentDataPath = dir.path.string();
    eng::GameObject* go = eng::GameObject::Create("DataManager");
    auto* record = go->AddComponent<Jelly::JellyData>();
    auto* dm = go->AddComponent<DataManager>();
    dm->SaveType = ESaveType::PlayerPrefs;
    dm->AssetsList.push_back(asset);
    dm->GameDatasList.emplace_back(record);
  }
  void Stop() {
    // The preferences close last, so they are still open for anything written while the engine
    // quits.
    engine->Quit();
    engine.reset();
    eng::PlayerPrefs::Close();
  }
  Jelly::JellyData* Record() { return DataManager::Instance()->GetData<Jelly::JellyData>(); }
  std::string Stored() {
    DataManager::Instance();
    // Reads the stored copy and not the live record, which lets a test tell saved from merely
    // changed. Nothing stored gives an empty string.
    auto text = DataManager::Instance()->LoadData<FoodUnlockSave>("Jelly.JellyData");
    return text ? eng::Json::Write(*text) : std::string();
  }
};

TEST_F(JellyRecordRun, NewRecordHoldsTheFreeItemsAndSavesInItsFormat) {
  Jelly::JellyData* record = Record();
  EXPECT_TRUE(record->HasUnlockedItem(0, 0));
  EXPECT_FALSE(record->HasUnlockedItem(0, 1));
  EXPECT_TRUE(record->HasUnlockedItem(1, 1));
  record->SaveData();
  // The whole text is compared, so renaming a field, reordering fields or renumbering the kinds
  // fails here. Type is written as a number: 1 for the mold, 3 for the topping.
  EXPECT_EQ(Stored(), R"({"Data":[{"Name":"Mold","Type":1,"UnlockedItems":[0,2]},)"
                      R"({"Name":"Topping","Type":3,"UnlockedItems":[1]}]})");
}

TEST_F(JellyRecordRun, UnlockSavesAtOnceOnlyWhenItAddsAnId) {
  Jelly::JellyData* record = Record();
  EXPECT_TRUE(record->UnlockItem(1, 0));
  // Looked at before Stop, so a save made on quitting cannot pass for the immediate one. The new
  // id 0 goes after the free id 1: ids stand in the order they were unlocked, not sorted.
  EXPECT_NE(Stored().find(R"("UnlockedItems":[1,0])"), std::string::npos) << "saved at once";
  EXPECT_FALSE(record->UnlockItem(1, 0));
  EXPECT_FALSE(record->UnlockItem(7, 0)) << "no such entry";
  Stop();
  Start();
  EXPECT_TRUE(Record()->HasUnlockedItem(1, 0)) << "read back";
}

TEST_F(JellyRecordRun, LookupsByNameAndKindAndRandomUnlockedIds) {
  Jelly::JellyData* record = Record();
  EXPECT_EQ(record->GetIndexDataByName("Topping"), 1);
  EXPECT_EQ(record->GetIndexDataByEnum(EFoodSubDataType::JellyMold), 0);
  EXPECT_EQ(record->GetIndexDataByName("Blink"), -1);
  // A kind without a catalogue gives -1, the same answer as an unknown name.
  EXPECT_EQ(record->GetRandomDataUnlocked(EFoodSubDataType::JellyBlink), -1);
  // Mold 1 is still locked and must not come up. Were it drawn as often as the others, twenty
  // draws would miss it with a chance of about 0.0003.
  for (int i = 0; i < 20; ++i) {
    int mold = record->GetRandomDataUnlocked("Mold");
    EXPECT_TRUE(mold == 0 || mold == 2) << mold;
    EXPECT_EQ(record->GetRandomDataUnlocked(EFoodSubDataType::JellyTopping), 1);
  }
}

// A catalogue appended after a save gets its entry and its free items; kept unlocks stay.
TEST_F(JellyRecordRun, CatalogueAddedLaterJoinsTheStoredRecord) {
  Record()->UnlockItem(0, 1);
  Stop();
  // Added while the engine is stopped, so the next Start meets a stored record of two entries and
  // an asset of three catalogues.
  asset->Items.push_back(Catalogue("Blink", EFoodSubDataType::JellyBlink, {EUnlockType::Unlocked}));
  Start();
  Jelly::JellyData* record = Record();
  ASSERT_EQ(record->Save().Data.size(), 3u);
  // The free molds 0 and 2 came first and the unlocked 1 was appended. Joining again neither
  // repeats the free ids nor loses the 1.
  EXPECT_EQ(record->Save().Data[0].UnlockedItems, (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(record->Save().Data[2].Name, "Blink");
  EXPECT_EQ(record->Save().Data[2].UnlockedItems, std::vector<int>{0});
}

TEST_F(JellyRecordRun, PictureLookupsLogAFailureAndGiveNothing) {
  Jelly::LiquidMoldAsset pictures;
  const eng::Sprite* a = eng::SpriteLibrary::Instance().Get("a");
  const eng::Sprite* b = eng::SpriteLibrary::Instance().Get("b");
  // Mold 4 in grape has the shape picture a and two step pictures, a and b; the highest step is
  // the number of step pictures, 2.
  pictures.Contents.push_back({4, {{Jelly::EntityColor::grape, a, {a, b}}}});
  EXPECT_EQ(pictures.GetMaxStep(4, Jelly::EntityColor::grape), 2);
  EXPECT_EQ(pictures.GetSpriteMoldShape(4, Jelly::EntityColor::grape), a);
  EXPECT_EQ(pictures.GetJellyDataSprites(4, Jelly::EntityColor::grape).back(), b);
  // A known mold without that colour gives 0 steps, while an unknown mold gives null and a log
  // line with its id.
  EXPECT_EQ(pictures.GetMaxStep(4, Jelly::EntityColor::lemon), 0);
  EXPECT_EQ(pictures.GetDataLiquid(9, Jelly::EntityColor::grape), nullptr);
  EXPECT_TRUE(log.Contains("LiquidMoldAsset: no mold 9"));
}

// The shipped catalogue: the step order the game relies on, templates for every pickable item.
TEST_F(JellyRecordRun, ShippedCatalogueHoldsTheStepsCataloguesWithTheirProps) {
  auto shipped = Jelly::JellyConfig::LoadFile();
  ASSERT_NE(shipped, nullptr);
  ASSERT_GE(shipped->Items.size(), 5u);
  EXPECT_EQ(shipped->Items[0]->Type, EFoodSubDataType::JellyMold) << "the mold step is first";
  EXPECT_EQ(shipped->Items[1]->Type, EFoodSubDataType::JellyLiquid) << "the liquid step second";
  for (const auto& c : shipped->Items)
    for (const auto& item : c->DataList) {
      // Only a blink item may do without a template, and only when it says so through HasTemplate.
      bool none = c->Type == EFoodSubDataType::JellyBlink && !item->HasTemplate;
      EXPECT_TRUE(none || item->Template) << c->Name << " " << item->ID;
    }
  auto pictures = Jelly::LiquidMoldAsset::LoadFile();
  ASSERT_NE(pictures, nullptr);
  for (const auto& mold : shipped->GetItemAssetByEnum(EFoodSubDataType::JellyMold)->DataList)
    for (const auto& liquid :
         shipped->GetItemAssetByEnum(EFoodSubDataType::JellyLiquid)->DataList) {
      // The two files meet here: the colour comes from the liquid's template, the mold id from the
      // catalogue, and the pictures need an entry for each pair. A missing pair would give 0 steps
      // instead of 3.
      auto* bottle = liquid->Template->GetComponent<Jelly::ILiquidColor>();
      ASSERT_NE(bottle, nullptr);
      EXPECT_EQ(pictures->GetMaxStep(mold->ID, bottle->GetColor()), 3) << mold->ID;
    }
  EXPECT_FALSE(log.Contains("could not be read"));
}

// A catalogue that does not say which step it serves is refused as a whole, naming the field; so
// is one the shared reader refuses.
TEST_F(JellyRecordRun, CatalogueWithoutAJellyKindIsRefusedNamingTheField) {
  // Three ways to fail on the same field: no Type, the kind of another game, and a number in place
  // of a name. Each has its own file name because the log is not cleared in between, so an earlier
  // line cannot satisfy a later check.
  EXPECT_EQ(Jelly::JellyConfig::LoadJson(R"({"Items":[{"Name":"Mold","DataList":[]}]})", "t.json"),
            nullptr);
  EXPECT_TRUE(log.Contains("configuration 't.json': Items[0].Type"));
  EXPECT_EQ(
      Jelly::JellyConfig::LoadJson(
          R"({"Items":[{"Name":"Cup","Type":"Dalgona_PrintShape","DataList":[]}]})", "u.json"),
      nullptr);
  EXPECT_TRUE(log.Contains("configuration 'u.json': Items[0].Type"));
  EXPECT_EQ(Jelly::JellyConfig::LoadJson(R"({"Items":[{"Name":"Mold","Type":7}]})", "v.json"),
            nullptr);
  EXPECT_TRUE(log.Contains("configuration 'v.json': Items[0].Type"));
}

}  // namespace
