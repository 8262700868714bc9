#include <gtest/gtest.h>

#include <string>

#include "engine/ui/graphic.h"
#include "game/ads/rating/rate_us.h"
#include "game/core/config/game_config.h"
#include "game/core/config/scene_layout.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/decor/decor_data.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/common/current_home_screen.h"
#include "game/home/hub/jelly_home.h"
#include "game/home/hub/popup_unlock_at.h"
#include "game/home/mission/popup_daily_missions.h"
#include "game/home/older/bonus.h"
#include "game/home/older/home_screen.h"
#include "game/home/older/popup_gender.h"
#include "game/home/order/popup_prepare.h"
#include "game/home/profile/profile_manager.h"
#include "tests/game/scenes/game_run.h"
#include "uikit/wiring.h"

using namespace eng;
using Home::ButtonState;
using Home::HomeScreen;

namespace {

// The Home scene built with the older home screen, visited at a given level.
struct OlderHomeRun : GameRun {
  OlderHomeRun() {
    Games::SceneLayout layout;
    layout.homeScreen = Games::HomeScreenKind::Older;
    Games::SceneLayout::SetCurrent(layout);
  }
  ~OlderHomeRun() override { Games::SceneLayout::SetCurrent({}); }

  void Visit(int level, int money = 1000, bool played = false) {
    engine->scenes().LoadScene("Home");
    Seconds(0.1);
    DataUser* user = User();
    user->Tracking() = {4, 1, 1, 1};
    user->DataSave().IsFirstGame = false;
    user->DataSave().CurrentLanguage = "English";
    user->SetSelectedLanguage(true);
    user->UpdateMoney(money - user->GetMoney());
    ServiceLocator::Global()->Get<Profile::ProfileManager>()->User.Level = level;
    ServiceLocator::Global()->Get<GameSession>()->IsPlayAGame = played;
    engine->scenes().LoadScene("Home");
    Seconds(1);
    ASSERT_EQ(Active(), "Home");
  }
  DataUser* User() { return DataManager::Instance()->GetData<DataUser>(); }
  HomeScreen* Screen() { return engine->FindObjectOfType<HomeScreen>(); }
  UIManager* Ui() { return engine->FindObjectOfType<UIManager>(); }
  bool Shown(PopupBase* p) { return p && p->CanvasGroup->alpha == 1; }
  std::string Countdown() { return Screen()->_bonusButton->_txtCountdown->text; }
};

// The scene holds the older screen and its popups, each wired, and the ways back lead to it.
TEST_F(OlderHomeRun, BuildsWithEveryReferenceWiredAndIsTheCurrentHomeScreen) {
  Visit(3);
  for (const auto& e : log.sink().entries())
    EXPECT_EQ(e.text.find(GameScenes::kNotWired), std::string::npos) << e.text;
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(engine->FindObjectOfType<JellyHome>(), nullptr);
  EXPECT_TRUE(Screen()->isShowing);
  EXPECT_EQ(Home::CurrentHomeScreen::Get(Ui()), Screen());
  EXPECT_EQ(Home::CurrentHomeScreen::DecorPanel(Ui()), Screen()->DecorPanel());
  for (const char* popup : {"Home.PopupBonus", "Home.PopupGender", "RateUs"})
    EXPECT_NE(Ui()->PopupByKey(popup), nullptr) << popup;
}

// Job opens at level 2 and the restaurant at 3; a locked tap shows the notice and loads nothing.
TEST_F(OlderHomeRun, ModeButtonsFollowTheLockTable) {
  struct Case {
    int level;
    ButtonState job, restaurant;
  };
  const Case cases[] = {{1, ButtonState::Locked, ButtonState::Locked},
                        {2, ButtonState::Unlocked, ButtonState::Locked},
                        {3, ButtonState::Unlocked, ButtonState::Unlocked},
                        {7, ButtonState::Unlocked, ButtonState::Unlocked}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_EQ(HomeScreen::JobState(c.level), c.job);
    EXPECT_EQ(HomeScreen::RestaurantState(c.level), c.restaurant);
  }
  Visit(2);
  HomeScreen* home = Screen();
  EXPECT_EQ(home->_jobButton->State(), ButtonState::Unlocked);
  EXPECT_FALSE(home->_jobButton->_lockIcon->activeSelf());
  EXPECT_EQ(home->_restaurantButton->State(), ButtonState::Locked);
  EXPECT_TRUE(home->_restaurantButton->_lockIcon->activeSelf());
  Click("RestaurantButton");
  Seconds(0.2);
  EXPECT_TRUE(Shown(Ui()->GetPopup<PopupUnlockAt>()));
  EXPECT_EQ(Ui()->GetPopup<PopupUnlockAt>()->_contentText->text, "Unlock at level 3");
  Seconds(3);
  EXPECT_EQ(Active(), "Home");
}

// Ready, receive (3000 once, however often it is pressed while the popup hides), counting
// (04:59 in the first second, never below 00:00), time up: ready again.
TEST_F(OlderHomeRun, BonusPaysOnceAndCountsDownFiveMinutes) {
  Visit(2, 1000);
  Home::BonusButton* bonus = Screen()->_bonusButton.get();
  ASSERT_TRUE(bonus->Btn->interactable);
  ASSERT_TRUE(bonus->_notiIcon->activeSelf());
  Click("BonusButton");
  Seconds(0.5);
  auto* popup = Ui()->GetPopup<Home::PopupBonus>();
  ASSERT_TRUE(Shown(popup));
  Click("ReceiveBonusButton");
  Click("ReceiveBonusButton");
  Seconds(0.5);
  EXPECT_EQ(Countdown(), "04:59");
  EXPECT_FALSE(bonus->Btn->interactable);
  EXPECT_TRUE(bonus->_locked->activeSelf());
  EXPECT_FALSE(bonus->_notiIcon->activeSelf());
  Seconds(3);
  EXPECT_EQ(User()->GetMoney(), 1000 + Games::GameConfig::BonusMoneyReward);
  EXPECT_FALSE(Shown(popup));

  Seconds(Games::GameConfig::BonusTime * 60 - 5);
  EXPECT_TRUE(Home::BonusController::Ensure()->IsCountingDown());
  Seconds(2);  // frame times summed in float fall a little behind the clock
  EXPECT_FALSE(Home::BonusController::Ensure()->IsCountingDown());
  EXPECT_EQ(Countdown(), "00:00");
  EXPECT_TRUE(bonus->Btn->interactable);
  EXPECT_TRUE(bonus->_notiIcon->activeSelf());
  EXPECT_EQ(User()->GetMoney(), 1000 + Games::GameConfig::BonusMoneyReward);
}

// The countdown lives on a kept-alive object: a scene load neither starts a second routine (the
// time would run twice as fast) nor stops the one running.
TEST_F(OlderHomeRun, TheCountdownRunsOnceWhateverTheSceneLoads) {
  Visit(2);
  Home::BonusController* controller = Home::BonusController::Ensure();
  controller->StartCountdown(Games::GameConfig::BonusTime);
  for (int i = 0; i < 3; ++i) {
    engine->scenes().LoadScene("Home");
    Seconds(10);
  }
  EXPECT_TRUE(controller->RoutineRunning());
  EXPECT_NEAR(controller->_totalTime, 300 - 30, 0.5f);
  EXPECT_EQ(Home::BonusController::Ensure(), controller);
}

TEST(OlderHomeBonus, CountdownTextNeverShowsANegativeTime) {
  EXPECT_EQ(Home::BonusButton::FormatCountdown(4, 59), "04:59");
  EXPECT_EQ(Home::BonusButton::FormatCountdown(0, -1), "00:00");
  EXPECT_EQ(Home::BonusButton::FormatCountdown(-1, -1), "00:00");
}

// Live from level 2 marks the tutorial completed (nothing else does) and opens the preparation;
// at level 1 it only opens the preparation.
TEST_F(OlderHomeRun, LiveSetsTheTutorialFlagFromLevelTwo) {
  Visit(1);
  Click("LiveButton");
  Seconds(0.5);
  EXPECT_FALSE(User()->HasCompletedTutorial());
  EXPECT_TRUE(Shown(Ui()->GetPopup<Home::PopupPrepare>()));
  Visit(2);
  Click("LiveButton");
  Seconds(0.5);
  EXPECT_TRUE(User()->HasCompletedTutorial());
  EXPECT_TRUE(Shown(Ui()->GetPopup<Home::PopupPrepare>()));
  EXPECT_FALSE(Screen()->_footer->activeSelf());
}

// Back from a game at level 2 without a rating yet, the rating popup shows; not at level 1.
TEST_F(OlderHomeRun, RatingPopupAfterAGameAboveLevelOne) {
  Visit(1, 0, true);
  EXPECT_FALSE(Shown(Ui()->GetPopup<RateUs>()));
  Visit(2, 0, true);
  EXPECT_TRUE(Shown(Ui()->GetPopup<RateUs>()));
  Click("CloseRateButton");
  Seconds(1);
  EXPECT_FALSE(Shown(Ui()->GetPopup<RateUs>()));
}

// The gender choice saves its item's index as the character and marks the choice made.
TEST_F(OlderHomeRun, GenderChoiceSelectsTheCharacter) {
  Visit(2);
  auto* gender = Ui()->ShowPopup<Home::PopupGender>();
  ASSERT_NE(gender, nullptr);
  EXPECT_EQ(gender->GetIndexSelected(), 0);
  Click("GenderItem2");
  EXPECT_EQ(gender->GetIndexSelected(), 1);
  EXPECT_TRUE(gender->_genderItems[1]->_isSelected);
  EXPECT_FALSE(gender->_genderItems[0]->_isSelected);
  Click("GenderNextButton");
  EXPECT_TRUE(User()->HasSelectedGender());
  EXPECT_EQ(DataManager::Instance()->GetData<Decor::DataDecor>()->GetSelectedItem(0), 1);
}

// The daily button's badge follows the missions popup: shown exactly while a reward waits.
TEST_F(OlderHomeRun, DailyButtonOpensTheMissionsAndShowsTheirBadge) {
  Visit(2);
  auto* missions = Ui()->GetPopup<DailyMission::PopupDailyMissions>();
  Seconds(0.1);
  EXPECT_EQ(Screen()->_dailyButton->_notiIcon->activeSelf(),
            missions->AnyMissionCanReceiveReward());
  Click("DailyButton");
  Seconds(1);
  EXPECT_TRUE(Shown(missions));
}

}  // namespace
