#include "game/home/hub/jelly_home.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/tween/tween.h"
#include "game/ads/ads_manager.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/money/money_manager.h"
#include "game/core/session/game_session.h"
#include "game/home/daily/daily_login_popup.h"
#include "game/home/language/popup_language.h"
#include "game/home/luckywheel/lucky_wheel_popup.h"
#include "game/home/mission/popup_daily_missions.h"
#include "game/home/order/popup_prepare.h"
#include "game/home/profile/level_up_popup.h"
#include "game/home/profile/profile_manager.h"
#include "game/home/profile/profile_popups.h"
#include "game/home/settings/popup_setting.h"

namespace {

using Games::GameConfig;

DataUser* User() { return DataManager::Instance()->GetData<DataUser>(); }

void Click() { Framework::AudioHelper::PlaySound(ESound::click); }

void LoadScene(const char* path) {
  SceneLoader* loader = nullptr;
  if (ServiceLocator::Global()->TryGet(loader))
    loader->FadeIn(path);
  else
    eng::Log::Warning("No scene loader: staying home instead of opening {}", path);
}

void ShowCollap() {
  if (MRECCollapManager::HasInstance()) MRECCollapManager::Instance()->ShowCollap();
}
void HideCollap() {
  if (MRECCollapManager::HasInstance()) MRECCollapManager::Instance()->HideCollap();
}
void HideAndStopCollap() {
  if (MRECCollapManager::HasInstance()) MRECCollapManager::Instance()->HideAndStopCollap();
}

// The first-click interstitial gate; without an ads service the way on opens at once.
void PassFirstClick(const std::string& key, std::function<void()> next) {
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowAdCheckFirstClick(std::move(next), key);
  else
    next();
}

void SetActive(const eng::Ref<eng::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

eng::Button* NewButton(const std::string& name, eng::Transform* parent, const std::string& label) {
  eng::RectTransform* rt = eng::UI::CreateElement(name, parent);
  rt->set_sizeDelta({300, 130});
  rt->gameObject()->AddComponent<eng::Image>();
  auto* button = rt->gameObject()->AddComponent<eng::Button>();
  eng::RectTransform* text = eng::UI::CreateElement("Text", rt);
  text->set_sizeDelta({300, 130});
  text->gameObject()->AddComponent<eng::Text>()->text = label;
  return button;
}

HomeButton* NewHomeButton(const std::string& name, eng::Transform* parent,
                          const std::string& label) {
  eng::Button* button = NewButton(name, parent, label);
  auto* home = button->gameObject()->AddComponent<HomeButton>();
  home->_button = button;
  eng::RectTransform* hand = eng::UI::CreateElement("Hand", button->transform());
  hand->gameObject()->AddComponent<eng::Image>();
  home->_handTutorial = hand->gameObject();
  return home;
}

Profile::ProfileManager* Profiles() {
  Profile::ProfileManager* profiles = nullptr;
  ServiceLocator::Global()->TryGet(profiles);
  return profiles;
}

}  // namespace

// ---- HomeButton ----

void HomeButton::OnInit() {
  _rect = GetComponent<eng::RectTransform>();
  if (isActiveAndEnabled()) Listen();
  SetCachedParent();
  SetActiveHandTutorial(false);
}

HomeButton* HomeButton::SetParent(eng::Transform* parent) {
  transform()->SetParent(parent);
  return this;
}

HomeButton* HomeButton::SetCachedParent() {
  _cachedParent = transform()->parent();
  return this;
}

HomeButton* HomeButton::ResetToCachedParent() {
  if (_cachedParent) transform()->SetParent(_cachedParent.get());
  return this;
}

HomeButton* HomeButton::SetActiveHandTutorial(bool active) {
  SetActive(_handTutorial, active);
  return this;
}

void HomeButton::SetAnchorPositionX(float x) {
  if (_rect) _rect->set_anchoredPosition({x, _rect->anchoredPosition().y});
}

void HomeButton::SetAnchorPositionY(float y) {
  if (_rect) _rect->set_anchoredPosition({_rect->anchoredPosition().x, y});
}

void HomeButton::OnEnable() { Listen(); }

// Also from OnInit: the button may be set after the component was enabled.
void HomeButton::Listen() {
  clicked_.Disconnect();
  if (_button) clicked_ = _button->onClick.AddListener(this, [this] { onClick.Invoke(); });
}

// ---- PopupUnlockAt ----

PopupUnlockAt* PopupUnlockAt::Build(eng::Transform* parent) {
  eng::RectTransform* root = eng::UI::CreateElement("PopupUnlockAt", parent);
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  auto* p = root->gameObject()->AddComponent<PopupUnlockAt>();
  p->_panel = eng::UI::CreateElement("Panel", root);
  eng::RectTransform* text = eng::UI::CreateElement("Content", p->_panel.get());
  text->set_sizeDelta({900, 120});
  p->_contentText = text->gameObject()->AddComponent<eng::Text>();
  return p;
}

void PopupUnlockAt::OnShow() {
  PopupBase::OnShow();
  eng::Tweens::Kill(this);
  eng::Tweens::DelayedCall(kShowSeconds, [this] { OnHide(); }).SetTarget(this);
}

void PopupUnlockAt::SetContent(const std::string& text) {
  if (_contentText) _contentText->text = text;
}

// ---- PopupSelectMode ----

PopupSelectMode* PopupSelectMode::Build(eng::Transform* parent) {
  eng::RectTransform* root = eng::UI::CreateElement("PopupSelectMode", parent);
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  auto* p = root->gameObject()->AddComponent<PopupSelectMode>();
  p->_btnJelly = NewButton("ButtonJelly", root, "Jelly");
  p->_btnJelly->GetComponent<eng::RectTransform>()->set_anchoredPosition({0, 150});
  p->_btnDalgona = NewButton("ButtonDalgona", root, "Dalgona");
  p->_btnBack = NewButton("ButtonBack", root, "Back");
  p->_btnBack->GetComponent<eng::RectTransform>()->set_anchoredPosition({0, -150});
  return p;
}

void PopupSelectMode::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  _gameSession = ServiceLocator::Global()->Get<GameSession>();
  auto wire = [this](eng::Ref<eng::Button>& b, void (PopupSelectMode::*fn)()) {
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, [this, fn] { (this->*fn)(); });
  };
  wire(_btnJelly, &PopupSelectMode::ClickJelly);
  wire(_btnDalgona, &PopupSelectMode::ClickDalgona);
  wire(_btnBack, &PopupSelectMode::ClickBack);
}

