/*
 * Builds and runs two home popups: one renames the player, the other shows the profile with its
 * settings. Each Build creates the parts first, then a draw function styles them by path. The
 * buttons wired in OnInit close a popup through the UIManager under its type name, or call OnHide
 * directly when there is no manager. The profile popup opens the rename popup and hands it a
 * callback; confirming there saves the name, refreshes the home header and calls back once. Both
 * popups call the ad managers when they open and when they close.
 */
#include "game/home/profile/profile_popups.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas.h"
#include "game/ads/ads_manager.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "game/home/common/popup_look.h"
#include "game/home/profile/profile_panel.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

using Framework::AudioHelper;
using Framework::VibrationManager;
using Games::GameConfig;

namespace ui = GameScenes::ui;

namespace {
void Click() { AudioHelper::PlaySound(ESound::click); }
}  // namespace

// ---- PopupRename ----

namespace {
// Needs the panel, input and buttons that Build has already created, since the rows find them by
// path and the labels hang on them.
void DrawLookRename(PopupRename* p) {
  Home::PopupLook::Backdrop(p);
  {
    // The order of the rows matters: a row with a name renames its object, and later rows use the
    // new path. "Panel/Input" becomes "NameInput" first, so its text is then found at
    // "Panel/NameInput/Text".
    const ui::StyleRow rows[] = {
        {"Panel", {.pos = {0, 200}, .size = {880, 620}, .sprite = "home/popup_panel"}},
        {"Panel/Input",
         {.name = "NameInput", .pos = {0, 40}, .size = {700, 120}, .sprite = "home/input"}},
        {"Panel/NameInput/Text",
         {.size = {660, 110}},
         ui::TextStyle{.fontSize = 48, .alignment = eng::TextAnchor::MiddleLeft}},
        {"Panel/ButtonConfirm",
         {.name = "RenameConfirmButton",
          .pos = {0, -180},
          .size = {420, 140},
          .sprite = "scenes/button"}},
        {"Panel/ButtonClose",
         {.name = "RenameCloseButton",
          .pos = {-20, -20},
          .size = {100, 100},
          .anchor = {1, 1},
          .sprite = "common/close"}}};
    ui::StyleLook(p->transform(), rows);
  }
  ui::Label(p->_panel.get(), {.name = "Title", .pos = {0, 210}, .size = {700, 90}},
            {.text = "New name", .fontSize = 56, .bold = true});
  Home::PopupLook::ButtonLabel(p->_confirmButton.get(), "OK", 52);
  Home::PopupLook::ButtonLabel(p->_closeButton.get(), "X", 52);
  // OnShow swaps these two on the confirm button, depending on the player's level.
  p->_interactiveSprite = Home::PopupLook::Pic("scenes/button");
  p->_unInteractiveSprite = Home::PopupLook::Pic("home/button_grey");
}
}  // namespace

PopupRename* PopupRename::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Rect(parent, {.name = "PopupRename"});
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  auto* p = root->gameObject()->AddComponent<PopupRename>();
  p->_panel = ui::Rect(root, {.name = "Panel"});
  eng::RectTransform* input =
      ui::Rect(p->_panel.get(), {.name = "Input", .color = eng::Color::white()});
  p->_inputField = input->gameObject()->AddComponent<eng::InputField>();
  p->_inputField->textComponent = ui::Part<eng::Text>(input, "Text");
  p->_confirmButton = ui::PlainButton(p->_panel.get(), "ButtonConfirm");
  p->_closeButton = ui::PlainButton(p->_panel.get(), "ButtonClose");
  DrawLookRename(p);
  return p;
}

// Looks the service up on first use and keeps it, so it works whether Start or OnShow comes first.
Profile::ProfileManager* PopupRename::Manager() {
  if (!_profileManager) _profileManager = ServiceLocator::Global()->Get<Profile::ProfileManager>();
  return _profileManager.get();
}

void PopupRename::Start() { Manager(); }

void PopupRename::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"Panel", _panel},
                                         {"Input", _inputField},
                                         {"ButtonConfirm", _confirmButton},
                                         {"ButtonClose", _closeButton}});
  _confirmButton->onClick.AddListener([this] { OnConfirmClicked(); });
  _closeButton->onClick.AddListener([this] { OnCloseClicked(); });
  // Puts a new popup into its hidden state: the close button is off and the panel turns to
  // kTurnDegrees, from where OnShow turns it back to 0. The base hide follows when that turn ends.
  OnHide();
}

// A new callback replaces one still waiting, so only the last one registered gets the name.
void PopupRename::RegisterCallback(std::function<void(const std::string&)> callback) {
  _onChangeNameAction = std::move(callback);
}

