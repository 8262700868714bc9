/*
 * Sends a timed vibration to the haptics module after checking the user's setting; unlike in
 * VibrationManager, a missing user record counts as off.
 */
#include "game/core/audio/vibration.h"

#include "engine/audio/haptics.h"
#include "engine/core/engine.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"

void Vibration::Vibrate(int milliseconds) {
  DataManager* dm = DataManager::Instance();
  DataUser* user = dm ? dm->GetData<DataUser>() : nullptr;
  if (!user || !user->HasVibration()) return;
  eng::Engine::Current().GetModule<eng::Haptics>().Vibrate(milliseconds);
}
