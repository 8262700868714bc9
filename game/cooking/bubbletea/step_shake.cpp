/*
 * Follows the cup's rotation count from a signal to a progress bar, and ends the shaking when the
 * count reaches the configured total. It bypasses the base start and completion, since there is no
 * strip to fill or hide and no item to check against the order. OnStart switches on tilting, icon,
 * bar and hand; the final count switches them off, and OnComplete repeats most of that so the
 * drink is left still.
 */
#include "game/cooking/bubbletea/step_shake.h"

#include "engine/async/delayed.h"
#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/bubble_tea_game_config.h"
#include "game/cooking/bubbletea/drag_and_rotate.h"
#include "game/cooking/bubbletea/screen_in_game.h"
#include "game/core/audio/audio_manager.h"
#include "uikit/wiring.h"

namespace BubbleTeaGame {

using Config = BubbleTeaGameConfig;

void StepShake::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_handAnimation", _handAnimation}});
}

void StepShake::OnInit(BubbleTeaController* controller) {
  StepBase::OnInit(controller);
  _handAnimation->SetActive(false);
}

void StepShake::OnStart() {
  // The signal belongs to the class and not to one cup. Dropping any earlier connection first
  // keeps a restarted step from handling each count twice.
  _countConnection.Disconnect();
  _countConnection = DragAndRotate::OnRotationCountChanged.Connect(
      this, [this](int count) { OnRotationCountChanged(count); });
  BubbleTeaCup* drink = Drink();
  if (Cup* cup = drink ? drink->CurrentCup() : nullptr) cup->SetActiveRotate(true);
  if (ScreenInGame) {
    ScreenInGame->SetDescription(&DescriptionLocalized);
    ScreenInGame->SetActiveShakeIcon(true);
    if (auto* bar = ScreenInGame->ShakeProgressBar()) bar->SetActive(true);
  }
  _handAnimation->SetActive(true);
}

void StepShake::OnRotationCountChanged(int count) {
  Framework::AudioHelper::PlaySound(ESound::shake);
  // The total is left plus right swings. With six in all, a count of 3 sets the bar to 0.5; the
  // casts matter, as integer division would give 0 until the last swing.
  const int total = Config::MaxLeftRotationCount + Config::MaxRightRotationCount;
  if (ScreenInGame)
    if (auto* bar = ScreenInGame->ShakeProgressBar())
      bar->SetProgressValue(static_cast<float>(count) / static_cast<float>(total));
  if (count < total) return;
  if (ScreenInGame) {
    ScreenInGame->StopDescription();
    ScreenInGame->SetActiveShakeIcon(false);
    ScreenInGame->SetActiveButtonNextStep(true);
  }
  BubbleTeaCup* drink = Drink();
  if (Cup* cup = drink ? drink->CurrentCup() : nullptr) {
    cup->SetActiveRotate(false);
    if (GradientColorChanger* colors = cup->GetGradientColorChanger())
      colors->StartChangeFullMixColor({});
  }
  _handAnimation->SetActive(false);
  Hint(EPointType::NextButton, 0.5f);
  // The full bar stays up for 0.3 s before the drink turns upright over 0.2 s. The drink is
  // fetched again inside the callback because it is read only after the delay.
  eng::Delayed::CallRealtime(this, kUprightDelay, [this] {
    if (BubbleTeaCup* d = Drink()) d->SetDefaultRotation(kUprightDuration);
    if (ScreenInGame)
      if (auto* bar = ScreenInGame->ShakeProgressBar()) bar->SetActive(false);
  });
}

void StepShake::OnComplete(std::function<void()> onCompleted) {
  // Disconnected first, so no further count can reach the step while it is being closed.
  _countConnection.Disconnect();
  BubbleTeaCup* drink = Drink();
  if (Cup* cup = drink ? drink->CurrentCup() : nullptr) {
    cup->SetActiveRotate(false);
    cup->SetActiveCollider(false);
  }
  HideHint();
  if (drink) {
    drink->SetActiveBubbleColliders(false);
    // A duration of 0 stands the drink up at once, even if Next was pressed before the delayed
    // turn had finished.
    drink->SetDefaultRotation(0);
    if (Topping* topping = drink->CurrentTopping()) topping->SetActiveCollider(false);
  }
  if (ScreenInGame) {
    ScreenInGame->SetActiveShakeIcon(false);
    if (auto* bar = ScreenInGame->ShakeProgressBar()) bar->SetActive(false);
  }
  if (onCompleted) onCompleted();
}

}  // namespace BubbleTeaGame
