/*
 * Runs the home screen: it wires the buttons, decides from the saved play counters what the player
 * may do next, and opens the popup or scene behind each button. OnInit must come before OnShow,
 * because it caches the button parents and puts the buttons at the hidden positions from which
 * they slide in. CheckLevel picks one gate on each show and records it in gate_, which
 * AfterLevelUp reads when the level-up popup closes. Popups hand control back through callbacks,
 * and OnShowButtons and OnHideButtons move the header and the five buttons together.
 */
#include "game/home/hub/jelly_home.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/localization/localization.h"
#include "game/ads/ads_manager.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/money/money_manager.h"
#include "game/core/session/game_session.h"
#include "game/home/daily/daily_login_popup.h"
#include "game/home/decor/decor_panel.h"
#include "game/home/hub/hand_tutorial.h"
#include "game/home/hub/home_controller.h"
#include "game/home/hub/popup_select_mode.h"
#include "game/home/hub/popup_unlock_at.h"
#include "game/home/hub/supermarket_tutorial_popup.h"
#include "game/home/language/popup_language.h"
#include "game/home/luckywheel/lucky_wheel_popup.h"
#include "game/home/mission/popup_daily_missions.h"
#include "game/home/order/popup_prepare.h"
#include "game/home/profile/level_up_popup.h"
#include "game/home/profile/profile_manager.h"
#include "game/home/profile/profile_panel.h"
#include "game/home/settings/popup_setting.h"
#include "uikit/wiring.h"

namespace {

using Games::GameConfig;

DataUser* User() { return DataManager::Instance()->GetData<DataUser>(); }

Profile::ProfileManager* Profiles() {
  return ServiceLocator::Global()->Get<Profile::ProfileManager>();
}

void Click() { Framework::AudioHelper::PlaySound(ESound::click); }

void LoadScene(const char* path) { ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(path); }

void ShowCollap() { MRECCollapManager::Instance()->ShowCollap(); }

// The first-click interstitial gate; its continuation always runs (at once without ads).
void PassFirstClick(const std::string& key, std::function<void()> next) {
  // Without an ads manager `next` runs before this function returns; otherwise the manager decides
  // when, so whatever must follow the ad belongs inside `next`.
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowAdCheckFirstClick(std::move(next), key);
  else
    next();
}

}  // namespace

void JellyHome::OnInit(UIManager* manager) {
  // This is set on the shared input object, so it holds beyond this screen.
  eng::Input::Get().multiTouchEnabled = false;
  ScreenBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"_jobButton", _jobButton},
                                       {"_liveButton", _liveButton},
                                       {"_decorButton", _decorButton},
                                       {"_supermarketButton", _supermarketButton},
                                       {"_dailyButton", _dailyButton},
                                       {"_luckyWheelWorldButton", _luckyWheelWorldButton},
                                       {"_luckyWheelButton", _luckyWheelButton},
                                       {"_decorPanel", _decorPanel},
                                       {"_profilePanel", _profilePanel},
                                       {"_blockScreen", _blockScreen},
                                       {"_homeController", _homeController},
                                       {"_countdownTutorialLive", _countdownTutorialLive},
                                       {"_missionsButton", _missionsButton},
                                       {"_settingsButton", _settingsButton}});

  _profilePanel->OnInit(manager);
  _decorPanel->OnInit();
  // HomeController listens to the same signal and lowers the world while the buttons come back.
  _decorPanel->OnHidePanel.Connect(this, [this](float d) { OnHideDecorPanel(d); });

  // Each button caches its parent here, before CheckLevel can move one onto the block screen.
  for (HomeButton* b : {_jobButton.get(), _decorButton.get(), _dailyButton.get(),
                        _supermarketButton.get(), _liveButton.get()})
    b->OnInit();
  // A zero duration puts everything at its hidden position at once, so the first slide-in starts
  // from there.
  OnHideButtons(0);

  auto wire = [this](HomeButton* b, void (JellyHome::*fn)()) {
    b->onClick.AddListener(this, [this, fn] { (this->*fn)(); });
  };
  wire(_jobButton.get(), &JellyHome::OnJobButtonClicked);
  wire(_liveButton.get(), &JellyHome::OnLiveButtonClicked);
  wire(_decorButton.get(), &JellyHome::OnDecorButtonClicked);
  wire(_supermarketButton.get(), &JellyHome::OnSupermarketButtonClicked);
  _luckyWheelWorldButton->onClick.AddListener(this, [this] { OnLuckyWheelButtonClicked(); });
  wire(_dailyButton.get(), &JellyHome::OnDailyButtonClicked);
  _missionsButton->onClick.AddListener(this, [this] {
    Click();
    UiManager->ShowPopup<DailyMission::PopupDailyMissions>();
  });
  _settingsButton->onClick.AddListener(this, [this] {
    Click();
    UiManager->ShowPopup<PopupSetting>();
  });

  _countdownTutorialLive->OnTrigger.Connect(this, [this] { OnShowHandTutorial(); });
  // Nothing to spin without a prize table: the stand leaves the world for this visit.
  if (!HasWheelTable()) _homeController->SetActiveLuckWheel(false);
  ReadLocalizeData();
}

