/*
 * Compares the screen's proportions with 16:9 on waking, shrinks the object when the ratio is
 * below 1, and raises the event either way.
 */
#include "game/cooking/common/auto_responsive.h"

#include "engine/input/input.h"

float AutoResponsive::ScreenRatio() {
  const eng::Input& input = eng::Input::Get();
  // A screen size that is not positive gives 1, which avoids dividing by zero and leaves the scale
  // alone.
  if (input.screenWidth <= 0 || input.screenHeight <= 0) return 1;
  return standardResolution / (input.screenHeight / input.screenWidth);
}

void AutoResponsive::Awake() {
  float ratio = ScreenRatio();
  // A height over width of 2.2222 gives 0.8 and shrinks the object to 80%; 1.3333 gives about 1.33
  // and changes nothing.
  if (ratio < 1) {
    eng::Vector3 s = transform()->localScale();
    transform()->set_localScale({ratio * s.x, ratio * s.y, 0});
  }
  OnSetupResponsive.Invoke();
}
