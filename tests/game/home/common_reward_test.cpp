/*
 * Covers two reward features of the home screen. Sweep moves an arrow along three cells and
 * records each change of the current cell. NotEnoughMoney opens a popup that borrows the coin
 * counter, offers a video for coins and gives the counter back when it closes. Both step the
 * engine by hand, and the popup tests also reset the static services around each test and store
 * their data in a temporary folder.
 */
#include <gtest/gtest.h>

#include "tests/support/make_component.h"
#include "tests/support/temp_dir.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/ui/canvas.h"
#include "game/ads/ads_manager.h"
#include "game/ads/app_open/app_open_ad_manager.h"
#include "game/ads/remote_config/remote_config_control.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"
#include "game/home/common/not_enough_money_popup.h"
#include "game/home/common/reward_mover.h"
#include "sdk/sdks.h"
#include "sdk/sim_config.h"

using namespace eng;

namespace {

void Seconds(Engine& engine, double s) {
  // Rounds to whole frames, so 0.4 s is 24 steps.
  for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine.Step(1.0 / 60);
}

// Three cells at x -300, 0, 300 beside the arrow, on an unscaled canvas.
struct Sweep : ::testing::Test {
  Engine engine;
  RewardMover* mover = nullptr;
  std::vector<Transform*> cells;
  std::vector<Transform*> changes;
  std::vector<float> changedAt;  // arrow x at each change