void PopupSelectMode::OnShow() {
  PopupBase::OnShow();
  if (AdsManager* ads = AdsManager::instance.get()) ads->HideBanner();
  ShowCollap();
}

void PopupSelectMode::OnHide() {
  PopupBase::OnHide();
  HideAndStopCollap();
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowBanner();
}

void PopupSelectMode::Click() {
  if (Framework::AudioManager* audio = Framework::AudioManager::Instance())
    audio->PlaySound(ESound::click, 1);
  Framework::VibrationManager::Instance()->Haptic(
      Framework::VibrationManager::EHapticType::LightImpact);
}

void PopupSelectMode::ClickJelly() {
  Click();
  if (_gameSession) _gameSession->FoodType = EFoodType::Jelly;
  OnHide();
  if (UiManager) UiManager->ShowPopup<Home::PopupPrepare>();
}

void PopupSelectMode::ClickDalgona() {
  Click();
  if (_gameSession) _gameSession->FoodType = EFoodType::Dalgona;
  OnHide();
  if (UiManager) UiManager->ShowPopup<Home::PopupPrepare>();
  if (Framework::AudioManager* audio = Framework::AudioManager::Instance()) {
    audio->StopAllMusic();
    audio->PlayMusic(EMusic::bgm_dalgona, 0.6f);
  }
}

