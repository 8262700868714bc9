/*
 * Checks the decor configuration and the saved record of what the player owns and wears in each
 * category. Most tests build a DecorRun from the small kDecor text, and calling decor() makes the
 * manager load or create the record. Store plants an earlier record before the run opens the
 * preferences, and StoredJson reads what the run has written since. Categories and options are
 * identified by their position in the configuration, so several tests guard against anything that
 * would shift those positions.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/skeleton.h"
#include "engine/platform/encoding.h"
#include "engine/platform/files.h"
#include "engine/platform/random.h"
#include "game/core/character/motion_state_machine.h"
#include "game/core/decor/config_file.h"
#include "tests/game/core/decor_run.h"

using namespace eng;
using Decor::CategoryAsset;
using Decor::DecorAsset;
using Games::Common::EUnlockType;

namespace {

// Character: one free option, one bought. Pet: three free options and a bought one. Table: none
// free at all (the configuration breaks its promise).
constexpr const char* kDecor = R"({"CategoryAssets":[
  {"Name":"CharacterChanger","OnIcon":"tab_on","OptionDatas":[
    {"Icon":"c0","IconDefault":"avatar0","PrefabSkeleton":{"Skeleton":"character","Skin":"girl/default"}},
    {"Icon":"c1","UnlockType":"Coin","Price":300}]},
  {"Name":"PetChanger","OptionDatas":[{"SkinName":"pet_a"},{"SkinName":"pet_b"},{"SkinName":"pet_c"},
    {"UnlockType":"Coin","Price":50}]},
  {"Name":"TableChanger","OptionDatas":[{"UnlockType":"Ads","ImageSprite":"t0"},{"UnlockType":4}]}
]})";

// A stored record, written before the run that reads it.
void Store(const std::filesystem::path& dir, const std::string& json) {
  // DecorRun leaves SaveType at its default, under which records are Base64 text in the
  // preferences, so the planted record takes that form.
  PlayerPrefs::Open(dir);
  PlayerPrefs::SetString("Decor.DataDecor", Base64::Encode(json));
  PlayerPrefs::Save();
  PlayerPrefs::Close();
}

// Reads the preferences that the current run holds open, so it works only while a DecorRun is
// alive. Text that does not decode comes back as an empty string.
std::string StoredJson() {
  auto decoded = Base64::Decode(PlayerPrefs::GetString("Decor.DataDecor"));
  return decoded ? *decoded : std::string();
}

struct DecorDataTest : ::testing::Test {
  TempDir dir{"decor"};
  ScopedLogCapture log;
};

}  // namespace

TEST_F(DecorDataTest, ConfigurationReadsOptionsWithIdsByPosition) {
  DecorRun run(dir.path, kDecor);
  ASSERT_TRUE(run.asset);
  DecorAsset& a = *run.asset;
  ASSERT_EQ(a.GetCategoryAssetCount(), 3);
  CategoryAsset* pets = a.GetCategoryAssetByName("PetChanger");
  ASSERT_NE(pets, nullptr);
  EXPECT_EQ(a.GetCategoryAssetIndex(pets), 1);
  EXPECT_EQ(a.GetCategoryIndexByName("TableChanger"), 2);
  EXPECT_EQ(a.GetCategoryAssetByName("petchanger"), nullptr) << "names compare exactly";
  EXPECT_EQ(a.GetCategoryIndexByName("OutfitChanger"), -1);
  EXPECT_EQ(a.GetCategoryAssetByIndex(3), nullptr);
  // The lookups have two ways to report a miss: those returning a position give -1, those
  // returning an object give null.
  EXPECT_EQ(a.GetCategoryAssetIndex(nullptr), -1);

  ASSERT_EQ(pets->GetOptionDataCount(), 4);
  // The JSON holds no ids. Each option gets its place in the list as its ID, so reordering options
  // in a configuration would change what saved records refer to.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pets->GetOptionDataByIndex(i)->ID, i);
  EXPECT_EQ(pets->GetOptionDataByID(2)->SkinName, "pet_c");
  EXPECT_EQ(pets->GetOptionDataByID(4), nullptr);
  EXPECT_EQ(pets->GetOptionDataIndex(pets->GetOptionDataByID(3)), 3);
  EXPECT_EQ(pets->GetOptionDataByID(3)->UnlockType, EUnlockType::Coin);
  EXPECT_EQ(pets->GetOptionDataByID(3)->Price, 50);

  CategoryAsset* chars = a.GetCategoryAssetByIndex(0);
  EXPECT_EQ(chars->Name, "CharacterChanger");
  EXPECT_EQ(chars->OnIcon->name, "tab_on");
  EXPECT_EQ(chars->OffIcon, nullptr);
  const Decor::OptionData* girl = chars->GetOptionDataByID(0);
  EXPECT_EQ(girl->Icon->name, "c0");
  EXPECT_EQ(girl->IconDefault->name, "avatar0");
  ASSERT_TRUE(girl->PrefabSkeleton);
  // The skeleton is a template rather than an object in the scene, yet its components can be read
  // for the starting skin.
  EXPECT_TRUE(run.engine.IsTemplate(girl->PrefabSkeleton.get()));
  EXPECT_NE(girl->PrefabSkeleton->GetComponent<Character::MotionStateMachine>(), nullptr);
  EXPECT_EQ(girl->PrefabSkeleton->GetComponent<SkeletonAnimation>()->initialSkinName,
            "girl/default");
  EXPECT_FALSE(chars->GetOptionDataByID(1)->PrefabSkeleton);
  // The unlock type may be given by name or by number: this option has 4 in the JSON, which reads
  // as Level.
  EXPECT_EQ(a.GetCategoryAssetByIndex(2)->GetOptionDataByID(1)->UnlockType, EUnlockType::Level);
}

TEST_F(DecorDataTest, BrokenConfigurationIsRefusedWithOneError) {
  Engine engine;
  // From top to bottom: no JSON at all, the list missing, a category without a name, an unknown
  // unlock type, a price that is text, a negative price, and one just above the largest 32-bit
  // int, 2147483647.
  const char* broken[] = {
      "not json",
      R"({"Categories":[]})",
      R"({"CategoryAssets":[{"OptionDatas":[]}]})",
      R"({"CategoryAssets":[{"Name":"PetChanger","OptionDatas":[{"UnlockType":"Gift"}]}]})",
      R"({"CategoryAssets":[{"Name":"PetChanger","OptionDatas":[{"Price":"ten"}]}]})",
      R"({"CategoryAssets":[{"Name":"PetChanger","OptionDatas":[{"Price":-1}]}]})",
      R"({"CategoryAssets":[{"Name":"PetChanger","OptionDatas":[{"Price":2147483648}]}]})",
  };
  for (const char* text : broken) {
    // Cleared for each text, so that the count of one error belongs to this text alone.
    log.sink().Clear();
    EXPECT_EQ(DecorAsset::LoadJson(text, "bad.json"), nullptr) << text;
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 1) << text;
    EXPECT_TRUE(log.Contains("bad.json")) << text;
  }
}

TEST_F(DecorDataTest, ShippedConfigurationKeepsItsPromises) {
  Engine engine;
  auto asset = DecorAsset::LoadFile();
  ASSERT_TRUE(asset) << ConfigFile::Path(DecorAsset::kConfigFile);
  EXPECT_EQ(asset->GetCategoryAssetByIndex(0)->Name, "CharacterChanger");
  for (const char* name : {"AccessoryChanger", "BackgroundChanger", "CharacterChanger",
                           "DecorChanger", "OutfitChanger", "PetChanger", "TableChanger"})
    EXPECT_GE(asset->GetCategoryIndexByName(name), 0) << name;
  for (auto& c : asset->CategoryAssets) {
    bool free = false;
    // Stays true once a single option is free. Without one, a first run would have nothing in this
    // category to own.
    for (auto& o : c->OptionDatas) free |= o.UnlockType == EUnlockType::Unlocked;
    EXPECT_TRUE(free) << c->Name << " needs a free option";
    EXPECT_GE(c->GetOptionDataCount(), 2) << c->Name;
  }
  EXPECT_EQ(asset->GetCategoryAssetByName("PetChanger")->GetOptionDataCount(), 5);

  // Every character has a template and an avatar; every outfit is a skin of every character.
  const SkeletonData& skeleton = SkeletonLibrary::Instance().Get("character");
  const CategoryAsset* outfits = asset->GetCategoryAssetByName("OutfitChanger");
  for (auto& c : asset->GetCategoryAssetByIndex(0)->OptionDatas) {
    ASSERT_TRUE(c.PrefabSkeleton);
    EXPECT_NE(c.IconDefault, nullptr);
    std::string skin = c.PrefabSkeleton->GetComponent<SkeletonAnimation>()->initialSkinName;
    EXPECT_TRUE(skeleton.HasSkin(skin)) << skin;
    // The part before the slash names the character: "girl/default" gives "girl", and an outfit's
    // SkinName is then looked for under "girl/".
    std::string folder = skin.substr(0, skin.find('/'));
    for (auto& o : outfits->OptionDatas)
      EXPECT_TRUE(skeleton.HasSkin(folder + "/" + o.SkinName)) << folder << "/" << o.SkinName;
  }
}

TEST_F(DecorDataTest, FirstRunOwnsEveryFreeOptionAndWearsOneAtRandom) {
  std::set<int> petPicks;
  // One seed shows one pick. Thirty seeds, each with its own empty folder, show the spread while
  // keeping the test repeatable.
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    Random::SetSeed(seed);
    TempDir fresh{"decor-first"};
    DecorRun run(fresh.path, kDecor);
    // Cleared after the run is built but before decor() creates the record, so the line checked
    // below comes from that creation.
    log.sink().Clear();
    Decor::DataDecor* d = run.decor();
    const auto& list = d->DataSave().CategoryDataList;
    ASSERT_EQ(list.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list[static_cast<size_t>(i)].ID, i);
    EXPECT_EQ(list[0].UnlockedItems, (std::vector<int>{0}));
    EXPECT_EQ(d->GetSelectedItem(0), 0);
    EXPECT_EQ(list[1].UnlockedItems, (std::vector<int>{0, 1, 2}));
    EXPECT_LE(d->GetSelectedItem(1), 2);
    petPicks.insert(d->GetSelectedItem(1));
    EXPECT_TRUE(log.Contains("======================================================  i : 2"));
    EXPECT_FALSE(run.dm->HasData("Decor.DataDecor")) << "written with the next change only";
  }
  // All three free pets turn up over the seeds, and the bought one, ID 3, does not.
  EXPECT_EQ(petPicks, (std::set<int>{0, 1, 2}));
}

TEST_F(DecorDataTest, CategoryWithoutFreeOptionWearsTheFirstOne) {
  DecorRun run(dir.path, kDecor);
  Decor::DataDecor* d = run.decor();
  EXPECT_TRUE(d->DataSave().CategoryDataList[2].UnlockedItems.empty());
  // Option 0 is worn although the list of owned items is empty: something must be shown, but
  // wearing it does not grant it.
  EXPECT_EQ(d->GetSelectedItem(2), 0);
  EXPECT_TRUE(log.Contains("has no free option"));
}

TEST_F(DecorDataTest, UnlockOnlyWritesWhatIsNew) {
  {
    DecorRun run(dir.path, kDecor);
    Decor::DataDecor* d = run.decor();
    EXPECT_FALSE(d->UnlockItem(1, 2)) << "already owned";
    EXPECT_FALSE(run.dm->HasData("Decor.DataDecor")) << "nothing written";
    EXPECT_TRUE(d->UnlockItem(1, 3));
    EXPECT_TRUE(d->HasUnlockedItem(1, 3));
    // Kept to compare with the text after the second, refused unlock, which must leave the record
    // as it was.
    std::string afterUnlock = StoredJson();
    EXPECT_NE(afterUnlock.find("\"UnlockedItems\":[0,1,2,3]"), std::string::npos) << afterUnlock;
    EXPECT_FALSE(d->UnlockItem(1, 3));
    EXPECT_EQ(StoredJson(), afterUnlock);
    d->SetSelectedItem(0, 1);  // not owned: selection does not ask
    EXPECT_FALSE(d->HasUnlockedItem(0, 1));
    EXPECT_EQ(d->GetSelectedItem(0), 1);
    // A prefix check: category 0 now has item 1 selected while its owned list still holds just
    // item 0.
    EXPECT_EQ(
        StoredJson().rfind(
            R"({"CategoryDataList":[{"ID":0,"SelectedItemID":1,"UnlockedItems":[0]},{"ID":1,)", 0),
        0u)
        << StoredJson();
  }
  DecorRun again(dir.path, kDecor);
  Decor::DataDecor* d = again.decor();
  EXPECT_EQ(d->GetSelectedItem(0), 1);
  EXPECT_EQ(d->DataSave().CategoryDataList[1].UnlockedItems, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(DecorDataTest, OlderRecordGainsTheCategoriesAddedSince) {
  // Holds category 0 only, and without the free option 0, to show that a stored entry is not
  // topped up while categories 1 and 2 are added with their defaults.
  Store(dir.path, R"({"CategoryDataList":[{"ID":0,"SelectedItemID":1,"UnlockedItems":[1]}]})");
  DecorRun again(dir.path, kDecor);
  Decor::DataDecor* d = again.decor();
  const auto& list = d->DataSave().CategoryDataList;
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].UnlockedItems, (std::vector<int>{1})) << "the stored entry stays as stored";
  EXPECT_EQ(d->GetSelectedItem(0), 1);
  EXPECT_EQ(list[1].ID, 1);
  EXPECT_EQ(list[1].UnlockedItems, (std::vector<int>{0, 1, 2}));
}

TEST_F(DecorDataTest, UnknownCategoryChangesNothing) {
  DecorRun run(dir.path, kDecor);
  Decor::DataDecor* d = run.decor();
  EXPECT_EQ(d->GetSelectedItem(7), -1);
  EXPECT_EQ(d->GetSelectedItem(-1), -1);
  EXPECT_FALSE(d->UnlockItem(7, 0));
  EXPECT_FALSE(d->HasUnlockedItem(7, 0));
  d->SetSelectedItem(7, 0);
  // Neither the refused unlock nor the selection in category 7 may cause a write.
  EXPECT_FALSE(run.dm->HasData("Decor.DataDecor"));
}

TEST_F(DecorDataTest, UnreadableRecordStartsFresh) {
  // Valid JSON, but an array where the record should be an object.
  Store(dir.path, "[1,2]");
  DecorRun again(dir.path, kDecor);
  EXPECT_EQ(again.decor()->DataSave().CategoryDataList.size(), 3u);
  EXPECT_EQ(again.decor()->DataSave().CategoryDataList[1].UnlockedItems,
            (std::vector<int>{0, 1, 2}));
}

// A null category must not shift the categories after it down by one.
TEST_F(DecorDataTest, NullCategoryKeepsItsPlace) {
  const std::string stored =
      R"({"CategoryDataList":[{"ID":0,"SelectedItemID":1,"UnlockedItems":[0,1]},null,)"
      R"({"ID":2,"SelectedItemID":1,"UnlockedItems":[1]}]})";
  Store(dir.path, stored);
  DecorRun again(dir.path, kDecor);
  Decor::DataDecor* d = again.decor();
  const auto& list = d->DataSave().CategoryDataList;
  ASSERT_EQ(list.size(), 3u);
  // The empty entry does not receive the free options 0, 1 and 2 that a newly added category would
  // get.
  EXPECT_EQ(list[1].UnlockedItems, std::vector<int>{}) << "an empty entry in place";
  EXPECT_EQ(list[2].ID, 2);
  // The lookup goes by position: had the null been dropped, category 2 would sit at index 1 and
  // this selection would be lost.
  EXPECT_EQ(d->GetSelectedItem(2), 1);
  EXPECT_TRUE(d->HasUnlockedItem(2, 1));
  EXPECT_FALSE(d->HasUnlockedItem(1, 1));
  EXPECT_TRUE(
      log.Contains("save record Decor.DataDecor: null entries kept in place as empty "
                   "ones: CategoryDataList[1]"));
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 0)
      << "nothing was lost: the record is not set aside";
}