void PopupRename::OnShow() {
  MRECCollapManager::Instance()->HideAndStopCollap();
  if (AdsManager::instance) AdsManager::instance->ShowMRECsBottom();
  // Checked at every showing, so a level gained in between counts. At level 4 the button is grey
  // and off; at level 5 it works.
  const bool allowed = Manager()->User.Level >= kMinLevel;
  _confirmButton->interactable = allowed;
  if (auto* image = _confirmButton->GetComponent<eng::Image>())
    image->set_sprite(allowed ? _interactiveSprite : _unInteractiveSprite);
  // Each showing starts with an empty field, not with the current name or the text typed last
  // time.
  _inputField->set_text("");
  PopupBase::OnShow();
  // Also stops a hide still turning the panel; if it ran to its end, its completion would call
  // PopupBase::OnHide and hide the popup just shown.
  eng::Tweens::Kill(_panel.get());
  eng::DOPunchScale(_panel.get(), {0.1f, 0.1f, 0.1f}, GameConfig::DefaultDuration, 10, 1);
  // The close button works only after the panel has turned upright, so a tap during the opening
  // cannot start a hide.
  eng::DOLocalRotate(_panel.get(), {0, 0, 0}, GameConfig::DefaultDuration)
      .SetEase(eng::Ease::OutBack)
      .OnComplete([this] { _closeButton->interactable = true; });
}

// Plays the closing turn first and leaves PopupBase::OnHide to its completion, so the popup is
// still up for DefaultDuration after this returns. The close button goes off at once, which keeps
// a second tap from starting the hide again.
void PopupRename::OnHide() {
  _closeButton->interactable = false;
  eng::Tweens::Kill(_panel.get());
  eng::DOPunchScale(_panel.get(), {0.1f, 0.1f, 0.1f}, GameConfig::DefaultDuration, 10, 1);
  eng::DOLocalRotate(_panel.get(), {0, 0, kTurnDegrees}, GameConfig::DefaultDuration)
      .SetEase(eng::Ease::InBack)
      .OnComplete([this] { PopupBase::OnHide(); });
}

// Asks the manager to hide the popup under its type name when there is one. OnInit must have run
// for UiManager to be set.
void PopupRename::Hide() {
  if (UiManager)
    UiManager->HidePopupByKey(TypeName());
  else
    OnHide();
}

void PopupRename::OnConfirmClicked() {
  Click();
  VibrationManager::Instance()->Haptic(VibrationManager::EHapticType::LightImpact);
  if (AdsManager::instance) {
    AdsManager::instance->HideMRECs();
    AdsManager::instance->ShowBannerOnly();
  }
  const std::string typed = _inputField->text();
  Manager()->SetName(typed);
  // The header does not listen to OnNameChanged, so it is told here, after SetName has stored the
  // new name. It may be absent from the scene.
  if (auto* panel = eng::Engine::Current().FindObjectOfType<ProfilePanel>()) panel->UpdateName();
  // The callback is moved out and the member cleared before the call. It therefore runs once, and
  // a callback registered during the call is kept for the next confirm.
  if (auto action = std::move(_onChangeNameAction)) {
    _onChangeNameAction = nullptr;
    eng::Guarded("PopupRename.onChangeName", [&] { action(typed); });
  }
  Hide();
}

void PopupRename::OnCloseClicked() {
  Click();
  // The rectangle shown with the popup goes with it, as on OK: left up, it covers Live.
  if (AdsManager::instance) {
    AdsManager::instance->HideMRECs();
    AdsManager::instance->ShowBannerOnly();
  }
  Hide();
  // Counterpart of HideAndStopCollap in OnShow, called once the hide has been asked for.
  MRECCollapManager::Instance()->ShowCollap();
}

// ---- ProfilePopup ----

namespace {
void DrawLookProfile(ProfilePopup* p) {
  {
    // The empty path is the popup's root. As in the rename popup, rows that rename come before
    // rows that use the new name: "ButtonName" turns into "ProfileNameButton", and only then is
    // its "Name" text addressed.
    const ui::StyleRow rows[] = {
        {"", {.size = {eng::kReferenceWidth, eng::kReferenceHeight}}},
        {"Dim",
         {.name = "ProfileDim",
          .size = {eng::kReferenceWidth, eng::kReferenceHeight},
          .sprite = "home/dim"}},
        {"Panel", {.pos = {0, 80}, .size = {900, 1200}}},
        {"Panel/Container", {.size = {900, 1200}, .sprite = "home/popup_panel"}},
        {"Panel/Container/Avatar", {.pos = {0, 340}, .size = {260, 260}}},
        {"Panel/Container/ButtonName",
         {.name = "ProfileNameButton",
          .pos = {0, 110},
          .size = {620, 120},
          .sprite = "home/input"}},
        {"Panel/Container/ProfileNameButton/Name",
         {.size = {580, 110}},
         ui::TextStyle{.fontSize = 52, .bold = true}},
        {"Panel/Container/ButtonClose",
         {.name = "ProfileCloseButton",
          .pos = {-20, -20},
          .size = {100, 100},
          .anchor = {1, 1},
          .sprite = "common/close"}},
        {"Panel/Container/SettingPanel", {.pos = {0, -260}, .size = {760, 220}}}};
    ui::StyleLook(p->transform(), rows);
  }
  Home::PopupLook::ButtonLabel(p->_closeButton.get(), "X", 52);
  ui::Label(p->_container.get(), {.name = "Title", .pos = {0, 530}, .size = {700, 90}},
            {.text = "Profile", .fontSize = 60, .bold = true});
  ui::Label(p->_container.get(), {.name = "SettingsTitle", .pos = {0, -110}, .size = {700, 70}},
            {.text = "Settings", .fontSize = 44, .bold = true});
  SettingPanel* settings = p->_settingPanel.get();
  // Three switches 200 wide with two gaps of 40 take 3 * 200 + 2 * 40 = 680, which fits the 760 of
  // the setting panel.
  ui::Row(settings->GetComponent<eng::RectTransform>(), {.spacing = 40});
  struct Switch {
    SettingButton* button;
    const char* name;
    const char* on;
    const char* off;
  };
  // One row per switch: its object name and its two pictures. The "on" picture is only the
  // starting look; SettingButton::Refresh chooses between the two from the saved setting.
  for (const Switch& s :
       {Switch{settings->_soundButton.get(), "SoundButton", "home/sound_on", "home/sound_off"},
        Switch{settings->_musicButton.get(), "MusicButton", "home/music_on", "home/music_off"},
        Switch{settings->_vibrateButton.get(), "VibrateButton", "home/vibrate_on",
               "home/vibrate_off"}}) {
    ui::Style(s.button->GetComponent<eng::RectTransform>(),
              {.name = s.name, .size = {200, 200}, .sprite = s.on});
    s.button->_onSprite = Home::PopupLook::Pic(s.on);
    s.button->_offSprite = Home::PopupLook::Pic(s.off);
  }
}
}  // namespace

