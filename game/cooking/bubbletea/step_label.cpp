/*
 * Sticks the chosen label on the current cup, with the drink keeping the reference so that the
 * next choice can find and replace it. The label hangs under the cup's own holder, not a scene
 * holder, so a cup must already be on the drink.
 */
#include "game/cooking/bubbletea/step_label.h"

#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/item_panel.h"

namespace BubbleTeaGame {

void StepLabel::OnStart() {
  StepBase::OnStart();
  Hint(EPointType::FirstItem, 1);
}

Label* StepLabel::CreateLabel(int itemID) {
  BubbleTeaCup* drink = Drink();
  Cup* cup = drink ? drink->CurrentCup() : nullptr;
  // Tested before the old label is touched: a failed call here leaves the drink as it was.
  if (!cup || !cup->LabelHolder()) {
    eng::Log::Error("BubbleTeaGame.StepLabel: no cup to stick a label on");
    return nullptr;
  }
  if (Label* old = drink->CurrentLabel()) {
    old->DespawnSelf();
    drink->SetLabel(nullptr);
  }
  const eng::Transform* templ = ItemTemplate(itemID);
  Label* label = templ ? CreateItem<Label>(templ, cup->LabelHolder()) : nullptr;
  // Runs for a null too, so a missing template leaves the drink with no label.
  drink->SetLabel(label);
  return label;
}

void StepLabel::OnUpdateStep(int itemID) {
  StepBase::OnUpdateStep(itemID);
  HideHint();
  if (Label* label = CreateLabel(itemID)) label->transform()->set_localPosition({});
  if (ItemPanel* strip = Strip()) strip->SetSelectedItemUI(itemID);
  Hint(EPointType::NextButton, 0.5f);
}

void StepLabel::OnComplete(std::function<void()> onCompleted) {
  StandardComplete(std::move(onCompleted));
}

}  // namespace BubbleTeaGame
