/*
 * Replaces the drink's topping on each choice and sets the new one going from the scene's holder.
 * The drink keeps the reference, through which StepShake later turns off the topping's collider,
 * so each change has to go through SetTopping.
 */
#include "game/cooking/bubbletea/step_topping.h"

#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/item_panel.h"
#include "game/cooking/bubbletea/screen_in_game.h"
#include "game/core/audio/audio_manager.h"
#include "uikit/wiring.h"

namespace BubbleTeaGame {

void StepTopping::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_toppingHolder", _toppingHolder}});
}

void StepTopping::OnStart() {
  StepBase::OnStart();
  Hint(EPointType::FirstItem, 1);
}

Topping* StepTopping::CreateTopping(int itemID) {
  BubbleTeaCup* drink = Drink();
  if (!drink) return nullptr;
  // Unlike the pearls, toppings do not add up: the old one leaves before the new one is spawned
  // under the same holder.
  if (Topping* old = drink->CurrentTopping()) {
    old->DespawnSelf();
    drink->SetTopping(nullptr);
  }
  const eng::Transform* templ = ItemTemplate(itemID);
  Topping* topping = templ ? CreateItem<Topping>(templ, _toppingHolder.get()) : nullptr;
  drink->SetTopping(topping);
  return topping;
}

void StepTopping::OnUpdateStep(int itemID) {
  StepBase::OnUpdateStep(itemID);
  // Plays for each choice, before it is known whether a topping could be made.
  Framework::AudioHelper::PlaySound(ESound::drop);
  HideHint();
  if (Topping* topping = CreateTopping(itemID)) topping->Setup({});
  if (ItemPanel* strip = Strip()) strip->SetSelectedItemUI(itemID);
  Hint(EPointType::NextButton, 0.5f);
}

void StepTopping::OnComplete(std::function<void()> onCompleted) {
  StandardComplete(std::move(onCompleted));
}

}  // namespace BubbleTeaGame
