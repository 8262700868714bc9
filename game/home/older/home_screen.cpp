/*
 * Runs the older home screen: OnInit binds the clicks and the decor sheet's close signal, Start
 * applies the level locks and the first popups, and a click then opens a popup, opens the sheet or
 * fades to another scene. The side buttons and the footer leave for decor and for the prepare
 * popup, and come back through OnShow or the sheet's hide signal. The player level feeds the
 * locks, the rating prompt and the choice of what a newcomer sees. OnInit has to come before
 * Start, since the slides use positions recorded there.
 */
#include "game/home/older/home_screen.h"

#include "engine/input/input.h"
#include "game/ads/rating/rate_us.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "game/home/common/tutorial_controller.h"
#include "game/home/decor/decor_panel.h"
#include "game/home/language/popup_language.h"
#include "game/home/luckywheel/lucky_wheel_popup.h"
#include "game/home/mission/popup_daily_missions.h"
#include "game/home/older/bonus.h"
#include "game/home/order/popup_prepare.h"
#include "game/home/profile/profile_manager.h"
#include "game/home/settings/popup_setting.h"
#include "uikit/wiring.h"

namespace Home {

using Games::GameConfig;

namespace {
DataUser* User() { return DataManager::Instance()->GetData<DataUser>(); }
void LoadScene(const char* path) { ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(path); }
}  // namespace

// The bound itself unlocks: with kJobLevel at 2, level 1 gives Locked and level 2 gives Unlocked.
ButtonState HomeScreen::JobState(int level) {
  return level < kJobLevel ? ButtonState::Locked : ButtonState::Unlocked;
}

// With kRestaurantLevel at 3, levels 1 and 2 stay locked and level 3 opens it.
ButtonState HomeScreen::RestaurantState(int level) {
  return level < kRestaurantLevel ? ButtonState::Locked : ButtonState::Unlocked;
}

// Without a registered profile manager the player counts as level 1, so both locked modes stay
// shut and the rating prompt stays off.
int HomeScreen::Level() const {
  Profile::ProfileManager* profiles = nullptr;
  return ServiceLocator::Global()->TryGet(profiles) ? profiles->User.Level : 1;
}

void HomeScreen::OnInit(UIManager* manager) {
  // With one touch at a time, two buttons can't be pressed together. The setting sits on the
  // shared input object, so it isn't limited to this screen.
  eng::Input::Get().multiTouchEnabled = false;
  ScreenBase::OnInit(manager);
  // The check stands before the first use of these references; a new required reference belongs in
  // this list too.
  GameScenes::CheckWired(TypeName(), {{"_settingButton", _settingButton},
                                        {"_bonusButton", _bonusButton},
                                        {"_dailyButton", _dailyButton},
                                        {"_decorButton", _decorButton},
                                        {"_luckyWheelButton", _luckyWheelButton},
                                        {"_footer", _footer},
                                        {"_liveButton", _liveButton},
                                        {"_jobButton", _jobButton},
                                        {"_restaurantButton", _restaurantButton},
                                        {"_decorPanel", _decorPanel},
                                        {"_tutorialController", _tutorialController}});
  _decorPanel->OnInit();
  // The sheet's close brings this screen's buttons back.
  decorHidden_ = _decorPanel->OnHidePanel.Connect(this, [this](float) { OnShowButtons(); });
  _settingButton->onClick.AddListener(this, [this] { OnButtonSettingClicked(); });
  // OnInit records the resting place that later slides start from, so it runs before a click can
  // move anything. The handler is captured by value because this helper is gone by the time a
  // click arrives.
  auto side = [this](BaseButton* b, void (HomeScreen::*fn)()) {
    b->OnInit();
    b->AddListener([this, fn] { (this->*fn)(); });
  };
  side(_bonusButton.get(), &HomeScreen::OnButtonBonusClicked);
  side(_dailyButton.get(), &HomeScreen::OnButtonDailyClicked);
  side(_decorButton.get(), &HomeScreen::OnButtonDecorClicked);
  side(_luckyWheelButton.get(), &HomeScreen::OnButtonLuckyClicked);
  _liveButton->OnInit([this] { OnButtonLiveClicked(); });
  _jobButton->OnInit([this] { OnButtonJobClicked(); });
  _restaurantButton->OnInit([this] { OnButtonRestaurantClicked(); });
}

void HomeScreen::Start() {
  // The two popup checks in this method are independent, so one start can ask for both, the
  // language choice last.
  HandleUnlockModes();
  HandleShowRateUs();
  OnShow();
  HandleShowPopupLanguage();
}

// Every way back to this screen (the wheel's close, the mode popups) shows it again: its
// buttons come back with it, since nothing else would bring them.
void HomeScreen::OnShow() {
  ScreenBase::OnShow();
  HandleShowButtons();
  MoneyManager::Instance()->RefreshMoney();
  // The mode clicks stop this pulse, so each return to the screen has to start it again.
  _liveButton->StartButtonAnim();
  // A missing audio manager just leaves the screen silent. The playing test lets the track run on
  // when the player comes back from a popup, instead of starting it over.
  if (Framework::AudioManager* audio = Framework::AudioManager::Instance())
    if (!audio->IsMusicPlaying(EMusic::BGM_noel)) {
      audio->StopAllMusic();
      audio->PlayMusic(EMusic::BGM_noel, 0.6f);
    }
}

void HomeScreen::SetActiveFooter(bool active) { _footer->SetActive(active); }

void HomeScreen::OnShowButtons() {
  // The casts give the list a single element type. The bonus button may still refuse input after
  // its slide, because its own SetInteractable checks the countdown.
  for (BaseButton* b :
       {static_cast<BaseButton*>(_bonusButton.get()), static_cast<BaseButton*>(_dailyButton.get()),
        _decorButton.get(), _luckyWheelButton.get()})
    b->OnShow();
  SetActiveFooter(true);
}

// The footer is left alone here: decor and prepare switch it off themselves, while the newcomer
// view keeps it on.
void HomeScreen::OnHideButtons(float duration) {
  for (BaseButton* b :
       {static_cast<BaseButton*>(_bonusButton.get()), static_cast<BaseButton*>(_dailyButton.get()),
        _decorButton.get(), _luckyWheelButton.get()})
    b->OnHide(duration);
}

void HomeScreen::HandleUnlockModes() {
  const int level = Level();
  _jobButton->SetButtonState(JobState(level));
  _restaurantButton->SetButtonState(RestaurantState(level));
}

void HomeScreen::HandleShowRateUs() {
  GameSession* session = nullptr;
  // The session is read only when the lookup succeeded; no session counts as no game played.
  const bool played = ServiceLocator::Global()->TryGet(session) && session->IsPlayAGame;
  if (played && !User()->HasRateUs() && Level() > 1) UiManager->ShowPopup<RateUs>();
}

void HomeScreen::HandleShowPopupLanguage() {
  if (!User()->HasSelectedLanguage()) UiManager->ShowPopup<Home::PopupLanguage>();
}

void HomeScreen::HandleShowButtons() {
  // A newcomer at level 1 with the tutorial unfinished gets the footer alone. At level 2 the side
  // buttons come in even if the tutorial was never finished.
  if (_tutorialController->CompletedTutorial() || Level() > 1) {
    OnShowButtons();
  } else {
    OnHideButtons(0);
    SetActiveFooter(true);
  }
}

void HomeScreen::OnButtonSettingClicked() {
  Framework::AudioHelper::PlayClickWithHaptic();
  UiManager->ShowPopup<PopupSetting>();
}

void HomeScreen::OnButtonBonusClicked() { UiManager->ShowPopup<PopupBonus>(); }

void HomeScreen::OnButtonDailyClicked() {
  UiManager->ShowPopup<DailyMission::PopupDailyMissions>();
}

// The way back is the signal connected in OnInit: when the sheet hides, OnShowButtons restores the
// side buttons and the footer.
void HomeScreen::OnButtonDecorClicked() {
  _tutorialController->HideHandTutorial();
  OnHideButtons(kSlideSeconds);
  SetActiveFooter(false);
  _decorPanel->OnShow();
}

void HomeScreen::OnButtonLuckyClicked() {
  _tutorialController->HideHandTutorial();
  // The wheel hides the whole screen, where decor and prepare only move its buttons away.
  OnHide();
  UiManager->ShowPopup<LuckyWheelPopup>();
}

void HomeScreen::OnButtonLiveClicked() {
  _liveButton->StopButtonAnim();
  _tutorialController->HideHandTutorial();
  DataUser* user = User();
  // The second test avoids writing the flag again on later presses; at level 1 the flag is left as
  // it is.
  if (Level() > 1 && !user->HasCompletedTutorial()) user->SetCompletedTutorial(true);
  ShowPrepare();
}

void HomeScreen::ShowPrepare() {
  OnHideButtons(kSlideSeconds);
  SetActiveFooter(false);
  UiManager->ShowPopup<Home::PopupPrepare>();
}

// No level test is needed here, since the mode button runs this callback only while it is
// unlocked.
void HomeScreen::OnButtonJobClicked() {
  _liveButton->StopButtonAnim();
  _tutorialController->HideHandTutorial();
  LoadScene(GameConfig::JobGameScene);
}

void HomeScreen::OnButtonRestaurantClicked() {
  _liveButton->StopButtonAnim();
  _tutorialController->HideHandTutorial();
  LoadScene(GameConfig::RestaurantScene);
}

}  // namespace Home
