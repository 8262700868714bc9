/*
 * Checks how mission progress and claims are counted, stored and read back, and how the mission
 * table copes with bad entries. The manager tests run against preferences opened in a temporary
 * directory and compare the manager's memory with the raw stored text, since an event should reach
 * the record at once. The table tests need no engine: they parse text or the shipped file and look
 * at the missions that are left and at the log.
 */
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/core/decor/config_file.h"
#include "game/core/service_locator.h"
#include "game/home/mission/daily_mission_manager.h"

using namespace eng;
using namespace DailyMission;

namespace {

struct MissionRun : ::testing::Test {
  TempDir tmp{"mission"};
  Engine engine;
  ScopedLogCapture log;

  MissionRun() {
    engine.app().persistentDataPath = tmp.path.string();
    PlayerPrefs::Open(tmp.path);
    // The locator is static, so a manager registered by an earlier test would otherwise still be
    // found.
    ServiceLocator::ResetStatics();
  }
  // This body runs before the members are destroyed, so the preferences are closed while their
  // directory still exists.
  ~MissionRun() override { PlayerPrefs::Close(); }

  DailyMissionManager* Make() {
    return GameObject::Create("Missions")->AddComponent<DailyMissionManager>();
  }
  // The raw text, not the parsed record, so tests can pin the exact format that is written.
  std::string Stored() { return PlayerPrefs::GetString(DailyMissionManager::SAVE); }
};

}  // namespace

TEST_F(MissionRun, CreationRegistersGloballyAndWritesAnEmptyRecord) {
  auto* m = Make();
  DailyMissionManager* found = nullptr;
  ASSERT_TRUE(ServiceLocator::Global()->TryGet(found));
  EXPECT_EQ(found, m);
  // Even an empty record is written on creation, with both fields present.
  EXPECT_EQ(Stored(), R"({"CompletedMissions":[],"InprogressMission":{}})");
}

TEST_F(MissionRun, EachEventIsCountedAndSavedAtOnce) {
  auto* m = Make();
  for (int i = 1; i <= 3; ++i) {
    m->ProgressMission(5);
    // Saved on every event, not at some later point.
    EXPECT_EQ(Stored(),
              fmt::format(R"({{"CompletedMissions":[],"InprogressMission":{{"5":{}}}}})", i));
  }
  // Without an amount an event counts as one, so three events give 3.
  EXPECT_EQ(m->User.GetProgressOfMission(5), 3);
  m->ProgressMission(6, 4);
  EXPECT_EQ(m->User.GetProgressOfMission(6), 4);
  // Any id counts, also one the table does not define; no clipping to a target.
  m->ProgressMission(999, 1000);
  EXPECT_EQ(m->User.GetProgressOfMission(999), 1000);
}

TEST_F(MissionRun, ClaimedMissionIgnoresEventsAndWritesNothing) {
  auto* m = Make();
  m->ProgressMission(3, 5);
  m->CompleteMission(3);
  EXPECT_TRUE(m->User.IsMissionCompleted(3));
  // Claiming removes the progress entry altogether, and a missing entry reads as 0.
  EXPECT_EQ(m->User.GetProgressOfMission(3), 0);
  EXPECT_FALSE(m->User.InprogressMission.contains(3));

  // With the key gone, any later write would bring it back, which makes a silent save visible to
  // the check below.
  PlayerPrefs::DeleteKey(DailyMissionManager::SAVE);
  m->ProgressMission(3);
  m->ProgressMission(3, 7);
  m->CompleteMission(3);  // claiming twice is harmless
  EXPECT_FALSE(PlayerPrefs::HasKey(DailyMissionManager::SAVE));
  EXPECT_EQ(m->User.CompletedMissions, std::vector<int>{3});
  EXPECT_EQ(m->User.GetProgressOfMission(3), 0);
}

