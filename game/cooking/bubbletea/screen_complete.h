#pragma once
#include "engine/async/routine.h"
#include "engine/core/signal.h"
#include "engine/render/particles.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"

namespace BubbleTeaGame {

// The completion screen: the finished drink over a backdrop with a turning glow, confetti, and
// the button onward: Start Live for a player who has not finished the tutorial (Next as well,
// after 3 s, from profile level 2), Next once the tutorial is done. Either button takes one
// press: it raises OnButtonNextTrigger once. The drink is a world picture, so the backdrop and
// the glow are world sprites behind it.
class ScreenComplete : public ScreenBase {
  ENG_COMPONENT(ScreenComplete, "BubbleTeaGame.ScreenComplete")
 public:
  static constexpr float kButtonPulse = 1.1f;

  eng::Signal<> OnButtonNextTrigger;

  // Scene data.
  eng::Ref<eng::GameObject> _background;
  eng::Ref<eng::RectTransform> _completeImage;
  eng::Ref<eng::Transform> _glowEffect;
  eng::Ref<eng::Button> _btnNext;
  eng::Ref<eng::Button> _btnStartLive;
  eng::Ref<eng::ParticleSystem> _confetti;

  ScreenComplete() = default;
  ScreenComplete(const ScreenComplete& o);

  void Awake() override;
  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;

  void ShowCompleteImage();
  void StartGlowEffect();
  void StopGlowEffect();
  // Pops the button in after DurationToNextGame, then pulses it.
  eng::Routine ShowButtonNext(eng::Transform* button);
  void OnBtnNextClicked();
  void NextGame();
  bool WasPressed() const { return _pressed; }

 private:
  bool _wired = false;
  bool _pressed = false;
};

}  // namespace BubbleTeaGame
