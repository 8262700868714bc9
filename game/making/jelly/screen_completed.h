/*
 * Registers the frame's completion screen as a jelly component, adding no behaviour.
 */
#pragma once
#include "game/making/frame/screen_completed.h"

namespace Jelly {

class ScreenCompleted : public Making::ScreenCompleted {
  ENG_COMPONENT(ScreenCompleted, "Jelly.ScreenCompleted")
};

}  // namespace Jelly
