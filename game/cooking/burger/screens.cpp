/*
 * Runs the two screens of the burger scene. On the in-game screen the Next button ends the current
 * step through the controller, which moves on when the step calls back. The completion screen
 * shows its image, glow and confetti, reveals its own Next button after a delay, and a press emits
 * OnButtonNextTrigger, to which the controller listens for the hand-over. Buttons pop in and then
 * pulse endlessly, so their tweens are killed before the scale is set by hand.
 */
#include "game/cooking/burger/screens.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/cooking/burger/burger_controller.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/ui/completion_glow.h"
#include "game/home/order/popup_mission.h"
#include "game/home/settings/popup_setting.h"
#include "uikit/wiring.h"

namespace BurgerGame {

namespace {
constexpr float kPop = 0.36f;
constexpr float kPulseScale = 1.1f;

void Feedback() {
  Framework::AudioHelper::PlaySound(ESound::click);
  Framework::VibrationManager::Instance()->Haptic(
      Framework::VibrationManager::EHapticType::LightImpact);
}

void Pulse(eng::Transform* t) {
  eng::DOScale(t, kPulseScale, kPop)
      .SetEase(eng::Ease::InOutSine)
      .SetLoops(-1, eng::LoopType::Yoyo);
}
}  // namespace

void ScreenInGame::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_btnNextStep", _btnNextStep},
                                      {"_btnMission", _btnMission},
                                      {"_btnSettings", _btnSettings},
                                      {"_itemPanel", _itemPanel}});
}

void ScreenInGame::OnInit(UIManager* manager) {
  ScreenBase::OnInit(manager);
  _itemPanel->OnInit(this, "burger_game");
  _btnSettings->onClick.AddListener(this, [this] { OnButtonSettingsClicked(); });
  eng::Button* next = _btnNextStep.get();
  next->onClick.AddListener(this, [this] { OnButtonNextStepClicked(); });
  // Next starts hidden and appears only through SetActiveButtonNextStep.
  next->gameObject()->SetActive(false);
  _btnMission->OnInit([this] { OnButtonMissionClicked(); });
}

void ScreenInGame::OnButtonSettingsClicked() {
  Feedback();
  if (UiManager) UiManager->ShowPopup<PopupSetting>();
}

void ScreenInGame::OnButtonMissionClicked() {
  Feedback();
  if (UiManager) UiManager->ShowPopup<Games::PopupMission>();
}

void ScreenInGame::OnButtonNextStepClicked() {
  Feedback();
  NextStep();
}

// Next hides at once, so one press ends one step.
void ScreenInGame::NextStep() {
  // The button's own active state is the guard: a call while it is hidden does nothing.
  if (!_btnNextStep->gameObject()->activeSelf()) return;
  SetActiveButtonNextStep(false);
  BurgerController* c = BurgerController::Instance();
  // The step may call back later, so the controller is held by a reference that is checked first.
  c->CompleteCurrentStep([c = eng::Ref<BurgerController>(c)] {
    if (c) c->NextStep();
  });
}

// When showing, onCompleted runs after the 0.36 s pop, just before the pulse starts; when hiding,
// it runs at once.
void ScreenInGame::SetActiveButtonNextStep(bool isActive, std::function<void()> onCompleted) {
  eng::Transform* t = _btnNextStep->transform();
  _btnNextStep->gameObject()->SetActive(isActive);
  if (!isActive) {
    if (onCompleted) onCompleted();
    SetButtonAnimLoop(false);
    return;
  }
  eng::Tweens::Kill(t);
  t->set_localScale({0, 0, 0});
  eng::DOScale(t, 1.0f, kPop)
      .SetEase(eng::Ease::OutBack)
      .OnComplete([this, done = std::move(onCompleted)] {
        if (done) done();
        SetButtonAnimLoop(true);
      });
}

