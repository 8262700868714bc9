#include "game/core/audio/vibration.h"

#include "engine/audio/haptics.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"

void Vibration::Vibrate(int milliseconds) {
  DataUser* user = DataManager::Instance()->GetData<DataUser>();
  if (user && !user->HasVibration()) return;
  eng::Engine::Current().GetModule<eng::Haptics>().Vibrate(milliseconds);
}
