/*
 * Puts one straw at a time into the upright drink, under a holder wired in the scene. The drink is
 * straightened before the strip appears, so choices are made with it already standing.
 */
#include "game/cooking/bubbletea/step_straw.h"

#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/item_panel.h"
#include "uikit/wiring.h"

namespace BubbleTeaGame {

void StepStraw::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_strawHolder", _strawHolder}});
}

void StepStraw::OnStart() {
  if (BubbleTeaCup* drink = Drink()) drink->SetDefaultRotation(0);
  StepBase::OnStart();
  Hint(EPointType::FirstItem, 1);
}

Straw* StepStraw::CreateStraw(int itemID) {
  BubbleTeaCup* drink = Drink();
  if (!drink) return nullptr;
  if (Straw* old = drink->CurrentStraw()) {
    old->DespawnSelf();
    // Cleared before the new straw is looked up, so a failed lookup cannot leave the drink holding
    // a despawned one.
    drink->SetStraw(nullptr);
  }
  const eng::Transform* templ = ItemTemplate(itemID);
  Straw* straw = templ ? CreateItem<Straw>(templ, _strawHolder.get()) : nullptr;
  drink->SetStraw(straw);
  return straw;
}

void StepStraw::OnUpdateStep(int itemID) {
  HideHint();
  // A null means no drink, no template or no Straw on the copy; the choice is still marked and
  // Next still offered.
  if (Straw* straw = CreateStraw(itemID)) straw->Setup({});
  StepBase::OnUpdateStep(itemID);
  if (ItemPanel* strip = Strip()) strip->SetSelectedItemUI(itemID);
  Hint(EPointType::NextButton, 0.5f);
}

void StepStraw::OnComplete(std::function<void()> onCompleted) {
  StandardComplete(std::move(onCompleted));
}

}  // namespace BubbleTeaGame
