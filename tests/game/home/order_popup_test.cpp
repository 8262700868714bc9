/*
 * Drives the order popup and its button through a completed order, a disabled popup, a manual
 * close and a badge change. The fixture draws the order before it initialises the popup; after
 * that, CheckMission calls mark items done and the popup reacts. Money, transparency and active
 * flags are read between time steps, so the order of steps within a test is its timeline.
 */
#include <gtest/gtest.h>

#include "game/core/money/money_manager.h"
#include "game/home/order/button_mission.h"
#include "game/home/order/popup_mission.h"
#include "tests/game/home/order_run.h"

using namespace eng;

namespace {

// The cooking games' order popup and button over a drawn jelly order and a coin panel without
// a coin flight (coins are paid at once, the flight's end follows 2 s later).
struct PopupMissionTest : ::testing::Test, OrderRun {
  ScopedLogCapture log;
  Games::PopupMission* popup = nullptr;
  ButtonMission* button = nullptr;
  DataUser* user = nullptr;
  int shown = 0;

  PopupMissionTest() {
    user = DataManager::Instance()->GetData<DataUser>();
    GameObject::Create("MoneyPanel")->AddComponent<MoneyManager>();
    session->FoodType = EFoodType::Jelly;
    // Seeded before Setup so that the draw from Random is the same on each run.
    Random::SetSeed(11);
    mission->Setup();
    mission->ViewerName = "Mia";
    popup = Games::PopupMission::Build(nullptr);
    popup->_inGameMission = mission;
    popup->OnInit(nullptr);
    button = ButtonMission::Build(nullptr);
    button->OnInit([this] { ++shown; });
  }
  void CompleteOrder() {
    // Walks a copy of the list, so whatever CheckMission does to the mission's own list cannot
    // upset the loop.
    for (const auto& f : std::vector(mission->FoodInfos()))
      mission->CheckMission(nullptr, f.ID, f.Name, EFoodType::Jelly);
  }
  float Alpha() { return popup->CanvasGroup->alpha; }
};

TEST_F(PopupMissionTest, ShowListsTheOrderWithItsDoneMarks) {
  const auto& order = mission->FoodInfos();
  // Marks one item of the order as done; its index, 1, is the one whose Status the loop below
  // expects to be active.
  mission->CheckMission(nullptr, order[1].ID, "Liquid", EFoodType::Jelly);
  popup->OnShow();
  EXPECT_EQ(Alpha(), 1);
  EXPECT_EQ(popup->_foodNameText->text, "Mia");
  for (size_t i = 0; i < order.size(); ++i) {
    const auto& row = popup->_foodContents[i];
    EXPECT_EQ(row.ID, order[i].ID);
    EXPECT_EQ(row.Name->text, order[i].Name);
    EXPECT_EQ(row.Icon->sprite(), order[i].Icon);
    EXPECT_EQ(row.Status->activeSelf(), i == 1);
  }
}

TEST_F(PopupMissionTest, CompletingTheOrderPaysTheRewardOnceThenStampsAndCloses) {
  const int before = user->GetMoney();
  CompleteOrder();
  EXPECT_EQ(Alpha(), 1) << "shown when the order completes";
  EXPECT_FALSE(popup->_btnClose->interactable);
  // The whole 1900 is in the balance before any time has passed, so the later steps concern the
  // show and not the payment.
  EXPECT_EQ(user->GetMoney(), before + 1900) << "saved when the order completes";
  run.Step(0.6);
  CompleteOrder();  // the order is already complete
  mission->CheckMission(nullptr, mission->FoodInfos()[0].ID, "Mold", EFoodType::Jelly);

  // 2.3 s after completion the stamp is still off; the next step, to 2.7 s, finds it on.
  run.Step(1.7);  // the coins have not all arrived yet
  EXPECT_FALSE(popup->_stamp->gameObject()->activeSelf());
  run.Step(0.4);
  EXPECT_TRUE(popup->_stamp->gameObject()->activeSelf());
  EXPECT_FALSE(popup->_money->activeSelf());
  run.Step(1.2);
  EXPECT_TRUE(popup->_completedIcon->activeSelf());
  run.Step(1.5);
  EXPECT_FALSE(popup->_stamp->gameObject()->activeSelf());
  EXPECT_EQ(Alpha(), 0) << "hidden after the stamp";
  EXPECT_TRUE(popup->_btnClose->interactable);
  run.Step(3);
  EXPECT_EQ(user->GetMoney(), before + 1900) << "paid once";
}

TEST_F(PopupMissionTest, DisabledPopupDoesNotPay) {
  const int before = user->GetMoney();
  popup->gameObject()->SetActive(false);
  CompleteOrder();
  // Longer than the 2 s flight, so a late payment would show up too.
  run.Step(3);
  EXPECT_EQ(user->GetMoney(), before);
}

TEST_F(PopupMissionTest, CloseHidesAfterTheTurnAndTellsTheButton) {
  popup->OnShow();
  button->SetActiveNotiIcon(true);
  int closed = 0;
  // The event is a static member, reached without a popup, so this connection is not tied to the
  // fixture's popup.
  Connection c = Games::PopupMission::OnPopupClosed.Connect([&] { ++closed; });
  popup->_btnClose->onClick.Invoke();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(popup->_btnClose->interactable);
  EXPECT_FALSE(button->_notiIcon->activeSelf());
  EXPECT_EQ(Alpha(), 1) << "hidden once the panel has turned";
  run.Step(0.5);
  EXPECT_EQ(Alpha(), 0);
  EXPECT_TRUE(popup->_btnClose->interactable);
  // The handler holds a reference to the local counter and has to be gone before the test returns.
  c.Disconnect();
}

TEST_F(PopupMissionTest, ButtonRunsItsActionAndKeepsTheBadgeHidden) {
  EXPECT_FALSE(button->_notiIcon->activeSelf());
  button->SetActiveNotiIcon(true);
  button->_button->onClick.Invoke();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(button->_notiIcon->activeSelf());
  button->OnDoneAMissionCallback();
  EXPECT_TRUE(button->_notiIcon->activeSelf()) << "the order is still open";
}

}  // namespace
