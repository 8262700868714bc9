#pragma once
#include "engine/ui/widgets.h"

// Shrinks its object on screens taller than 16:9, by how much taller they are, when created;
// then raises OnSetupResponsive (bound in scene data).
class AutoResponsive : public eng::Component {
  ENG_COMPONENT(AutoResponsive, "AutoResponsive")
 public:
  static constexpr float standardResolution = 1.7777778f;  // 16:9, height over width
  eng::UIEvent<> OnSetupResponsive;

  void Awake() override;
  // standardResolution / (height / width) of the input screen.
  static float ScreenRatio();
};
