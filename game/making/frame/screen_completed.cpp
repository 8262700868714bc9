/*
 * Presents the finished food with a banner, confetti, a glow and a pulsing button. Both buttons
 * share one handler, which passes through an ad gate to NextGame, and that runs
 * OnButtonNextTrigger. Whoever shows the screen must set this callback each time, because NextGame
 * uses it up.
 */
#include "game/making/frame/screen_completed.h"

#include "engine/async/routine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/services/ads_bridge.h"
#include "game/core/ui/completion_glow.h"
#include "uikit/wiring.h"

namespace Making {

using Framework::AudioHelper;
using Framework::VibrationManager;
using Games::GameConfig;

void ScreenCompleted::OnInit(UIManager* manager) {
  ScreenBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"_completeImage", _completeImage},
                                      {"_glowEffect", _glowEffect},
                                      {"_btnNext", _btnNext},
                                      {"_btnStartLive", _btnStartLive},
                                      {"_confetti", _confetti}});
  for (eng::Button* b : {_btnNext.get(), _btnStartLive.get()})
    if (b) b->onClick.AddListener(this, [this] { OnBtnNextClicked(); });
  // Besides hiding the screen, this sets the banner to scale 0 and stops the confetti object and
  // the glow, so the first OnShow starts from the same state as later ones.
  OnHide();
}

void ScreenCompleted::OnShow() {
  ScreenBase::OnShow();
  ShowCompleteImage();
  eng::ParticleSystem* confetti = _confetti.get();
  confetti->gameObject()->SetActive(true);
  confetti->Play();
  _btnStartLive->gameObject()->SetActive(true);
  StartGlowEffect();
  ShowButtonNext(_btnStartLive->transform());
  AudioHelper::PlaySound(ESound::jelly_end_jelly);
}

void ScreenCompleted::OnHide() {
  ScreenBase::OnHide();
  eng::RectTransform* banner = _completeImage.get();
  // The pop tween is stopped before the scale is zeroed, or it could grow the banner again.
  eng::Tweens::Kill(banner);
  banner->set_localScale({0, 0, 0});
  _confetti->gameObject()->SetActive(false);
  StopGlowEffect();
}

void ScreenCompleted::ShowCompleteImage() {
  eng::RectTransform* banner = _completeImage.get();
  banner->set_localScale({0, 0, 0});
  eng::Tweens::Kill(banner);
  eng::DOScale(banner, 1.0f, GameConfig::DefaultDuration).SetEase(eng::Ease::OutBack);
}

void ScreenCompleted::StartGlowEffect() {
  eng::Transform* glow = _glowEffect.get();
  Games::CompletionGlow::Start(glow, GameConfig::DefaultDuration);
}

void ScreenCompleted::StopGlowEffect() {
  eng::Transform* glow = _glowEffect.get();
  Games::CompletionGlow::Stop(glow);
}

void ScreenCompleted::ShowButtonNext(eng::Transform* button) {
  if (!button) return;
  // Scale 0 is set before activation, so the button does not flash at its old size.
  button->set_localScale({0, 0, 0});
  button->gameObject()->SetActive(true);
  eng::Tweens::Kill(button);
  // The pop grows the button from 0 to 1, and only its completion starts the endless pulse between
  // 1 and kPulseScale. Started together, the two would both write the scale.
  eng::DOScale(button, 1.0f, GameConfig::DefaultDuration)
      .SetEase(eng::Ease::OutBack)
      .OnComplete([button] {
        eng::DOScale(button, kPulseScale, GameConfig::DefaultDuration)
            .SetLoops(-1, eng::LoopType::Yoyo);
      });
}

void ScreenCompleted::OnBtnNextClicked() {
  AudioHelper::PlaySound(ESound::click);
  VibrationManager::Instance()->Haptic(VibrationManager::EHapticType::LightImpact);
  // The gate may answer after the screen is gone, so the callback checks a reference.
  eng::Ref<ScreenCompleted> self = this;
  AdServices::Gate().ShowAdUnit(
      [self] {
        if (ScreenCompleted* s = self.get()) s->NextGame();
      },
      kStartLivePlacement);
}

void ScreenCompleted::NextGame() {
  eng::StopAllRoutines(this);
  eng::Button* next = _btnNext.get();
  eng::Tweens::Kill(next->transform());
  next->transform()->set_localScale(eng::Vector3::one());
  StopGlowEffect();
  if (!OnButtonNextTrigger) return;
  // The callback is moved out and cleared before it runs. A second press then stops at the check
  // above, and a new callback set during the call is not wiped afterwards.
  auto trigger = std::move(OnButtonNextTrigger);
  OnButtonNextTrigger = nullptr;
  trigger();
}

}  // namespace Making