void ScreenInGame::SetButtonAnimLoop(bool isActive) {
  eng::Transform* t = _btnNextStep->transform();
  // A running pulse is killed in both cases, so pulses never stack. It can stop anywhere between 1
  // and 1.1, which is why switching off also restores the scale.
  eng::Tweens::Kill(t);
  if (isActive)
    Pulse(t);
  else
    t->set_localScale({1, 1, 1});
}

void ScreenComplete::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_background", _background},
                                      {"_completeImage", _completeImage},
                                      {"_glowEffect", _glowEffect},
                                      {"_btnNext", _btnNext},
                                      {"_confetti", _confetti}});
}

void ScreenComplete::OnInit(UIManager* manager) {
  ScreenBase::OnInit(manager);
  _btnNext->onClick.AddListener(this, [this] { OnBtnNextClicked(); });
  // OnHide puts the rest of the screen into its hidden state but does not touch the confetti, so
  // that is switched off here.
  _confetti->gameObject()->SetActive(false);
  OnHide();
}

void ScreenComplete::OnShow() {
  ScreenBase::OnShow();
  ShowCompleteImage();
  eng::ParticleSystem* confetti = _confetti.get();
  // The confetti object is inactive since OnInit and must be active before Play.
  if (confetti) confetti->gameObject()->SetActive(true);
  _background->SetActive(true);
  if (confetti) confetti->Play();
  StartGlowEffect();
  // Lets a new showing of the screen accept one press again.
  _nextPressed = false;
  _showNext = eng::StartRoutine(this, ShowButtonNext());
  Framework::AudioHelper::PlaySound(ESound::complete);
}

void ScreenComplete::OnHide() {
  ScreenBase::OnHide();
  _background->SetActive(false);
  eng::RectTransform* img = _completeImage.get();
  eng::Tweens::Kill(img);
  img->set_localScale({0, 0, 0});
  StopGlowEffect();
  _btnNext->gameObject()->SetActive(false);
}

// Starting from scale zero makes the image pop in afresh on each showing, even if an earlier tween
// was cut short.
void ScreenComplete::ShowCompleteImage() {
  eng::RectTransform* img = _completeImage.get();
  eng::Tweens::Kill(img);
  img->set_localScale({0, 0, 0});
  eng::DOScale(img, 1.0f, Games::GameConfig::DefaultDuration).SetEase(eng::Ease::OutBack);
}

void ScreenComplete::StartGlowEffect() {
  eng::RectTransform* glow = _glowEffect.get();
  Games::CompletionGlow::Start(glow, kPop);
}

void ScreenComplete::StopGlowEffect() {
  eng::RectTransform* glow = _glowEffect.get();
  Games::CompletionGlow::Stop(glow);
}

// The button is scaled to zero before the wait, so when it becomes active it grows from nothing
// instead of flashing at full size. The pulse follows once the pop has ended.
eng::Routine ScreenComplete::ShowButtonNext() {
  eng::Transform* t = _btnNext->transform();
  t->set_localScale({0, 0, 0});
  co_await eng::WaitForSeconds(kDurationToNextGame);
  _btnNext->gameObject()->SetActive(true);
  eng::DOScale(t, 1.0f, kPop)
      .SetEase(eng::Ease::OutBack)
      .OnComplete([t = eng::Ref<eng::Transform>(t)] {
        if (t) Pulse(t.get());
      });
}

// One press leaves the scene; later presses do nothing.
void ScreenComplete::OnBtnNextClicked() {
  if (_nextPressed) return;
  _nextPressed = true;
  Feedback();
  NextGame();
}

// Settles the button at its normal size and stops the glow before the signal, whose listener
// starts the scene change.
void ScreenComplete::NextGame() {
  eng::Transform* t = _btnNext->transform();
  eng::Tweens::Kill(t);
  t->set_localScale({1, 1, 1});
  StopGlowEffect();
  OnButtonNextTrigger.Emit();
}

}  // namespace BurgerGame