  Sweep() {
    Canvas* canvas = UI::CreateCanvas("Canvas");
    Transform* row = GameObject::Create("Row", canvas->transform())->transform();
    mover = row->gameObject()->AddComponent<RewardMover>();
    for (float x : {-300.f, 0.f, 300.f}) {
      auto* cell = GameObject::Create("Cell", row)->AddComponent<RectTransform>();
      cell->set_anchoredPosition({x, 0});
      cells.push_back(cell);
      mover->_items.emplace_back(cell);
    }
    mover->_arrow = GameObject::Create("Arrow", row)->AddComponent<RectTransform>();
    // Notes the arrow's position at the moment of the change, so a test can check where the switch
    // happened and not only that it did.
    mover->OnItemChange = [this](Transform* t) {
      changes.push_back(t);
      changedAt.push_back(ArrowX());
    };
  }
  float ArrowX() const { return mover->_arrow->anchoredPosition().x; }
  // Stops after 600 steps, or 5 s, so an arrow that never arrives fails the test instead of
  // hanging it. The 1/120 s steps locate a change more finely than normal frames.
  void StepUntilX(float x) {
    for (int i = 0; i < 600 && ArrowX() < x; ++i) engine.Step(1.0 / 120);
  }
};

TEST_F(Sweep, CurrentCellFollowsTheArrowAndStaysWhenStopped) {
  mover->StartMoveArrow();
  EXPECT_FLOAT_EQ(ArrowX(), RewardMover::kStartX);
  engine.Step(1.0 / 60);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], cells[0]);
  // The current cell is stretched to 1.2 in height only; the cell that loses its place returns to
  // 1.
  EXPECT_EQ(cells[0]->localScale(), (Vector3{1, 1.2f, 1}));

  // -100 is past the midpoint of the first two cells at -150 and well before the next one at 150,
  // so exactly one more change is due.
  StepUntilX(-100);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1], cells[1]);
  // Switched on the first step past the halfway point, not before.
  EXPECT_GT(changedAt[1], -150);
  EXPECT_LT(changedAt[1], -135);
  EXPECT_EQ(cells[0]->localScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(cells[1]->localScale(), (Vector3{1, 1.2f, 1}));

  mover->StopMoveArrow();
  const float stoppedAt = ArrowX();
  Seconds(engine, 2);
  EXPECT_FLOAT_EQ(ArrowX(), stoppedAt);
  // Stopping freezes the arrow but keeps the current cell, so the selection can still be read
  // afterwards.
  EXPECT_EQ(mover->_currentItem.get(), cells[1]);
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(Sweep, SweepsBackAndForth) {
  mover->StartMoveArrow();
  float hi = -1e9f;
  // One pass takes 1.5 s, so this ends at the far end and the next 1.5 s at the start again.
  Seconds(engine, 1.5);
  hi = ArrowX();
  Seconds(engine, 1.5);
  EXPECT_NEAR(hi, RewardMover::kEndX, 1);
  EXPECT_NEAR(ArrowX(), RewardMover::kStartX, 1);  // yoyo, not a jump back
  // Over a whole round trip every cell became current: first, middle, last, middle, first.
  ASSERT_EQ(changes.size(), 5u);
  EXPECT_EQ(changes[2], cells[2]);
  EXPECT_EQ(changes[4], cells[0]);
}

TEST_F(Sweep, TieGoesToTheEarlierCell) {
  // -150 is 150 away from both the cell at -300 and the one at 0; the earlier in the list wins.
  // The same holds at 150 for the cells at 0 and 300.
  mover->_arrow->set_anchoredPosition({-150, 0});
  EXPECT_EQ(mover->GetMinDistanceItem(), cells[0]);
  mover->_arrow->set_anchoredPosition({150, 0});
  EXPECT_EQ(mover->GetMinDistanceItem(), cells[1]);
  RewardMover::ScaleUp(nullptr);  // a missing cell is ignored
  RewardMover::ScaleDown(nullptr);
}

TEST_F(Sweep, RestartKeepsTheCurrentCell) {
  mover->StartMoveArrow();
  engine.Step(1.0 / 60);
  mover->StopMoveArrow();
  // The arrow starts over beside the first cell, which is still the current one, so no second
  // change is reported.
  mover->StartMoveArrow();
  engine.Step(1.0 / 60);
  EXPECT_EQ(changes.size(), 1u);  // the first cell is still current
}

// A user with 50 coins, the coin counter under the home, the popup in the scene's UI manager and
// an ad manager: debug mode grants every video at once, otherwise no video is ever ready.
struct NotEnoughMoney : ::testing::Test {
  // Declared first, so the folder object outlives the engine and everything that might still use
  // its path.
  TempDir tmp{"nem"};
  Engine engine;
  ScopedLogCapture log;
  DataUser* user = nullptr;
  UIManager* ui = nullptr;
  Transform* home = nullptr;
  MoneyManager* money = nullptr;
  NotEnoughMoneyPopup* popup = nullptr;

  NotEnoughMoney() {
    engine.app().persistentDataPath = tmp.path.string();
    PlayerPrefs::Open(tmp.path);
    // Statics survive from one test to the next, so they are cleared before any manager is
    // created.
    ServiceLocator::ResetStatics();
    AdsManager::ResetStatics();
    AppOpenAdManager::ResetStatics();
    AdServices::Reset();
    sdk::SimConfig::ResetToDefaults();
    sdk::Sdks::Reset();
    GameObject* go = GameObject::Create("DataManager");
    user = go->AddComponent<DataUser>();
    go->AddComponent<DataManager>()->GameDatasList.emplace_back(user);
    // Read back through the manager, so the tests check the same instance that GetData hands out.
    user = DataManager::Instance()->GetData<DataUser>();
    user->UpdateMoney(50);
  }
  ~NotEnoughMoney() override {
    AdsManager::ResetStatics();
    AdServices::Reset();
    sdk::Sdks::Reset();
    // Runs before the members are destroyed, so the preferences are closed while the temporary
    // folder object still exists.
    PlayerPrefs::Close();
  }

  // Creates the ad services first, then the canvas, counter and popup. With asSceneData the
  // objects are made between BeginBuild and EndBuild. Without it they are made at run time, and
  // the UI manager is initialised by hand once the popup is in its list.
  void Build(bool videoReady, bool asSceneData = true) {
    MakeConfigured<RemoteConfigControl>(engine, "RemoteConfig");
    MakeConfigured<AdsManager>(engine, "Ads",
                               [videoReady](AdsManager* a) { a->isDebug = videoReady; });
    if (asSceneData) engine.BeginBuild(nullptr);
    Canvas* canvas = UI::CreateCanvas("Canvas");
    ui = GameObject::Create("UI", canvas->transform())->AddComponent<UIManager>();
    home = GameObject::Create("Home", canvas->transform())->transform();
    GameObject* panel = GameObject::Create("MoneyPanel", home);
    money = panel->AddComponent<MoneyManager>();
    popup = NotEnoughMoneyPopup::Build(canvas->transform());
    ui->_arrPopups.emplace_back(popup);
    if (asSceneData) {
      engine.EndBuild();
    } else {
      ui->OnInit();
    }
    engine.Step(1.0 / 60);
  }
  // The popup counts as open by its opacity, not by whether its object is active.
  bool Open() const { return popup->CanvasGroup->alpha > 0.5f; }
};

TEST_F(NotEnoughMoney, ShowingTakesTheCounterAndPopsThePanel) {
  Build(true);
  ui->ShowPopup<NotEnoughMoneyPopup>();
  EXPECT_TRUE(Open());
  // The counter moves under the popup while it is open, and the old parent is remembered so it can
  // be put back.
  EXPECT_EQ(money->transform()->parent(), popup->transform());
  EXPECT_EQ(popup->_lastParent.get(), home);
  // The panel starts at zero scale and has grown to full size 0.4 s later.
  EXPECT_EQ(popup->_panel->localScale(), (Vector3{0, 0, 0}));
  Seconds(engine, 0.4);
  EXPECT_NEAR(popup->_panel->localScale().x, 1, 1e-4);
}

TEST_F(NotEnoughMoney, VideoPaysAThousandThroughTheFlightAndCloses) {
  Build(true);
  ui->ShowPopup<NotEnoughMoneyPopup>();
  popup->_purchaseButton->onClick.Invoke();
  // The popup closes as soon as the video is granted; the payment is checked only after the coin
  // flight, when 50 + 1000 = 1050.
  EXPECT_FALSE(Open());
  Seconds(engine, 2.5);  // the flight's completion hides it again, harmlessly
  EXPECT_EQ(user->GetMoney(), 1050);
  EXPECT_FALSE(Open());
  EXPECT_EQ(money->transform()->parent(), home);
}

TEST_F(NotEnoughMoney, ClosingWithoutAVideoPaysNothingAndReturnsTheCounter) {
  Build(true, /*asSceneData=*/false);  // built at run time: its buttons are wired all the same
  ui->ShowPopup<NotEnoughMoneyPopup>();
  popup->_closeButton->onClick.Invoke();
  // Waits longer than the coin flight takes in the paid case, so a late payment would show up.
  Seconds(engine, 3);
  EXPECT_FALSE(Open());
  EXPECT_EQ(user->GetMoney(), 50);
  EXPECT_EQ(money->transform()->parent(), home);
}

TEST_F(NotEnoughMoney, VideoNotReadyGrantsNothingAndStaysOpen) {
  Build(false);
  ui->ShowPopup<NotEnoughMoneyPopup>();
  popup->_purchaseButton->onClick.Invoke();
  Seconds(engine, 3);
  // A refused video changes nothing: the popup stays open, keeps the counter and leaves the 50
  // coins as they were.
  EXPECT_TRUE(Open());
  EXPECT_EQ(user->GetMoney(), 50);
  EXPECT_EQ(money->transform()->parent(), popup->transform());
}

TEST_F(NotEnoughMoney, HideBeforeAnyShowLeavesTheCounterAlone) {
  Build(true);
  // No parent has been remembered yet, so hiding must leave the counter under the home.
  ui->HidePopup<NotEnoughMoneyPopup>();
  EXPECT_EQ(money->transform()->parent(), home);
}

}  // namespace
