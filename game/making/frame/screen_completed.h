#pragma once
#include <functional>

#include "engine/render/particles.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/making/frame/making_game.h"

namespace Making {

// The end of a making game: banner, turning glow, confetti and the start-live button, whose
// press passes the "start_live" gate and then fires OnButtonNextTrigger once. Each game names its
// own subclass.
class ScreenCompleted : public ScreenBase {
 public:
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

}  // namespace Making
