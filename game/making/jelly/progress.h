/*
 * Gives the shared progress item, step and bar their jelly component names, adding no behaviour;
 * Status is the making frame's own type.
 */
#pragma once
#include "game/making/frame/progress.h"

namespace Jelly {

using Status = Making::Status;

class ProgressItem : public Making::ProgressItem {
  ENG_COMPONENT(ProgressItem, "Jelly.ProgressItem")
};
class ProgressStep : public Making::ProgressStep {
  ENG_COMPONENT(ProgressStep, "Jelly.ProgressStep")
};
class ProgressBar : public Making::ProgressBar {
  ENG_COMPONENT(ProgressBar, "Jelly.ProgressBar")
};

}  // namespace Jelly
