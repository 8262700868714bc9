/*
 * Shows the state of the current step and turns clicks into calls on the controller or popups. The
 * setters return the screen so that calls can be chained. Next runs in a cycle:
 * SetActiveButtonNextStep(true) pops it in and starts its pulse, a click leads to NextStep, which
 * hides it and asks the controller to complete the step, and the completion callback moves the
 * controller on.
 */
#include "game/cooking/bubbletea/screen_in_game.h"

#include "engine/tween/tween_shortcuts.h"
#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/config/game_config.h"
#include "game/home/settings/popup_setting.h"
#include "uikit/wiring.h"

namespace BubbleTeaGame {

using Games::GameConfig;

namespace {
void ClickFeedback() {
  Framework::AudioHelper::PlaySound(ESound::click);
  Framework::VibrationManager::Instance()->Haptic(
      Framework::VibrationManager::EHapticType::LightImpact);
}
}  // namespace

void ScreenInGame::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_txtDescription", _txtDescription},
                                      {"_btnMission", _btnMission},
                                      {"_btnNextStep", _btnNextStep},
                                      {"_btnSettings", _btnSettings},
                                      {"_shakeProgressBar", _shakeProgressBar},
                                      {"_itemPanel", _itemPanel}});
}

void ScreenInGame::OnInit(UIManager* manager) {
  ScreenBase::OnInit(manager);
  _itemPanel->OnInit(this, "bubble_tea_game");
  // The listeners are added on the first OnInit only; the item panel and the description are set
  // up again on every call.
  if (!_wired) {
    _wired = true;
    _btnSettings->onClick.AddListener(this, [this] { OnButtonSettingsClicked(); });
    _btnNextStep->onClick.AddListener(this, [this] { OnButtonNextStepClicked(); });
    _btnMission->OnInit([this] { OnButtonMissionClicked(); });
  }
  _txtDescription->SetTextDescription(nullptr);
}

void ScreenInGame::OnShow() {
  ScreenBase::OnShow();
  if (auto* audio = Framework::AudioManager::Instance()) {
    // Whatever music was playing is stopped first, so two tracks don't overlap.
    audio->StopAllMusic();
    audio->PlayMusic(EMusic::BGM_noel, 0.8f);
  }
}

ScreenInGame* ScreenInGame::SetActiveButtonNextStep(bool isActive,
                                                    std::function<void()> onCompleted) {
  eng::Button* next = _btnNextStep.get();
  eng::Transform* t = next->transform();
  if (!isActive) {
    next->gameObject()->SetActive(false);
    if (onCompleted) onCompleted();
    // Ends the endless pulse and restores full size, so no tween keeps running on the hidden
    // button.
    SetButtonAnimLoop(false);
    return this;
  }
  next->gameObject()->SetActive(true);
  // The pulse or an earlier pop may still be scaling the button and would work against the new
  // pop.
  eng::Tweens::Kill(t);
  t->set_localScale(eng::Vector3::zero());
  eng::DOScale(t, 1, GameConfig::DefaultDuration)
      .SetEase(eng::Ease::OutBack)
      .OnComplete([self = eng::Ref<ScreenInGame>(this), done = std::move(onCompleted)] {
        // The caller's callback comes before the pulse and could destroy the screen, so self is
        // tested after it.
        if (done) done();
        if (self) self->SetButtonAnimLoop(true);
      });
  return this;
}

ScreenInGame* ScreenInGame::SetButtonAnimLoop(bool loop) {
  eng::Button* next = _btnNextStep.get();
  eng::Transform* t = next->transform();
  // Each call starts from no tween and full size, so repeated calls don't stack pulses; passing
  // false just leaves the button at rest.
  eng::Tweens::Kill(t);
  t->set_localScale(eng::Vector3::one());
  if (loop)
    eng::DOScale(t, kPulseScale, GameConfig::DefaultDuration)
        .SetEase(eng::Ease::InOutSine)
        .SetLoops(-1, eng::LoopType::Yoyo);
  return this;
}

ScreenInGame* ScreenInGame::SetInteractableButtonNext(bool interactable) {
  _btnNextStep->interactable = interactable;
  return this;
}

bool ScreenInGame::IsNextShown() const {
  // Reads the button's own active flag, so it is already true during the pop-in and says nothing
  // about whether the screen itself is visible.
  return _btnNextStep && _btnNextStep->gameObject()->activeSelf();
}

ScreenInGame* ScreenInGame::SetDescription(const LocalizedString* description) {
  _txtDescription->SetTextDescription(description);
  return this;
}

ScreenInGame* ScreenInGame::StopDescription() {
  _txtDescription->StopAnim();
  return this;
}

ScreenInGame* ScreenInGame::SetActiveShakeIcon(bool active) {
  if (_shakeIcon) _shakeIcon->SetActive(active);
  return this;
}

void ScreenInGame::NextStep() {
  SetActiveButtonNextStep(false);
  StopDescription();
  // Completion may finish later, so the callback holds a Ref and moves on only if the controller
  // still exists. With no controller, Next is hidden and nothing advances.
  if (BubbleTeaController* controller = BubbleTeaController::Instance())
    controller->CompleteCurrentStep([c = eng::Ref<BubbleTeaController>(controller)] {
      if (c) c->NextStep();
    });
}

// Adds only sound and haptics; calling NextStep directly advances in the same way without them.
void ScreenInGame::OnButtonNextStepClicked() {
  ClickFeedback();
  NextStep();
}

void ScreenInGame::OnButtonSettingsClicked() {
  ClickFeedback();
  if (UiManager) UiManager->ShowPopup<PopupSetting>();
}

void ScreenInGame::OnButtonMissionClicked() {
  ClickFeedback();
  if (UiManager) UiManager->ShowPopup<Games::PopupMission>();
}

}  // namespace BubbleTeaGame
