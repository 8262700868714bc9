/*
 * Runs the settings popup: builds its widgets in code, flips the music, sound and vibration
 * switches, and turns the panel in and out. A press reads the stored value, inverts it, draws and
 * stores the result through Write, then hands it to the audio or vibration manager. The store is
 * either the user record or the preferences, picked on each read and write by one flag. Build
 * creates the references that OnInit checks and attaches listeners to, so it has to come first.
 * OnInit also starts a hide, which leaves the popup waiting for OnShow.
 */
#include "game/home/settings/popup_setting.h"

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/home/common/popup_look.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

using Framework::AudioHelper;
using Framework::AudioManager;
using Framework::VibrationManager;
namespace ui = GameScenes::ui;

namespace {

// Returns null when there is no data manager, and otherwise passes on whatever GetData gives, so
// Read and Write both test the result.
DataUser* User() {
  auto* dm = DataManager::Instance();
  return dm ? dm->GetData<DataUser>() : nullptr;
}

void Click() { AudioHelper::PlaySound(ESound::click); }
void LightHaptic() {
  VibrationManager::Instance()->Haptic(VibrationManager::EHapticType::LightImpact);
}

}  // namespace

namespace {
// Needs the panel, close and privacy references, so Build calls it last.
void DrawLook(PopupSetting* p) {
  Home::PopupLook::Backdrop(p);
  {
    // The order of the rows matters: one row finds a button as ButtonMusic and renames it
    // SettingMusicButton, and the icon row after it already uses the new name in its path. Placed
    // above the rename, the icon row would point at a name that does not exist yet.
    const ui::StyleRow rows[] = {
        {"Panel", {.pos = {0, 80}, .size = {880, 900}, .sprite = "home/popup_panel"}},
        {"Panel/ButtonMusic",
         {.name = "SettingMusicButton", .pos = {-240, 120}, .size = {200, 200}}},
        {"Panel/SettingMusicButton/Icon", {.size = {120, 120}}},
        {"Panel/ButtonSound", {.name = "SettingSoundButton", .pos = {0, 120}, .size = {200, 200}}},
        {"Panel/SettingSoundButton/Icon", {.size = {120, 120}}},
        {"Panel/ButtonVibrate",
         {.name = "SettingVibrateButton", .pos = {240, 120}, .size = {200, 200}}},
        {"Panel/SettingVibrateButton/Icon", {.size = {120, 120}}},
        {"Panel/ButtonClose",
         {.name = "SettingsCloseButton",
          .pos = {-20, -20},
          .size = {100, 100},
          .anchor = {1, 1},
          .sprite = "common/close"}},
        {"Panel/ButtonLanguageLeft",
         {.pos = {-300, -140}, .size = {100, 100}, .sprite = "home/arrow_left"}},
        {"Panel/ButtonLanguageRight",
         {.pos = {300, -140}, .size = {100, 100}, .sprite = "home/arrow_right"}},
        {"Panel/LanguageTitle",
         {.pos = {0, -140}, .size = {440, 90}},
         ui::TextStyle{.text = "English", .fontSize = 44, .bold = true}},
        {"Panel/ButtonPrivacy",
         {.pos = {0, -320}, .size = {420, 110}, .sprite = "home/button_grey"}}};
    ui::StyleLook(p->transform(), rows);
  }
  ui::Label(p->_panel.get(), {.name = "Title", .pos = {0, 360}, .size = {700, 90}},
            {.text = "Settings", .fontSize = 60, .bold = true});
  Home::PopupLook::ButtonLabel(p->_closeButton.get(), "X", 52);
  Home::PopupLook::ButtonLabel(p->_privacyButton.get(), "Privacy", 40);
  // The sprites are only remembered here; ShowState puts them on the images later, on a show or a
  // press.
  p->_musicOnSprite = Home::PopupLook::Pic("home/music_on");
  p->_musicOffSprite = Home::PopupLook::Pic("home/music_off");
  p->_soundOnSprite = Home::PopupLook::Pic("home/sound_on");
  p->_soundOffSprite = Home::PopupLook::Pic("home/sound_off");
  p->_vibrateOnSprite = Home::PopupLook::Pic("home/vibrate_on");
  p->_vibrateOffSprite = Home::PopupLook::Pic("home/vibrate_off");
  p->_buttonOn = Home::PopupLook::Pic("home/switch_on");
  p->_buttonOff = Home::PopupLook::Pic("home/switch_off");
}
}  // namespace

