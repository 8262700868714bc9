/*
 * Plays the daily missions popup against a real mission manager and player record, stepping the
 * engine at 60 frames a second. The manager holds progress and claims, the popup turns them into
 * sorted rows when it is shown, and a tap on a row's button pays the player and marks the mission
 * claimed. Tests therefore set progress on the manager, show the popup, wait for its animations
 * and then read rows, order and money. Several waits sit just before and just after a moment at
 * which a button should change.
 */
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/service_locator.h"
#include "game/home/mission/daily_mission_manager.h"
#include "game/home/mission/popup_daily_missions.h"

using namespace eng;
using namespace DailyMission;

namespace {

struct MissionPopupRun : ::testing::Test {
  TempDir tmp{"mission-popup"};
  Engine engine;
  ScopedLogCapture log;
  DataUser* user = nullptr;
  DailyMissionManager* manager = nullptr;
  PopupDailyMissions* popup = nullptr;

  MissionPopupRun() {
    engine.app().persistentDataPath = tmp.path.string();
    PlayerPrefs::Open(tmp.path);
    ServiceLocator::ResetStatics();
    GameObject* go = GameObject::Create("DataManager");
    user = go->AddComponent<DataUser>();
    go->AddComponent<DataManager>()->GameDatasList.emplace_back(user);
    // The record is fetched again through the manager, so the tests read money from the same one
    // that is served to other callers.
    user = DataManager::Instance()->GetData<DataUser>();
    manager = GameObject::Create("Missions")->AddComponent<DailyMissionManager>();
  }
  // Runs before the temporary directory is removed, so the preferences are closed first.
  ~MissionPopupRun() override { PlayerPrefs::Close(); }

  // Missions with ids 1.. and these rewards, each with target 1 unless given.
  void Make(std::vector<int> rewards, std::vector<int> targets = {}) {
    popup = PopupDailyMissions::Build(nullptr);
    for (size_t i = 0; i < rewards.size(); ++i) {
      Mission m;
      m.Id = static_cast<int>(i) + 1;
      m.Reward = rewards[i];
      // A target list may be shorter than the rewards; the rest fall back to 1, so a single event
      // makes them claimable.
      m.TargetProgress = i < targets.size() ? targets[i] : 1;
      popup->missionData.dailyMissions.push_back(m);
    }
    // The missions have to be in place before this call. Progress may be added before or after it,
    // because showing the popup brings the rows up to date.
    popup->OnInit(nullptr);
    Seconds(1);
  }
  void Seconds(double s) {
    // Adding a half rounds to the nearest frame, so 2.9 seconds gives 174 steps even if the
    // product comes out slightly below that.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Step(1.0 / 60);
  }
  void ShowAndWait() {
    popup->OnShow();
    Seconds(1);
  }
  // Mission ids in on-screen order.
  std::vector<int> Order() {
    std::vector<int> ids;
    for (int i = 0; i < popup->contentRect->childCount(); ++i)
      ids.push_back(popup->contentRect->GetChild(i)->GetComponent<MissionItem>()->MissionId());
    return ids;
  }
  // Rows stay in mission order here whatever their place on screen, and ids start at 1, so id
  // minus 1 is the index.
  MissionItem* Row(int id) { return popup->items[static_cast<size_t>(id - 1)].get(); }
};

}  // namespace

TEST_F(MissionPopupRun, OverTargetRowPaysOnceAndEndsClaimedAtTheBottom) {
  // Five events against a target of 3 check that the bar stops at full and the reward is paid
  // once, not in proportion.
  manager->ProgressMission(1, 5);
  Make({40, 70}, {3, 3});
  ShowAndWait();
  MissionItem* row = Row(1);
  EXPECT_TRUE(row->CanReceiveReward());
  EXPECT_FLOAT_EQ(row->_progressBar->fillAmount, 1);
  EXPECT_TRUE(row->receiveButton->interactable);
  EXPECT_TRUE(popup->AnyMissionCanReceiveReward());
  const std::string before = row->progressText->text;

  const int money = user->GetMoney();
  row->receiveButton->onClick.Invoke();
  // Long enough for the whole payout, including the callback after the coins.
  Seconds(4);
  EXPECT_EQ(user->GetMoney(), money + 40);
  EXPECT_EQ(manager->User.GetProgressOfMission(1), 0);
  EXPECT_TRUE(manager->User.IsMissionCompleted(1));
  EXPECT_FALSE(row->receiveButton->gameObject()->activeSelf());
  EXPECT_FALSE(popup->AnyMissionCanReceiveReward());
  EXPECT_EQ(row->progressText->text, before);  // brought up to date at the next show

  row->receiveButton->onClick.Invoke();  // a second claim pays nothing more
  // Calling the handler directly goes around the hidden button, so the handler itself has to
  // refuse a claimed row.
  popup->OnReceiveMissionReward(row);    // nor does the handler run again directly
  Seconds(4);
  EXPECT_EQ(manager->User.CompletedMissions, std::vector<int>{1});
  EXPECT_EQ(user->GetMoney(), money + 40);

  popup->OnHide();
  Seconds(1);
  ShowAndWait();
  // The stored progress is 0 after the claim, yet a claimed row shows its target as reached.
  EXPECT_EQ(row->progressText->text, "3/3");
  EXPECT_EQ(Order(), (std::vector<int>{2, 1}));
}

