/*
 * Gives the shared mission popup a jelly component name, adding no behaviour.
 */
#pragma once
#include "game/making/frame/mission_popup.h"

namespace Jelly {

class MissionPopup : public Making::MissionPopup {
  ENG_COMPONENT(MissionPopup, "Jelly.MissionPopup")
};

}  // namespace Jelly