void PopupSelectMode::ClickBack() {
  Click();
  OnHide();
  if (UiManager) UiManager->ShowScreen<JellyHome>();
}

// ---- JellyHome ----

JellyHome* JellyHome::Build(eng::Transform* parent) {
  eng::RectTransform* root = eng::UI::CreateElement("JellyHome", parent);
  root->set_anchorMin({0, 0});
  root->set_anchorMax({1, 1});
  root->set_sizeDelta({0, 0});
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  auto* h = root->gameObject()->AddComponent<JellyHome>();
  h->_profileHeader = eng::UI::CreateElement("ProfileHeader", root);
  h->_supermarketButton = NewHomeButton("SupermarketButton", root, "Supermarket");
  h->_decorButton = NewHomeButton("DecorButton", root, "Decor");
  h->_dailyButton = NewHomeButton("DailyButton", root, "Daily");
  h->_jobButton = NewHomeButton("JobButton", root, "Job");
  h->_liveButton = NewHomeButton("LiveButton", root, "Live");
  h->_missionsButton = NewButton("MissionsButton", root, "Missions");
  h->_profileButton = NewButton("ProfileButton", root, "Profile");
  h->_settingsButton = NewButton("SettingsButton", root, "Settings");
  eng::RectTransform* block = eng::UI::CreateElement("BlockScreen", root);
  block->set_anchorMin({0, 0});
  block->set_anchorMax({1, 1});
  block->set_sizeDelta({0, 0});
  block->gameObject()->AddComponent<eng::Image>()->color = {0, 0, 0, 0.5f};
  h->_blockScreen = block->gameObject();
  block->gameObject()->SetActive(false);
  h->_countdownTutorialLive = root->gameObject()->AddComponent<Games::CountdownTimer>();
  eng::RectTransform* hand = eng::UI::CreateElement("HandTutorial", root);
  hand->gameObject()->AddComponent<eng::Image>();
  h->_handTutorial = hand->gameObject();
  hand->gameObject()->SetActive(false);
  return h;
}

void JellyHome::OnInit(UIManager* manager) {
  ScreenBase::OnInit(manager);
  for (auto* b : {&_jobButton, &_decorButton, &_dailyButton, &_supermarketButton, &_liveButton})
    if (*b) (*b)->OnInit();
  OnHideButtons(0);
  auto wire = [this](eng::Ref<HomeButton>& b, void (JellyHome::*fn)()) {
    if (b) b->onClick.AddListener(this, [this, fn] { (this->*fn)(); });
  };
  wire(_jobButton, &JellyHome::OnJobButtonClicked);
  wire(_liveButton, &JellyHome::OnLiveButtonClicked);
  wire(_decorButton, &JellyHome::OnDecorButtonClicked);
  wire(_supermarketButton, &JellyHome::OnSupermarketButtonClicked);
  wire(_dailyButton, &JellyHome::OnDailyButtonClicked);
  if (_luckyWheelWorldButton)
    _luckyWheelWorldButton->onClick.AddListener(this, [this] { OnLuckyWheelButtonClicked(); });
  auto open = [this](eng::Ref<eng::Button>& b, std::function<void()> show) {
    if (b)
      b->onClick.AddListener(this, [this, show] {
        Click();
        if (UiManager) show();
      });
  };
  open(_missionsButton, [this] { UiManager->ShowPopup<DailyMission::PopupDailyMissions>(); });
  open(_profileButton, [this] { UiManager->ShowPopup<ProfilePopup>(); });
  open(_settingsButton, [this] { UiManager->ShowPopup<PopupSetting>(); });
  // The decor panel is not part of this home: its button stays, but leads nowhere yet.
  if (_decorButton && _decorButton->_button) _decorButton->_button->interactable = false;
  if (_countdownTutorialLive)
    _countdownTutorialLive->OnTrigger.Connect(this, [this] { OnShowHandTutorial(); });
}

