#pragma once
#include <functional>

#include "engine/render/particles.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"

namespace Jelly {

// The end of the jelly game: banner, turning glow, confetti and the start-live button, whose
// press passes the "start_live" gate and then fires OnButtonNextTrigger once.
class ScreenCompleted : public ScreenBase {
  ENG_COMPONENT(ScreenCompleted, "Jelly.ScreenCompleted")
 public:
  static constexpr const char* kStartLivePlacement = "start_live";
  static constexpr float kGlowTurnSeconds = 10;
  static constexpr float kPulseScale = 1.1f;

  eng::Ref<eng::GameObject> _background;  // not used
  eng::Ref<eng::RectTransform> _completeImage;
  eng::Ref<eng::Transform> _glowEffect;  // a world picture behind the cup: canvases draw over it
  eng::Ref<eng::Button> _btnNext;
  eng::Ref<eng::Button> _btnStartLive;
  eng::Ref<eng::ParticleSystem> _confetti;
  std::function<void()> OnButtonNextTrigger;

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;

  void ShowCompleteImage();
  void StartGlowEffect();
  void StopGlowEffect();
  void ShowButtonNext(eng::Transform* button);
  void OnBtnNextClicked();
  void NextGame();
};

}  // namespace Jelly
