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

using Framework::AudioHelper;
using Framework::AudioManager;
using Framework::VibrationManager;

namespace {

eng::Button* NewButton(const char* name, eng::Transform* parent, eng::Image** image = nullptr) {
  auto* go = eng::UI::CreateElement(name, parent)->gameObject();
  auto* img = go->AddComponent<eng::Image>();
  if (image) *image = img;
  return go->AddComponent<eng::Button>();
}

eng::Image* NewImage(const char* name, eng::Transform* parent) {
  return eng::UI::CreateElement(name, parent)->gameObject()->AddComponent<eng::Image>();
}

DataUser* User() {
  auto* dm = DataManager::Instance();
  return dm ? dm->GetData<DataUser>() : nullptr;
}

void Click() { AudioHelper::PlaySound(ESound::click); }
void LightHaptic() {
  VibrationManager::Instance()->Haptic(VibrationManager::EHapticType::LightImpact);
}

}  // namespace

PopupSetting* PopupSetting::Build(eng::Transform* parent) {
  eng::RectTransform* root = eng::UI::CreateElement("PopupSetting", parent);
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  auto* p = root->gameObject()->AddComponent<PopupSetting>();
  eng::RectTransform* panel = eng::UI::CreateElement("Panel", root);
  p->_panel = panel;
  eng::Image* bg = nullptr;
  p->_musicButton = NewButton("ButtonMusic", panel, &bg);
  p->_musicImage = bg;
  p->_musicIconImage = NewImage("Icon", p->_musicButton->transform());
  p->_soundButton = NewButton("ButtonSound", panel, &bg);
  p->_soundImage = bg;
  p->_soundIconImage = NewImage("Icon", p->_soundButton->transform());
  p->_vibrateButton = NewButton("ButtonVibrate", panel, &bg);
  p->_vibrateImage = bg;
  p->_vibrateIconImage = NewImage("Icon", p->_vibrateButton->transform());
  p->_closeButton = NewButton("ButtonClose", panel);
  p->_languageLeftButton = NewButton("ButtonLanguageLeft", panel);
  p->_languageRightButton = NewButton("ButtonLanguageRight", panel);
  p->_privacyButton = NewButton("ButtonPrivacy", panel);
  p->_languageTitle =
      eng::UI::CreateElement("LanguageTitle", panel)->gameObject()->AddComponent<eng::Text>();
  return p;
}

bool PopupSetting::Read(Switch s) const {
  if (_isOnlyOnLocal) {
    const char* key = s == Switch::Sound ? kSoundKey : s == Switch::Music ? kMusicKey : kVibrateKey;
    return eng::PlayerPrefs::GetInt(key, 1) == 1;
  }
  DataUser* user = User();
  if (!user) return true;
  return s == Switch::Sound   ? user->HasSound()
         : s == Switch::Music ? user->HasMusic()
                              : user->HasVibration();
}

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
  if (icon) icon->set_sprite(on ? onSprite : offSprite);
  if (back) back->set_sprite(on ? _buttonOn : _buttonOff);
}

void PopupSetting::Write(Switch s, bool on) {
  ShowState(s, on);
  if (_isOnlyOnLocal) {
    const char* key = s == Switch::Sound ? kSoundKey : s == Switch::Music ? kMusicKey : kVibrateKey;
    eng::PlayerPrefs::SetInt(key, on ? 1 : 0);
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

void PopupSetting::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  if (_musicButton) _musicButton->onClick.AddListener([this] { OnMusicClicked(); });
  if (_soundButton) _soundButton->onClick.AddListener([this] { OnSoundClicked(); });
  if (_vibrateButton) _vibrateButton->onClick.AddListener([this] { OnVibrateClicked(); });
  if (_closeButton) _closeButton->onClick.AddListener([this] { OnCloseClicked(); });
  if (_languageLeftButton) _languageLeftButton->onClick.AddListener([this] { PreviousLanguage(); });
  if (_languageRightButton) _languageRightButton->onClick.AddListener([this] { NextLanguage(); });
  eng::Log::Error("localize text here");
  OnHide();
  AudioManager* audio = AudioManager::Instance();
  audio->set_IsMuteMusic(!_isMusicOn());
  audio->set_IsMuteSound(!_isSoundOn());
}

void PopupSetting::OnShow() {
  PopupBase::OnShow();
  ShowState(Switch::Music, _isMusicOn());
  ShowState(Switch::Sound, _isSoundOn());
  ShowState(Switch::Vibrate, _isVibrateOn());
  PunchAndRotate(0, true, [this] {
    if (_closeButton) _closeButton->interactable = true;
  });
}

void PopupSetting::OnHide() {
  if (_closeButton) _closeButton->interactable = false;
  PunchAndRotate(10, false, [this] {
    PopupBase::OnHide();
    if (_actionHide) _actionHide();
  });
}

// Punches the panel's scale and turns it to `angle`; `done` runs when the turn ends (at once
// without a panel).
void PopupSetting::PunchAndRotate(float angle, bool easeOut, std::function<void()> done) {
  if (!_panel) {
    eng::Guarded("PopupSetting", done);
    return;
  }
  eng::Tweens::Kill(_panel.get());
  eng::DOPunchScale(_panel.get(), {0.1f, 0.1f, 0.1f}, _moveDuration, 10, 1);
  eng::DOLocalRotate(_panel.get(), {0, 0, angle}, _moveDuration)
      .SetEase(easeOut ? eng::Ease::OutBack : eng::Ease::InBack)
      .OnComplete(std::move(done));
}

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
  bool on = !_isMusicOn();
  set_isMusicOn(on);
  AudioManager::Instance()->set_IsMuteMusic(!on);
}

void PopupSetting::OnSoundClicked() {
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
  LightHaptic();
}

void PopupSetting::OnCloseClicked() {
  Click();
  OnHide();
  // Taken first: a callback may subscribe again for the next close.
  auto callbacks = std::move(HideSettingCallback);
  HideSettingCallback.clear();
  for (auto& cb : callbacks) eng::Guarded("PopupSetting.HideSettingCallback", cb);
}