// A part added here also needs its entry in the wiring check of OnInit, and a button needs its
// listener there. The buttons are created under the plain names by which the rows in DrawLook look
// them up.
PopupSetting* PopupSetting::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Rect(parent, {.name = "PopupSetting"});
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  auto* p = root->gameObject()->AddComponent<PopupSetting>();
  eng::RectTransform* panel = ui::Rect(root, {.name = "Panel"});
  p->_panel = panel;
  p->_musicButton = ui::PlainButton(panel, "ButtonMusic");
  p->_musicImage = p->_musicButton->GetComponent<eng::Image>();
  p->_musicIconImage = ui::Part<eng::Image>(p->_musicButton->transform(), "Icon");
  p->_soundButton = ui::PlainButton(panel, "ButtonSound");
  p->_soundImage = p->_soundButton->GetComponent<eng::Image>();
  p->_soundIconImage = ui::Part<eng::Image>(p->_soundButton->transform(), "Icon");
  p->_vibrateButton = ui::PlainButton(panel, "ButtonVibrate");
  p->_vibrateImage = p->_vibrateButton->GetComponent<eng::Image>();
  p->_vibrateIconImage = ui::Part<eng::Image>(p->_vibrateButton->transform(), "Icon");
  p->_closeButton = ui::PlainButton(panel, "ButtonClose");
  p->_languageLeftButton = ui::PlainButton(panel, "ButtonLanguageLeft");
  p->_languageRightButton = ui::PlainButton(panel, "ButtonLanguageRight");
  p->_privacyButton = ui::PlainButton(panel, "ButtonPrivacy");
  p->_languageTitle = ui::Part<eng::Text>(panel, "LanguageTitle");
  DrawLook(p);
  return p;
}

// Answers on whenever nothing is stored: a missing key gives the default 1, and a missing user
// record gives true.
bool PopupSetting::Read(Switch s) const {
  if (_isOnlyOnLocal) {
    const char* key = s == Switch::Sound ? kSoundKey : s == Switch::Music ? kMusicKey : kVibrateKey;
    // Only 1 counts as on; a stored 0 or 2, for example, reads as off.
    return eng::PlayerPrefs::GetInt(key, 1) == 1;
  }
  DataUser* user = User();
  if (!user) return true;
  return s == Switch::Sound   ? user->HasSound()
         : s == Switch::Music ? user->HasMusic()
                              : user->HasVibration();
}

// Draws one switch without storing anything, so OnShow can use it to mirror the store. Icon and
// background change together: sound off puts _soundOffSprite on the icon and _buttonOff behind it.
// A new Switch value would be taken for vibration here, in Read and in Write until it gets a case
// of its own.
void PopupSetting::ShowState(Switch s, bool on) {
  auto& icon = s == Switch::Sound   ? _soundIconImage
               : s == Switch::Music ? _musicIconImage
                                    : _vibrateIconImage;
  auto& back = s == Switch::Sound ? _soundImage : s == Switch::Music ? _musicImage : _vibrateImage;
  const eng::Sprite* onSprite = s == Switch::Sound   ? _soundOnSprite
                                : s == Switch::Music ? _musicOnSprite
                                                     : _vibrateOnSprite;
  const eng::Sprite* offSprite = s == Switch::Sound   ? _soundOffSprite
                                 : s == Switch::Music ? _musicOffSprite
                                                      : _vibrateOffSprite;
  icon->set_sprite(on ? onSprite : offSprite);
  back->set_sprite(on ? _buttonOn : _buttonOff);
}

void PopupSetting::Write(Switch s, bool on) {
  // Drawn before the store is chosen, so the picture follows the press even on the path that
  // stores nothing.
  ShowState(s, on);
  if (_isOnlyOnLocal) {
    const char* key = s == Switch::Sound ? kSoundKey : s == Switch::Music ? kMusicKey : kVibrateKey;
    eng::PlayerPrefs::SetInt(key, on ? 1 : 0);
    // Local-only mode ends here and leaves the user record untouched.
    return;
  }
  DataUser* user = User();
  if (!user) {
    eng::Log::Warning("PopupSetting: no user record, setting not stored");
    return;
  }
  if (s == Switch::Sound)
    user->SetSound(on);
  else if (s == Switch::Music)
    user->SetMusic(on);
  else
    user->SetVibration(on);
}

bool PopupSetting::_isSoundOn() const { return Read(Switch::Sound); }
bool PopupSetting::_isMusicOn() const { return Read(Switch::Music); }
bool PopupSetting::_isVibrateOn() const { return Read(Switch::Vibrate); }
void PopupSetting::set_isSoundOn(bool on) { Write(Switch::Sound, on); }
void PopupSetting::set_isMusicOn(bool on) { Write(Switch::Music, on); }
void PopupSetting::set_isVibrateOn(bool on) { Write(Switch::Vibrate, on); }

