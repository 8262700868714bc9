/*
 * Plays preset haptics behind one on/off setting, kept either in the preferences store or in the
 * user record; IsPreferencesSave picks the same place for reading and writing.
 */
#include "game/core/audio/vibration_manager.h"

#include "engine/audio/haptics.h"
#include "engine/platform/prefs.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"

namespace Framework {

bool VibrationManager::IsVibrationOn() const {
  // A key not saved yet reads as 1, so vibration starts switched on.
  if (IsPreferencesSave) return eng::PlayerPrefs::GetInt(SaveKey, 1) == 1;
  DataUser* user = DataManager::Instance()->GetData<DataUser>();
  return !user || user->HasVibration();
}

void VibrationManager::set_IsVibrationOn(bool on) {
  if (IsPreferencesSave) {
    eng::PlayerPrefs::SetInt(SaveKey, on ? 1 : 0);
  } else if (DataUser* user = DataManager::Instance()->GetData<DataUser>()) {
    user->SetVibration(on);
  }
}

void VibrationManager::Haptic(EHapticType type) {
  if (!IsVibrationOn()) return;
  eng::Engine::Current().GetModule<eng::Haptics>().Play(static_cast<eng::HapticPattern>(type));
}

}  // namespace Framework
