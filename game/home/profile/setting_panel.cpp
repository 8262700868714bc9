/*
 * Runs the sound, music and vibration switches of the profile popup. A click flips the button's
 * own state, writes it to DataUser, applies it where it has an immediate effect and redraws the
 * picture. OnInit wires the buttons once, and OnShow reads the record again before drawing. The on
 * and off pictures are not set here but by the code that styles the panel, and must be there
 * before the first Refresh.
 */
#include "game/home/profile/setting_panel.h"

#include "engine/ui/rect_transform.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace ui = GameScenes::ui;

namespace {
// Null when there is no data manager; callers then skip reading or writing the record.
DataUser* User() {
  auto* dm = DataManager::Instance();
  return dm ? dm->GetData<DataUser>() : nullptr;
}
}  // namespace

SettingButton* SettingButton::Build(eng::Transform* parent, SettingType type) {
  auto* go = ui::Rect(parent, {.name = "SettingButton"})->gameObject();
  auto* b = go->AddComponent<SettingButton>();
  b->_type = type;
  b->_image = go->AddComponent<eng::Image>();
  b->_button = go->AddComponent<eng::Button>();
  return b;
}

// Reads the state but draws nothing; the picture follows with the Refresh in SettingPanel::OnShow.
// A second call would add a second listener, and a click would then flip the state twice, back to
// where it was.
void SettingButton::OnInit() {
  UpdateData();
  GameScenes::CheckWired(TypeName(), {{"Image", _image}, {"Button", _button}});
  _button->onClick.AddListener([this] { OnButtonClickedHandler(); });
}

void SettingButton::UpdateData() {
  DataUser* user = User();
  // Without a record the button keeps the state it has.
  if (!user) return;
  _isEnable = _type == SettingType::sound   ? user->HasSound()
              : _type == SettingType::music ? user->HasMusic()
                                            : user->HasVibration();
}

void SettingButton::OnButtonClickedHandler() {
  // The click sound is asked for before the flip, so it comes under the old setting.
  Framework::AudioHelper::PlaySound(ESound::click);
  _isEnable = !_isEnable;
  SetData(_isEnable);
  Refresh();
}

// Stores the setting and applies it. Sound is only stored, while music starts or stops at once.
// Music and vibration react even when there is no record to write to.
void SettingButton::SetData(bool isEnable) {
  DataUser* user = User();
  switch (_type) {
    case SettingType::sound:
      if (user) user->SetSound(isEnable);
      break;
    case SettingType::music:
      if (user) user->SetMusic(isEnable);
      if (isEnable)
        Framework::AudioManager::Instance()->PlayMusic(EMusic::BGM_noel, 1.0f);
      else
        Framework::AudioManager::Instance()->StopMusic(EMusic::BGM_noel);
      break;
    case SettingType::vibrate:
      if (user) user->SetVibration(isEnable);
      // A short buzz lets the player feel that vibration is on; switching it off stays silent.
      if (isEnable) Vibration::Vibrate(kVibrateMs);
      break;
  }
}

void SettingButton::Refresh() { _image->set_sprite(_isEnable ? _onSprite : _offSprite); }

SettingPanel* SettingPanel::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Rect(parent, {.name = "SettingPanel"});
  auto* p = root->gameObject()->AddComponent<SettingPanel>();
  // The type given here decides which setting a button reads and writes, so it must match the
  // member that holds it.
  p->_soundButton = SettingButton::Build(root, SettingType::sound);
  p->_musicButton = SettingButton::Build(root, SettingType::music);
  p->_vibrateButton = SettingButton::Build(root, SettingType::vibrate);
  return p;
}

void SettingPanel::OnInit(UIManager*) {
  GameScenes::CheckWired(TypeName(), {{"SoundButton", _soundButton},
                                      {"MusicButton", _musicButton},
                                      {"VibrateButton", _vibrateButton}});
  for (SettingButton* b : {&*_soundButton, &*_musicButton, &*_vibrateButton}) b->OnInit();
}

// The hub's settings popup writes the same record: read it again at every showing.
void SettingPanel::OnShow() {
  for (SettingButton* b : {&*_soundButton, &*_musicButton, &*_vibrateButton}) {
    // UpdateData must come first, because Refresh picks the picture from the state it sets.
    b->UpdateData();
    b->Refresh();
  }
}