void JellyHome::ReadLocalizeData() { eng::Localization::Instance().EnsureLoaded(); }

void JellyHome::RefreshProfile() {
  _profilePanel->UpdateAvatar()->UpdateLevel()->UpdateName()->UpdateProgress();
  _profilePanel->OnShow();
}

void JellyHome::OnShow() {
  CheckLocalize();
  CheckLevel();
  ScreenBase::OnShow();
  RefreshProfile();
  MoneyManager::Instance()->RefreshMoney();
  if (auto* daily = UiManager->GetPopup<DailyLoginPopup>()) daily->CheckNotification();
  if (Framework::AudioManager* audio = Framework::AudioManager::Instance())
    audio->PlayMusicIfNotPlaying(EMusic::BGM_noel, 1);
}

void JellyHome::OnHide() {
  ScreenBase::OnHide();
  _profilePanel->OnHide();
}

void JellyHome::OnShowButtons(float d) {
  const eng::Ease ease = eng::Ease::OutBack;
  _profilePanel->OnChangeAnchorPositionY(0, d, static_cast<int>(kHeaderY.shown), ease);
  _supermarketButton->OnChangeAnchorPositionX(0, d, kSupermarketX.shown, ease);
  _decorButton->OnChangeAnchorPositionX(0, d, kDecorX.shown, ease);
  // With d at 0.5 the header, Supermarket, Decor and Live arrive after 0.5 seconds, Daily and Job
  // after 0.35 + 0.5 = 0.85.
  _dailyButton->OnChangeAnchorPositionX(kSecondRowDelay, d, kDailyX.shown, ease);
  _jobButton->OnChangeAnchorPositionX(kSecondRowDelay, d, kJobX.shown, ease);
  _liveButton->OnChangeAnchorPositionY(0, d, kLiveY.shown, ease);
}

void JellyHome::OnHideButtons(float d) {
  const eng::Ease ease = eng::Ease::InBack;
  // HomeButton moves at once just when both delay and duration are zero, so an instant hide has to
  // drop the 0.35 second delay, or Daily and Job would leave later than the rest.
  const float secondRow = d > 0 ? kSecondRowDelay : 0;
  _profilePanel->OnChangeAnchorPositionY(0, d, static_cast<int>(kHeaderY.hidden), ease);
  _supermarketButton->OnChangeAnchorPositionX(0, d, kSupermarketX.hidden, ease);
  _decorButton->OnChangeAnchorPositionX(0, d, kDecorX.hidden, ease);
  _dailyButton->OnChangeAnchorPositionX(secondRow, d, kDailyX.hidden, ease);
  _jobButton->OnChangeAnchorPositionX(secondRow, d, kJobX.hidden, ease);
  _liveButton->OnChangeAnchorPositionY(0, d, kLiveY.hidden, ease);
}

void JellyHome::CheckLocalize() {
  const DataSaveUser& save = User()->DataSave();
  const std::string& language = save.CurrentLanguage;
  // An empty name also counts as blank, since all_of is true for no characters; the unsigned char
  // parameter keeps isspace defined for bytes above 127.
  const bool blank = std::all_of(language.begin(), language.end(),
                                 [](unsigned char c) { return std::isspace(c); });
  // Until the first game has begun, English is set and the language popup is offered on every
  // show, even with a language saved.
  if (!save.IsFirstGame && !blank) {
    eng::KeyText::SetLanguage(language);
    return;
  }
  eng::KeyText::SetLanguage("English");
  UiManager->ShowPopup<Home::PopupLanguage>();
}

bool JellyHome::HasWheelTable() {
  const auto* table = DataManager::Instance()->GetAsset<LuckyWheelConfigSO>();
  return table && table->TotalRate() > 0;
}

