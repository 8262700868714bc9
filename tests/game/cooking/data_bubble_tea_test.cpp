/*
 * Checks how the bubble tea unlock record is created, extended, refused and saved, by comparing
 * the lists in memory with the file on disk. A RecordRun registers the catalogues and the record,
 * and Load() then fetches the record through the DataManager. Anything the record should find on
 * disk, such as an older or a damaged save, has to be written before that first Load(). Lists()
 * reads the record in memory and Stored() reads the file again, so a test can tell a change that
 * is only held from one that was written.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/game/cooking/cooking_run.h"

#include "engine/platform/files.h"
#include "game/cooking/bubbletea/bubble_tea_catalogues.h"
#include "game/cooking/bubbletea/data_bubble_tea.h"

using namespace BubbleTeaGame;
namespace fs = std::filesystem;

namespace {

// Cup: 0 free, 1 coin, 2 free. Beverage: 0 free, 1 ads. Shake: nothing. Label: 5 free.
constexpr const char* kCatalogues = R"({"ItemAssets":[
  {"Name":"Cup","DataList":[{"ID":0},{"ID":1,"UnlockType":"Coin","MoneyCost":100},{"ID":2}]},
  {"Name":"Beverage","DataList":[{"ID":0},{"ID":1,"UnlockType":"Ads"}]},
  {"Name":"Shake"},
  {"Name":"Label","DataList":[{"ID":5}]}
]})";

struct RecordRun {
  CookingRun run;
  DataBubbleTea* record = nullptr;
  fs::path file;
  // Null adds no catalogue asset, which gives the tests a record that cannot know any items.
  explicit RecordRun(const char* catalogues) {
    if (catalogues) run.dm->AssetsList.push_back(ReadBubbleTeaAsset(catalogues, "test", {}));
    record = run.AddRecord<DataBubbleTea>();
    // The file carries the record's full name without an extension, the same string that GetName()
    // returns and that SaveData() is given below.
    file = run.tmp.path / "Save" / "BubbleTeaGame.DataBubbleTea";
  }
  DataBubbleTea* Load() { return DataManager::Instance()->GetData<DataBubbleTea>(); }
};

// The unlock lists as the record's file holds them (none when unreadable).
std::vector<std::vector<int>> Stored(DataManager* dm) {
  std::vector<std::vector<int>> out;
  if (auto body = dm->LoadData<DataSaveBubbleTea>("BubbleTeaGame.DataBubbleTea"))
    for (const DataUnlocked& e : body->DataUnlockedList) out.push_back(e.UnlockedItems);
  return out;
}

// The outer position is the catalogue index: {{0, 2}, {0}, {}, {5}} reads as Cup 0 and 2, Beverage
// 0, Shake nothing, Label 5.
std::vector<std::vector<int>> Lists(DataBubbleTea* r) {
  std::vector<std::vector<int>> out;
  for (auto& e : r->DataSave().DataUnlockedList) out.push_back(e.UnlockedItems);
  return out;
}

TEST(DataBubbleTeaTest, AFreshRecordUnlocksTheFreeItemsAndIsWrittenByTheFirstUnlock) {
  RecordRun r(kCatalogues);
  DataBubbleTea* record = r.Load();
  EXPECT_EQ(record->GetName(), "BubbleTeaGame.DataBubbleTea");
  EXPECT_EQ(Lists(record), (std::vector<std::vector<int>>{{0, 2}, {0}, {}, {5}}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(record->DataSave().DataUnlockedList[i].ID, i);
  // Granting the free items is no reason to save; the file appears with the first unlock that
  // changes a list.
  EXPECT_FALSE(fs::exists(r.file));
  EXPECT_TRUE(record->UnlockItem(0, 1));
  EXPECT_TRUE(fs::exists(r.file));
  EXPECT_TRUE(record->HasUnlockedItem(0, 1));
  EXPECT_FALSE(record->HasUnlockedItem(1, 1));
  // A free item chosen again neither repeats nor saves again.
  fs::remove(r.file);
  // With the file removed, a save would show by creating it again.
  EXPECT_FALSE(record->UnlockItem(0, 2));
  EXPECT_FALSE(fs::exists(r.file));
  // A new id goes to the end of its list, so the bought 1 stands after the free 2.
  EXPECT_EQ(record->DataSave().DataUnlockedList[0].UnlockedItems, (std::vector<int>{0, 2, 1}));
}

TEST(DataBubbleTeaTest, AnUnknownCatalogueIndexIsRefusedWithoutACrash) {
  RecordRun r(kCatalogues);
  eng::ScopedLogCapture log;
  DataBubbleTea* record = r.Load();
  // Four catalogues give the indexes 0 to 3, so 4 is the first one past the end.
  EXPECT_FALSE(record->UnlockItem(4, 1));
  EXPECT_FALSE(record->UnlockItem(-1, 1));
  EXPECT_FALSE(record->HasUnlockedItem(99, 0));
  EXPECT_TRUE(log.Contains("no catalogue 4"));
}

// The stored format keeps its shape; the extension is in memory until the next save.
TEST(DataBubbleTeaTest, ARecordSavedBeforeTheCataloguesGrewGetsTheNewFreeItems) {
  RecordRun r(kCatalogues);
  DataManager* dm = r.run.dm;
  DataSaveBubbleTea old;
  // Two lists for four catalogues, and the Cup list lacks item 2, which is free in kCatalogues.
  old.DataUnlockedList = {{0, {0, 1}}, {1, {0}}};
  eng::Files::CreateDirectories(r.run.tmp.path / "Save");
  dm->SaveData("BubbleTeaGame.DataBubbleTea", old);
  DataBubbleTea* record = r.Load();
  // Only whole missing lists are filled in: Cup stays {0, 1} without the free 2, while Shake and
  // Label get new entries.
  EXPECT_EQ(Lists(record), (std::vector<std::vector<int>>{{0, 1}, {0}, {}, {5}}));
  EXPECT_EQ(record->DataSave().DataUnlockedList[3].ID, 3);
  record->UnlockItem(3, 5);  // already free: nothing written
  EXPECT_EQ(Stored(dm), (std::vector<std::vector<int>>{{0, 1}, {0}}));
  record->UnlockItem(1, 1);
  // A real unlock writes the whole record, so the two added lists reach the file together with
  // Beverage 1.
  EXPECT_EQ(Stored(dm), (std::vector<std::vector<int>>{{0, 1}, {0, 1}, {}, {5}}));
}

// Without its catalogues (a broken file) the record is left as stored, even by the quit save.
TEST(DataBubbleTeaTest, WithoutCataloguesNothingStoredIsRewritten) {
  RecordRun r(nullptr);
  DataSaveBubbleTea old;
  old.DataUnlockedList = {{0, {0, 3}}};
  eng::Files::CreateDirectories(r.run.tmp.path / "Save");
  r.run.dm->SaveData("BubbleTeaGame.DataBubbleTea", old);
  // Comparing the whole content also catches a rewrite that keeps the lists but changes the text.
  auto before = eng::Files::ReadAll(r.file);
  DataBubbleTea* record = r.Load();
  EXPECT_TRUE(record->HasUnlockedItem(0, 3));
  r.run.engine.Quit();
  EXPECT_EQ(eng::Files::ReadAll(r.file), before);
}

TEST(DataBubbleTeaTest, ANewRecordWithoutCataloguesIsNeverWritten) {
  RecordRun r(nullptr);
  DataBubbleTea* record = r.Load();
  EXPECT_TRUE(record->DataSave().DataUnlockedList.empty());
  EXPECT_FALSE(record->UnlockItem(0, 1));
  // Quitting is a save point too, so the record has to hold back here as well as in UnlockItem().
  r.run.engine.Quit();
  EXPECT_FALSE(fs::exists(r.file));
}

TEST(DataBubbleTeaTest, AnUnreadableRecordIsSetAsideAndStartsFromTheFreeItems) {
  RecordRun r(kCatalogues);
  eng::Files::CreateDirectories(r.run.tmp.path / "Save");
  eng::Files::WriteAtomic(r.file, "\xff\xfe not a record");
  eng::ScopedLogCapture log;
  DataBubbleTea* record = r.Load();
  EXPECT_EQ(Lists(record), (std::vector<std::vector<int>>{{0, 2}, {0}, {}, {5}}));
  EXPECT_TRUE(log.Contains("could not be read"));
  // The name is matched by a part only; what counts is that the damaged content is kept beside the
  // new start.
  bool asideKept = false;
  for (auto& e : fs::directory_iterator(r.run.tmp.path / "Save"))
    if (e.path().filename().string().find("corrupt") != std::string::npos) asideKept = true;
  EXPECT_TRUE(asideKept);
}

}  // namespace
