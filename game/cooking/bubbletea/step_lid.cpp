/*
 * Swaps the drink's lid on each choice, building it under a holder wired in the scene. The drink,
 * not the step, remembers the current lid, and completion goes through the shared hint and order
 * handling.
 */
#include "game/cooking/bubbletea/step_lid.h"

#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/item_panel.h"
#include "uikit/wiring.h"

namespace BubbleTeaGame {

void StepLid::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_lidHolder", _lidHolder}});
}

void StepLid::OnStart() {
  StepBase::OnStart();
  Hint(EPointType::FirstItem, 1);
}

Lid* StepLid::CreateLid(int itemID) {
  BubbleTeaCup* drink = Drink();
  if (!drink) return nullptr;
  if (Lid* old = drink->CurrentLid()) {
    // Despawning before the new copy is made keeps two lids from sharing the holder, and clearing
    // the reference keeps the drink from pointing at a pooled object.
    old->DespawnSelf();
    drink->SetLid(nullptr);
  }
  const eng::Transform* templ = ItemTemplate(itemID);
  Lid* lid = templ ? CreateItem<Lid>(templ, _lidHolder.get()) : nullptr;
  drink->SetLid(lid);
  return lid;
}

void StepLid::OnUpdateStep(int itemID) {
  StepBase::OnUpdateStep(itemID);
  HideHint();
  if (Lid* lid = CreateLid(itemID)) lid->Setup({});
  if (ItemPanel* strip = Strip()) strip->SetSelectedItemUI(itemID);
  Hint(EPointType::NextButton, 0.5f);
}

void StepLid::OnComplete(std::function<void()> onCompleted) {
  StandardComplete(std::move(onCompleted));
}

}  // namespace BubbleTeaGame