TEST_F(MissionRun, RecordSurvivesARestartInClaimOrder) {
  {
    auto* m = Make();
    m->ProgressMission(1, 2);
    m->ProgressMission(7);
    // Mission 4 is claimed without any progress: the manager does not check the target, so that is
    // up to its caller.
    m->CompleteMission(4);
    m->CompleteMission(1);
    GameObject::Destroy(m->gameObject());
    engine.Step(1.0 / 60);
  }
  // Closing and opening again makes the new manager read what was really stored.
  PlayerPrefs::Close();
  PlayerPrefs::Open(tmp.path);
  ServiceLocator::ResetStatics();
  auto* m = Make();
  // Claims keep the order in which they were made, 4 before 1, and are not sorted by id.
  EXPECT_EQ(m->User.CompletedMissions, (std::vector<int>{4, 1}));
  EXPECT_EQ(m->User.InprogressMission, (std::map<int, int>{{7, 1}}));
  m->ProgressMission(1);  // still claimed after the restart, whatever the day
  EXPECT_EQ(m->User.GetProgressOfMission(1), 0);
}

TEST_F(MissionRun, UnreadableRecordStartsEmptyAndKeepsPlaying) {
  // The broken text is reported and replaced by an empty record, and counting goes on as usual.
  PlayerPrefs::SetString(DailyMissionManager::SAVE, "{not json");
  auto* m = Make();
  EXPECT_TRUE(m->User.CompletedMissions.empty());
  EXPECT_TRUE(m->User.InprogressMission.empty());
  EXPECT_TRUE(log.Contains("mission_data"));
  m->ProgressMission(2);
  EXPECT_EQ(m->User.GetProgressOfMission(2), 1);
}

TEST(MissionTable, ShippedTableDefinesTheSevenMissions) {
  ScopedLogCapture log;
  auto so = DailyMissionSO::Load();
  ASSERT_EQ(so.dailyMissions.size(), 7u);
  for (size_t i = 0; i < so.dailyMissions.size(); ++i) {
    const auto& m = so.dailyMissions[i];
    // Ids run from 1 without gaps, in list order.
    EXPECT_EQ(m.Id, static_cast<int>(i) + 1);
    EXPECT_GE(m.TargetProgress, 1);
    EXPECT_GT(m.Reward, 0);
    EXPECT_FALSE(m.MissionIcon.empty());
  }
}

TEST(MissionTable, BadEntriesAreTolerated) {
  ScopedLogCapture log;
  auto so = DailyMissionSO::FromJsonText(
      R"({"dailyMissions":[{"Id":2,"TargetProgress":0,"Reward":10},7,{"Id":3}]})");
  // The bare 7 is not an object and is dropped, while an entry with just an id is kept.
  ASSERT_EQ(so.dailyMissions.size(), 2u);
  // A target of 0 is raised to 1, since it would be reached before any event.
  EXPECT_EQ(so.dailyMissions[0].TargetProgress, 1);
  EXPECT_EQ(so.dailyMissions[1].Id, 3);
  // A list at the top level, where an object is expected, gives an empty table and no failure.
  EXPECT_TRUE(DailyMissionSO::FromJsonText("[]").dailyMissions.empty());
}

// A value of the wrong type or out of range leaves its mission out with one line naming the
// field; the others are read (the home then builds with them).
TEST(MissionTable, WrongTypedOrOutOfRangeValuesLeaveTheirMissionOut) {
  ScopedLogCapture log;
  auto so = DailyMissionSO::FromJsonText(R"({"dailyMissions":[
      {"Id":1,"Reward":"lots"},{"Id":2,"Reward":2147483648},{"Id":3,"Reward":-1},
      {"Id":4,"MissionDescription":5},{"Id":5,"Reward":40}]})");
  ASSERT_EQ(so.dailyMissions.size(), 1u);
  EXPECT_EQ(so.dailyMissions[0].Id, 5);
  EXPECT_EQ(so.dailyMissions[0].Reward, 40);
  // Four bad missions and exactly four errors, so none is reported twice.
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 4);
  // The number in brackets is the position in the file, counted from 0, not the mission id: the
  // mission with id 1 is entry 0.
  for (const char* field :
       {"dailyMissions[0].Reward: \"lots\"", "dailyMissions[1].Reward: 2147483648",
        "dailyMissions[2].Reward: -1", "dailyMissions[3].MissionDescription"})
    EXPECT_TRUE(log.Contains(field)) << field;
  EXPECT_TRUE(log.Contains("configuration 'daily_missions.json'"));
}