void JellyHome::OnShow() {
  CheckLocalize();
  CheckLevel();
  ScreenBase::OnShow();
  if (MoneyManager* money = MoneyManager::Instance()) money->RefreshMoney();
  if (UiManager)
    if (auto* daily = UiManager->GetPopup<DailyLoginPopup>()) daily->CheckNotification();
  if (Framework::AudioManager* audio = Framework::AudioManager::Instance())
    audio->PlayMusicIfNotPlaying(EMusic::BGM_noel, 1);
}

void JellyHome::OnHide() { ScreenBase::OnHide(); }

// Shown and hidden anchored positions: profile header y, then the buttons.
void JellyHome::OnShowButtons(float) {
  if (_profileHeader) _profileHeader->set_anchoredPosition({0, -60});
  if (_supermarketButton) _supermarketButton->SetAnchorPositionX(50);
  if (_decorButton) _decorButton->SetAnchorPositionX(-30);
  if (_dailyButton) _dailyButton->SetAnchorPositionX(50);
  if (_jobButton) _jobButton->SetAnchorPositionX(-30);
  if (_liveButton) _liveButton->SetAnchorPositionY(340);
}

void JellyHome::OnHideButtons(float) {
  if (_profileHeader) _profileHeader->set_anchoredPosition({0, 400});
  if (_supermarketButton) _supermarketButton->SetAnchorPositionX(-250);
  if (_decorButton) _decorButton->SetAnchorPositionX(250);
  if (_dailyButton) _dailyButton->SetAnchorPositionX(-250);
  if (_jobButton) _jobButton->SetAnchorPositionX(250);
  if (_liveButton) _liveButton->SetAnchorPositionY(-400);
}

void JellyHome::CheckLocalize() {
  const DataSaveUser& save = User()->DataSave();
  const std::string& language = save.CurrentLanguage;
  bool blank = std::all_of(language.begin(), language.end(),
                           [](unsigned char c) { return std::isspace(c); });
  if (!save.IsFirstGame && !blank) {
    eng::KeyText::SetLanguage(language);
    return;
  }
  eng::KeyText::SetLanguage("English");
  if (UiManager) UiManager->ShowPopup<Home::PopupLanguage>();
}

void JellyHome::MoveOntoBlock(HomeButton* button) {
  SetActive(_blockScreen, true);
  OnShowButtons(0.5f);
  if (!button) return;
  if (_blockScreen) button->SetParent(_blockScreen->transform());
  button->SetActiveHandTutorial(true);
}

void JellyHome::CheckLevel() {
  SetActive(_worldBlockGo, false);
  SetActive(_blockScreen, false);
  for (auto* b : {&_liveButton, &_supermarketButton, &_dailyButton, &_decorButton, &_jobButton})
    if (*b) (*b)->SetActiveHandTutorial(false)->ResetToCachedParent();
  if (_luckyWheelButton) _luckyWheelButton->SetActiveTutorial(false);

  const TrackingPlayTime& t = User()->Tracking();
  MoneyManager* money = MoneyManager::Instance();
  if (t.Jelly == 0) {
    gate_ = Gate::Live;
    MoveOntoBlock(_liveButton.get());
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowBanner();
  } else if (t.Jelly == 3 && t.Job == 0) {
    gate_ = Gate::Job;
    MoveOntoBlock(_jobButton.get());
    ShowCollap();
  } else if (t.Jelly == 1 && t.Supermarket == 0) {
    gate_ = Gate::Lead;
    Profile::ProfileManager* profiles = Profiles();
    if (profiles && profiles->User.IsLevelUp)
      ShowLevelUp();
    else if (profiles && profiles->User.Level >= 2)
      SupermarketTutorialThenScene();
    else
      // No way forward would show here: the full home is offered instead.
      gate_ = Gate::Full;
  } else if (t.Job == 1 && t.Spin == 0) {
    gate_ = Gate::Wheel;
    OnHideButtons(0);
    if (money) money->gameObject()->SetActive(false);
    SetActive(_worldBlockGo, true);
    if (_luckyWheelButton) {
      _luckyWheelButton->gameObject()->SetActive(true);
      _luckyWheelButton->SetActiveTutorial(true);
    }
    HideCollap();
  } else {
    gate_ = Gate::Full;
  }
  if (gate_ != Gate::Full) return;
  OnShowButtons(0.5f);
  if (money) {
    money->gameObject()->SetActive(true);
    money->SetCurrentParent(transform());
    money->UpdateParent();
  }
  SetActive(_decorGo, true);
  SetActive(_luckyWheelGo, true);
  if (_countdownTutorialLive) _countdownTutorialLive->StartCountdown(kIdleHintSeconds);
  CheckLevelUp();
}