// The wiring check comes before the first button is dereferenced. The listeners are added here and
// not in OnShow, because repeated shows would stack them and one press would then toggle a switch
// twice.
void PopupSetting::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"Panel", _panel},
                                          {"ButtonMusic", _musicButton},
                                          {"MusicImage", _musicImage},
                                          {"MusicIcon", _musicIconImage},
                                          {"ButtonSound", _soundButton},
                                          {"SoundImage", _soundImage},
                                          {"SoundIcon", _soundIconImage},
                                          {"ButtonVibrate", _vibrateButton},
                                          {"VibrateImage", _vibrateImage},
                                          {"VibrateIcon", _vibrateIconImage},
                                          {"ButtonClose", _closeButton},
                                          {"ButtonLanguageLeft", _languageLeftButton},
                                          {"ButtonLanguageRight", _languageRightButton},
                                          {"ButtonPrivacy", _privacyButton},
                                          {"LanguageTitle", _languageTitle}});
  _musicButton->onClick.AddListener([this] { OnMusicClicked(); });
  _soundButton->onClick.AddListener([this] { OnSoundClicked(); });
  _vibrateButton->onClick.AddListener([this] { OnVibrateClicked(); });
  _closeButton->onClick.AddListener([this] { OnCloseClicked(); });
  _languageLeftButton->onClick.AddListener([this] { PreviousLanguage(); });
  _languageRightButton->onClick.AddListener([this] { NextLanguage(); });
  eng::Log::Error("localize text here");
  // Leaves the panel turned to 10, the angle OnShow turns it back from. The hide is animated, so
  // PopupBase::OnHide runs only when the turn ends, after _moveDuration.
  OnHide();
  AudioManager* audio = AudioManager::Instance();
  // The audio manager takes mute flags, the opposite of the stored on flags, hence the negation.
  // Setting them here makes the saved choices count before the popup is ever opened.
  audio->set_IsMuteMusic(!_isMusicOn());
  audio->set_IsMuteSound(!_isSoundOn());
}

void PopupSetting::OnShow() {
  PopupBase::OnShow();
  // Read afresh on each show, since the store can change while the popup is hidden.
  ShowState(Switch::Music, _isMusicOn());
  ShowState(Switch::Sound, _isSoundOn());
  ShowState(Switch::Vibrate, _isVibrateOn());
  // The close button works again only once the opening turn has ended, so a press cannot start a
  // hide halfway through it.
  PunchAndRotate(0, true, [this] { _closeButton->interactable = true; });
}

// Close is disabled at once, so a second press cannot restart the hide. The base hide waits for
// the end of the turn, which lets the turn play first. _actionHide stays set after it runs, so a
// later hide calls it again unless it has been replaced.
void PopupSetting::OnHide() {
  _closeButton->interactable = false;
  PunchAndRotate(10, false, [this] {
    PopupBase::OnHide();
    if (_actionHide) _actionHide();
  });
}

// Punches the panel's scale and turns it to `angle`; `done` runs when the turn ends.
void PopupSetting::PunchAndRotate(float angle, bool easeOut, std::function<void()> done) {
  // Stops a show or hide still under way; otherwise two turns would pull the panel towards
  // different angles.
  eng::Tweens::Kill(_panel.get());
  eng::DOPunchScale(_panel.get(), {0.1f, 0.1f, 0.1f}, _moveDuration, 10, 1);
  eng::DOLocalRotate(_panel.get(), {0, 0, angle}, _moveDuration)
      .SetEase(easeOut ? eng::Ease::OutBack : eng::Ease::InBack)
      .OnComplete(std::move(done));
}

// Adds to a list that OnCloseClicked empties, so a callback serves one close. Hiding through
// OnHide alone does not run the list.
void PopupSetting::SubscribeCallback(std::function<void()> callback) {
  HideSettingCallback.push_back(std::move(callback));
}

void PopupSetting::PreviousLanguage() {
  Click();
  eng::Log::Error("localize text here");
}

void PopupSetting::NextLanguage() {
  Click();
  eng::Log::Error("localize text here");
}

void PopupSetting::OnMusicClicked() {
  Click();
  LightHaptic();
  // Worked out once from the store and then given to both the store and the audio manager, so the
  // two agree.
  bool on = !_isMusicOn();
  set_isMusicOn(on);
  AudioManager::Instance()->set_IsMuteMusic(!on);
}

void PopupSetting::OnSoundClicked() {
  // Click and haptic come before the change, so the press that turns the sound off still asks for
  // its click under the old mute state.
  Click();
  LightHaptic();
  bool on = !_isSoundOn();
  set_isSoundOn(on);
  AudioManager::Instance()->set_IsMuteSound(!on);
}

void PopupSetting::OnVibrateClicked() {
  Click();
  bool on = !_isVibrateOn();
  set_isVibrateOn(on);
  VibrationManager::Instance()->set_IsVibrationOn(on);
  // Comes last here, unlike in the other two handlers, so the pulse is requested after the
  // vibration manager has received the new value.
  LightHaptic();
}

// The subscribed callbacks run as soon as the hide has begun, ahead of _actionHide, which waits
// for the turn to finish.
void PopupSetting::OnCloseClicked() {
  Click();
  OnHide();
  // Taken first: a callback may subscribe again for the next close.
  auto callbacks = std::move(HideSettingCallback);
  // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly
  // before a callback can add to it.
  HideSettingCallback.clear();
  for (auto& cb : callbacks) eng::Guarded("PopupSetting.HideSettingCallback", cb);
}