TEST_F(MissionPopupRun, ClaimableRowsOnTopClaimedAtTheBottom) {
  // ids: 1..3 claimable (100, 300, 200), 4 and 5 claimed (50, 20), 6 and 7 neither.
  Make({100, 300, 200, 50, 20, 10, 500});
  for (int id : {1, 2, 3}) manager->ProgressMission(id);
  manager->CompleteMission(4);
  manager->CompleteMission(5);
  ShowAndWait();
  EXPECT_EQ(Order(), (std::vector<int>{2, 3, 1, 6, 7, 5, 4}));
}

TEST_F(MissionPopupRun, EqualRewardsKeepListOrderBelowAndAboveReversed) {
  // With equal rewards nothing but the tie rule decides the order, so a change of sorting method
  // shows up here.
  Make({100, 100, 100, 100});
  manager->ProgressMission(1);
  manager->ProgressMission(2);
  manager->CompleteMission(3);
  manager->CompleteMission(4);
  ShowAndWait();
  // Claimable: the later of equal rows stands higher; claimed keep list order.
  EXPECT_EQ(Order(), (std::vector<int>{2, 1, 3, 4}));
}

TEST_F(MissionPopupRun, OtherRowsBlockedUntilOneSecondAfterTheCoinCallback) {
  Make({100, 200, 300});
  for (int id : {1, 2, 3}) manager->ProgressMission(id);
  ShowAndWait();
  Row(1)->receiveButton->onClick.Invoke();
  // One payout blocks the other rows at once, so two claims cannot overlap.
  EXPECT_FALSE(Row(2)->receiveButton->interactable);
  EXPECT_FALSE(Row(3)->receiveButton->interactable);
  // The rows open again after 2 + 1 = 3 seconds. This stops a tenth of a second short of that, and
  // the next wait goes past it to 3.2.
  Seconds(2.9);  // callback at 2 s of real time after the credit, then 1 s
  EXPECT_FALSE(Row(2)->receiveButton->interactable);
  Seconds(0.3);
  EXPECT_TRUE(Row(2)->receiveButton->interactable);
  EXPECT_TRUE(Row(3)->receiveButton->interactable);
  // The paid row does not come back with the others, as its mission is now claimed.
  EXPECT_FALSE(Row(1)->receiveButton->interactable);
}

TEST_F(MissionPopupRun, CloseTakesTapsOnlyOnceBothShowAnimationsEnded) {
  Make({100});
  EXPECT_FALSE(popup->btnClose->interactable);
  int hidden = 0;
  popup->ShowWithHideAction([&] { ++hidden; });
  popup->OnShow();
  // At 0.6 seconds the show is still running; by 0.8 both animations have ended.
  Seconds(0.6);
  EXPECT_FALSE(popup->btnClose->interactable);
  EXPECT_FALSE(popup->_blankText->activeSelf());
  Seconds(0.2);
  EXPECT_TRUE(popup->btnClose->interactable);
  EXPECT_TRUE(popup->_blankText->activeSelf());
  EXPECT_FLOAT_EQ(popup->_panel->anchoredPosition().y, 0);

  popup->btnClose->onClick.Invoke();
  // The button is switched off by the tap itself, so a second tap during the hide cannot close the
  // popup twice.
  EXPECT_FALSE(popup->btnClose->interactable);
  Seconds(1);
  EXPECT_EQ(hidden, 1);
  // Hidden, the panel rests exactly one panel height from its shown position at 0.
  EXPECT_FLOAT_EQ(popup->_panel->anchoredPosition().y, popup->_panel->rect().height);
}

TEST_F(MissionPopupRun, ClaimedMissionStaysClaimedAfterARestart) {
  manager->ProgressMission(2);
  manager->CompleteMission(2);
  // The old manager is destroyed and the preferences reopened, so the claim can reach the new
  // manager only through the stored record.
  GameObject::Destroy(manager->gameObject());
  Seconds(0.1);
  PlayerPrefs::Close();
  PlayerPrefs::Open(tmp.path);
  manager = GameObject::Create("Missions")->AddComponent<DailyMissionManager>();
  Make({10, 20});
  ShowAndWait();
  EXPECT_TRUE(Row(2)->IsReceived());
  EXPECT_FALSE(Row(2)->receiveButton->gameObject()->activeSelf());
  // Mission 2 has the higher reward but still stands last, because being claimed outranks the
  // amount.
  EXPECT_EQ(Order(), (std::vector<int>{1, 2}));
}
