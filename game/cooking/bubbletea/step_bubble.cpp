/*
 * Turns each pick into a small random scatter of pearls that are added to the drink, never
 * replacing earlier ones. The pick count restarts in OnStart, and reaching kPicks completes the
 * step from inside the update.
 */
#include "game/cooking/bubbletea/step_bubble.h"

#include "engine/platform/random.h"
#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/core/audio/audio_manager.h"
#include "uikit/wiring.h"

namespace BubbleTeaGame {

void StepBubble::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_bubbleHolder", _bubbleHolder}});
}

void StepBubble::OnStart() {
  StepBase::OnStart();
  _stepCount = 0;
  Hint(EPointType::FirstItem, 1);
}

void StepBubble::OnUpdateStep(int itemID) {
  StepBase::OnUpdateStep(itemID);
  Framework::AudioHelper::PlaySound(ESound::drop);
  HideHint();
  // Checked on each pick, because a later pick replaces the controller's last item; OnComplete
  // therefore uses the plain base completion without a second check.
  CheckOrder();
  eng::Random& random = eng::Random::Shared();
  const eng::Transform* templ = ItemTemplate(itemID);
  BubbleTeaCup* drink = Drink();
  // The upper bound is exclusive, so this gives 3 or 4 pearls and at most 12 over three picks.
  int n = random.Range(3, 5);
  for (int i = 0; templ && drink && i < n; ++i) {
    eng::Vector3 offset{random.Range(-kSpread, kSpread), random.Range(-kSpread, kSpread), 0};
    if (Bubble* bubble = CreateItem<Bubble>(templ, _bubbleHolder.get())) {
      bubble->Setup(offset);
      drink->AddBubble(bubble);
    }
  }
  ++_stepCount;
  Hint(EPointType::NextButton, 1);
  if (_stepCount >= kPicks && Controller) {
    Controller->CompleteCurrentStep({});
    // OnComplete hides the hand, so the hint for Next is asked for again afterwards.
    Hint(EPointType::NextButton, 1);
  }
}

void StepBubble::OnComplete(std::function<void()> onCompleted) {
  StepBase::OnComplete(std::move(onCompleted));
  HideHint();
  if (BubbleTeaCup* drink = Drink()) drink->SetBubbleDropped(true);
}

}  // namespace BubbleTeaGame