void JellyHome::CheckLevelUp() {
  Profile::ProfileManager* profiles = Profiles();
  if (profiles && profiles->User.IsLevelUp) ShowLevelUp();
}

void JellyHome::ShowLevelUp() {
  if (!UiManager) return;
  auto* popup = UiManager->ShowPopup<Home::LevelUpPopup>();
  if (!popup) return;
  popup->RegisterOnHideAction([this] {
    Profile::ProfileManager* profiles = Profiles();
    if (!profiles || profiles->User.Level != 2 || !UiManager) return;
    auto* daily = UiManager->ShowPopup<DailyLoginPopup>();
    if (!daily) return SupermarketTutorialThenScene();
    daily->ShowTutorial(true)->RegisterCloseCallback([this] { SupermarketTutorialThenScene(); });
  });
}

void JellyHome::SupermarketTutorialThenScene() {
  eng::Log::Info("Supermarket tutorial popup not available: opening the supermarket");
  LoadScene(GameConfig::SupermarketScene);
  ShowCollap();
}

void JellyHome::OnShowHandTutorial() {
  if (!_handTutorial || !_liveButton) return;
  _handTutorial->SetActive(true);
  _handTutorial->transform()->SetParent(_liveButton->transform(), false);
  _handTutorial->transform()->set_localPosition({0, 0, 0});
}

void JellyHome::ShowUnlockNotice(const std::string& text) {
  if (!UiManager) return;
  if (auto* popup = UiManager->ShowPopup<PopupUnlockAt>()) popup->SetContent(text);
}

void JellyHome::OnLiveButtonClicked() {
  Click();
  OnHide();
  OnHideButtons(0.5f);
  DataUser* user = User();
  if (user->DataSave().IsFirstGame) {
    user->DataSave().IsFirstGame = false;
    user->SaveData();
    ServiceLocator::Global()->Get<GameSession>()->FoodType = EFoodType::Jelly;
    if (UiManager) UiManager->ShowPopup<Home::PopupPrepare>();
  } else if (UiManager) {
    UiManager->ShowPopup<PopupSelectMode>();
  }
  SetActive(_handTutorial, false);
}

void JellyHome::OnJobButtonClicked() {
  Click();
  int left = 3 - User()->Tracking().Jelly;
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
  eng::Log::Info("Decor panel not available");
}

void JellyHome::OnDailyButtonClicked() {
  Click();
  if (!UiManager) return;
  if (auto* daily = UiManager->ShowPopup<DailyLoginPopup>()) daily->ShowTutorial(false);
}

void JellyHome::OnLuckyWheelButtonClicked() {
  Click();
  if (User()->Tracking().Job < 1)
    return ShowUnlockNotice(eng::KeyText::Localize("You need to do Part time job 1 time!"));
  PassFirstClick("lucky_click", [this] {
    OnHide();
    SetActive(_worldBlockGo, false);
    SetActive(_decorGo, false);
    SetActive(_luckyWheelGo, false);
    if (MoneyManager* money = MoneyManager::Instance()) money->gameObject()->SetActive(true);
    if (UiManager) UiManager->ShowPopup<LuckyWheelPopup>();
  });
}
