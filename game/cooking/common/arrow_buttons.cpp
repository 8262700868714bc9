/*
 * Turns clicks on two arrow buttons into events for the strip that owns them. OnInit must run
 * before clicks are heard; after each click both arrows stay locked until the owner calls
 * SetInteractableButtons(true).
 */
#include "game/cooking/common/arrow_buttons.h"

#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "uikit/wiring.h"

namespace BubbleTeaGame {

namespace {
void Feedback() {
  Framework::AudioHelper::PlaySound(ESound::click);
  Framework::VibrationManager::Instance()->Haptic(
      Framework::VibrationManager::EHapticType::LightImpact);
}
void ShowButton(const eng::Ref<eng::Button>& b, bool on) {
  // An unwired button is skipped here, whereas OnInit and SetInteractableButtons need both.
  if (eng::Button* button = b.get()) button->gameObject()->SetActive(on);
}
}  // namespace

void ArrowButtons::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_btnLeft", _btnLeft}, {"_btnRight", _btnRight}});
}

void ArrowButtons::OnInit() {
  // A second set of listeners would make one click page twice.
  if (_initialised) return;
  _initialised = true;
  _btnLeft->onClick.AddListener(this, [this] { OnButtonLeftClicked(); });
  _btnRight->onClick.AddListener(this, [this] { OnButtonRightClicked(); });
}

void ArrowButtons::OnButtonLeftClicked() {
  Feedback();
  OnLeftClicked.Emit();
  // The lock follows the event, so a listener must unlock the arrows later, when its move has
  // ended; unlocking inside the event would be undone here.
  SetInteractableButtons(false);
}

void ArrowButtons::OnButtonRightClicked() {
  Feedback();
  OnRightClicked.Emit();
  SetInteractableButtons(false);
}

void ArrowButtons::SetActiveButtonLeft(bool active) { ShowButton(_btnLeft, active); }
void ArrowButtons::SetActiveButtonRight(bool active) { ShowButton(_btnRight, active); }
void ArrowButtons::SetActiveAllButtons(bool active) {
  SetActiveButtonLeft(active);
  SetActiveButtonRight(active);
}

void ArrowButtons::SetInteractableButtons(bool interactable) {
  _btnLeft->interactable = interactable;
  _btnRight->interactable = interactable;
}

}  // namespace BubbleTeaGame
