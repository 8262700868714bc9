/*
 * Lets the player put a topping on the jelly that the remove step left on the cup, enabling Next
 * after a successful pick and advancing when the strip's hide callback runs.
 */
#include "game/making/jelly/steps/topping_step.h"

#include "game/core/audio/audio_manager.h"
#include "game/making/jelly/jelly_controller.h"

namespace Jelly {

// Finds its index by catalogue type, where the base version asks the controller for the step's
// position; -1 means there is no asset.
int ToppingStep::GetIndexDataStep() {
  return Asset ? Asset->GetIndex(Asset->GetItemAssetByEnum(EFoodSubDataType::JellyTopping)) : -1;
}

// Does not call the base OnStart, which would choose the strip by the controller's current step
// number instead of by type.
void ToppingStep::OnStart() {
  SetDot(static_cast<int>(Status::Progress));
  SetActiveNext(false);
  if (Asset) {
    _itemAsset = Asset->GetItemAssetByName("Topping");
    _itemAsset = Asset->GetItemAssetByEnum(EFoodSubDataType::JellyTopping);
  }
  ListenToSelection([this](int id) { OnSelected(id); });
  ListenToNext();
  ShowStrip(_itemAsset.get());
}

void ToppingStep::OnSelected(int id) {
  ItemId = id;
  JellyCup* cup = Cup();
  MoldJelly* jelly = cup ? cup->Jelly() : nullptr;
  // The holder belongs to the jelly, not the cup, so without a jelly there is no holder to place
  // the topping on.
  auto* topping = CreateItem<Topping>(TemplateOf(_itemAsset.get(), id),
                                      jelly ? jelly->ToppingHolder() : nullptr);
  if (!topping || !cup) return;
  topping->OnInit();
  cup->SetTopping(topping);
  SetActiveNext(true);
  Framework::AudioHelper::PlaySound(ESound::jelly_Drop_topping1);
}

void ToppingStep::OnNextButtonClickedHandler() {
  StepBase::OnNextButtonClickedHandler();
  SetActiveNext(false);
  eng::Ref<JellyController> controller = Controller;
  OnComplete([controller] {
    if (JellyController* c = controller.get()) c->NextStep();
  });
}

void ToppingStep::OnComplete(std::function<void()> onCompleted) {
  StepBase::OnComplete(std::move(onCompleted));
  Report("Topping");
  StopListeningToSelection();
}

}  // namespace Jelly