void JellyHome::MoveOntoBlock(HomeButton* button) {
  _blockScreen->SetActive(true);
  // All five buttons slide in, but just this one is moved onto the block; the others stay beneath
  // it, out of reach.
  OnShowButtons(kSlideSeconds);
  button->SetParent(_blockScreen->transform());
  button->SetActiveHandTutorial(true);
}

void JellyHome::CheckLevel() {
  _homeController->SetActiveWorldBlock(false);
  _blockScreen->SetActive(false);
  // An earlier gate may have left a button on the block; it goes back to its own parent before a
  // new gate is chosen.
  for (HomeButton* b : {_liveButton.get(), _supermarketButton.get(), _dailyButton.get(),
                        _decorButton.get(), _jobButton.get()})
    b->SetActiveHandTutorial(false)->ResetToCachedParent();
  _luckyWheelButton->SetActiveTutorial(false);

  // The first matching branch wins. Jelly 0 leaves Live, and Jelly 3 with Job 0 leaves Job. Jelly
  // 1 with Supermarket 0 leads to the supermarket once a level-up is pending or level 2 is
  // reached. Job 1 with Spin 0 offers the wheel if it has a table. Jelly 2 with the other counters
  // at 0 matches none of these and gets the full home.
  const TrackingPlayTime& t = User()->Tracking();
  if (t.Jelly == 0) {
    gate_ = Gate::Live;
    MoveOntoBlock(_liveButton.get());
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowBanner();
  } else if (t.Jelly == 3 && t.Job == 0) {
    gate_ = Gate::Job;
    MoveOntoBlock(_jobButton.get());
    ShowCollap();
  } else if (t.Jelly == 1 && t.Supermarket == 0 &&
             (Profiles()->User.IsLevelUp || Profiles()->User.Level >= 2)) {
    // Below level 2 with nothing pending no way on would show: the full home does instead.
    gate_ = Gate::Lead;
    // A pending level-up is shown first, and closing its popup continues the lead-in in
    // AfterLevelUp.
    if (Profiles()->User.IsLevelUp)
      ShowLevelUp();
    else
      ShowSupermarketTutorial();
  } else if (t.Job == 1 && t.Spin == 0 && HasWheelTable()) {
    gate_ = Gate::Wheel;
    // The wheel stands in the world, so the screen's own buttons and the money display are cleared
    // away; the money comes back in OnLuckyWheelButtonClicked or ShowFullHome.
    OnHideButtons(0);
    MoneyManager::Instance()->gameObject()->SetActive(false);
    _homeController->SetActiveWorldBlock(true);
    _luckyWheelButton->gameObject()->SetActive(true);
    _luckyWheelButton->SetActiveTutorial(true);
    MRECCollapManager::Instance()->HideCollap();
  } else {
    ShowFullHome();
    CheckLevelUp();
  }
}

void JellyHome::ShowFullHome() {
  gate_ = Gate::Full;
  OnShowButtons(kSlideSeconds);
  MoneyManager* money = MoneyManager::Instance();
  money->gameObject()->SetActive(true);
  money->SetCurrentParent(transform())->UpdateParent();
  _homeController->SetActiveDecor(true)->SetActiveLuckWheel(HasWheelTable());
  // The idle hint is started for the full home alone; after 7 seconds the timer's trigger calls
  // OnShowHandTutorial.
  _countdownTutorialLive->StartCountdown(kIdleHintSeconds);
}

void JellyHome::CheckLevelUp() {
  if (Profiles()->User.IsLevelUp) ShowLevelUp();
}

void JellyHome::ShowLevelUp() {
  if (auto* popup = UiManager->ShowPopup<Home::LevelUpPopup>())
    popup->RegisterOnHideAction([this] { AfterLevelUp(); });
}

// At level 2 the lead-in goes on to the daily login and the supermarket; at any other level a
// lead-in that would otherwise end with nothing on screen shows the full home.
void JellyHome::AfterLevelUp() {
  // Level 2 takes this path even when the popup was opened from the full home. At level 3 a
  // lead-in falls through to the full home, while a full home has nothing left to do.
  if (Profiles()->User.Level == 2) {
    auto* daily = UiManager->ShowPopup<DailyLoginPopup>();
    // Without a daily login popup there is no close to wait for, so the chain goes straight on.
    if (!daily) return ShowSupermarketTutorial();
    daily->ShowTutorial(true)->RegisterCloseCallback([this] { ShowSupermarketTutorial(); });
    return;
  }
  if (gate_ == Gate::Lead) ShowFullHome();
}