ProfilePopup* ProfilePopup::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Rect(parent, {.name = "ProfilePopup"});
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  auto* p = root->gameObject()->AddComponent<ProfilePopup>();
  // The dim layer is itself a button and is created before the panel, so that it lies behind it
  // and takes the taps beside it.
  p->_closeFullscreenButton = ui::PlainButton(root, "Dim");
  p->_panel = ui::Rect(root, {.name = "Panel"});
  p->_container = ui::Rect(p->_panel.get(), {.name = "Container"});
  p->_avatarImage = ui::Part<eng::Image>(p->_container.get(), "Avatar");
  p->_nameButton = ui::PlainButton(p->_container.get(), "ButtonName");
  p->_nameText = ui::Part<eng::Text>(p->_nameButton->transform(), "Name");
  p->_closeButton = ui::PlainButton(p->_container.get(), "ButtonClose");
  p->_settingPanel = SettingPanel::Build(p->_container.get());
  DrawLookProfile(p);
  return p;
}

void ProfilePopup::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"Dim", _closeFullscreenButton},
                                          {"Panel", _panel},
                                          {"Container", _container},
                                          {"Avatar", _avatarImage},
                                          {"ButtonName", _nameButton},
                                          {"Name", _nameText},
                                          {"ButtonClose", _closeButton},
                                          {"SettingPanel", _settingPanel}});
  _settingPanel->OnInit(manager);
  // The X and the dim layer close the popup in the same way.
  for (eng::Button* b : {&*_closeButton, &*_closeFullscreenButton})
    b->onClick.AddListener([this] { Close(); });
  _nameButton->onClick.AddListener([this] {
    Click();
    if (!UiManager) return;
    // The profile popup stays open underneath and only waits for the name. The callback holds a
    // Ref and tests it, because this popup may be gone by the time the player confirms.
    if (auto* rename = UiManager->ShowPopup<PopupRename>())
      rename->RegisterCallback([self = eng::Ref<ProfilePopup>(this)](const std::string& name) {
        if (self) self->UpdateName(name);
      });
  });
}

// Both close buttons end here. The collapsible ad stopped in OnShow is asked for again after the
// hide.
void ProfilePopup::Close() {
  if (UiManager)
    UiManager->HidePopupByKey(TypeName());
  else
    OnHide();
  MRECCollapManager::Instance()->ShowCollap();
}

void ProfilePopup::OnShow() {
  MRECCollapManager::Instance()->HideAndStopCollap();
  if (AdsManager::instance) AdsManager::instance->ShowMRECsBottom();
  PopupBase::OnShow();
  // The switches read the saved settings again before the popup grows into view.
  _settingPanel->OnShow();
  // A growth left over from an earlier showing is stopped before the scale goes back to 0;
  // otherwise two tweens would set the same scale. The container then grows to 1 within
  // kGrowDuration.
  eng::Tweens::Kill(_container.get());
  _container->set_localScale({0, 0, 0});
  eng::DOScale(_container.get(), 1.0f, kGrowDuration).SetEase(eng::Ease::OutBack);
  GameSession* session = nullptr;
  if (ServiceLocator::Global()->TryGet(session)) _avatarImage->set_sprite(session->Avatar);
  // Name and avatar are read at every showing, so changes made while the popup was closed appear.
  // Without a session the old avatar stays.
  UpdateName(ServiceLocator::Global()->Get<Profile::ProfileManager>()->User.Name);
}

void ProfilePopup::UpdateName(const std::string& userName) { _nameText->text = userName; }