// The only way the lead-in reaches the supermarket: this popup's close, once per registration.
void JellyHome::ShowSupermarketTutorial() {
  auto* popup = UiManager->ShowPopup<Home::SupermarketTutorialPopup>();
  if (!popup) {
    eng::Log::Error("JellyHome: no supermarket tutorial popup; the full home shows instead");
    return ShowFullHome();
  }
  // The handler captures nothing, so it does not depend on this screen still being there.
  popup->RegisterListenOnCloseTrigger([] {
    LoadScene(GameConfig::SupermarketScene);
    ShowCollap();
  });
}

void JellyHome::OnShowHandTutorial() {
  Games::HandTutorial* hand = Games::HandTutorial::Instance();
  hand->SetActiveHand(true);
  // Keeping the local values and then zeroing the position puts the hand at Live's origin; as a
  // child it also follows Live's slides.
  hand->transform()->SetParent(_liveButton->transform(), false);
  hand->transform()->set_localPosition({0, 0, 0});
}

void JellyHome::OnHideDecorPanel(float) {
  OnShowButtons(kSlideSeconds);
  ServiceLocator::Global()->Get<GameSession>()->UpdateAvatar();
  RefreshProfile();
}

void JellyHome::ShowUnlockNotice(const std::string& text) {
  if (auto* notice = UiManager->ShowPopup<PopupUnlockAt>()) notice->SetContent(text);
}

void JellyHome::OnLiveButtonClicked() {
  Click();
  OnHide();
  OnHideButtons(kSlideSeconds);
  // Live was found: the idle hint must not come back under the next popups.
  _countdownTutorialLive->StopCountdown();
  DataUser* user = User();
  // The flag is saved before the first game is prepared, so the next Live click offers the mode
  // choice, and CheckLocalize accepts a saved language from now on.
  if (user->DataSave().IsFirstGame) {
    user->DataSave().IsFirstGame = false;
    user->SaveData();
    ServiceLocator::Global()->Get<GameSession>()->FoodType = EFoodType::Jelly;
    UiManager->ShowPopup<Home::PopupPrepare>();
  } else {
    UiManager->ShowPopup<PopupSelectMode>();
  }
  Games::HandTutorial::Instance()->SetActiveHand(false);
}

void JellyHome::OnJobButtonClicked() {
  Click();
  // Job needs three Live games: Jelly 1 leaves 2, which replaces the $ in the text, Jelly 2 leaves
  // 1 and takes the singular text, and Jelly 3 or more goes on to the job.
  const int left = 3 - User()->Tracking().Jelly;
  if (left == 1)
    return ShowUnlockNotice(eng::KeyText::Localize("You need to Live 1 time to unlock!"));
  if (left > 1) {
    std::string text = eng::KeyText::Localize("You need to Live $ times to unlock!");
    if (size_t at = text.find('$'); at != std::string::npos)
      text.replace(at, 1, std::to_string(left));
    return ShowUnlockNotice(text);
  }
  PassFirstClick("job_click", [] {
    LoadScene(GameConfig::JobGameScene);
    ShowCollap();
  });
}

void JellyHome::OnSupermarketButtonClicked() {
  Click();
  PassFirstClick("supermarket_click", [] {
    LoadScene(GameConfig::SupermarketScene);
    ShowCollap();
  });
}

void JellyHome::OnDecorButtonClicked() {
  Click();
  // The continuation may run after an ad, when this screen may be gone, so the reference is tested
  // at that point.
  eng::Ref<JellyHome> self(this);
  PassFirstClick("decor_click", [self] {
    if (!self) return;
    self->_decorPanel->OnShow();
    self->OnHideButtons(kSlideSeconds);
    ShowCollap();
  });
}

void JellyHome::OnDailyButtonClicked() {
  Click();
  if (auto* daily = UiManager->ShowPopup<DailyLoginPopup>()) daily->ShowTutorial(false);
}

void JellyHome::OnLuckyWheelButtonClicked() {
  Click();
  if (User()->Tracking().Job < 1)
    return ShowUnlockNotice(eng::KeyText::Localize("You need to do Part time job 1 time!"));
  eng::Ref<JellyHome> self(this);
  PassFirstClick("lucky_click", [self] {
    if (!self) return;
    self->OnHide();
    // Also lifts the world block that the wheel gate put up.
    self->_homeController->SetActiveWorldBlock(false)->SetActiveDecor(false)->SetActiveLuckWheel(
        false);
    MoneyManager::Instance()->gameObject()->SetActive(true);
    self->UiManager->ShowPopup<LuckyWheelPopup>();
  });
}
