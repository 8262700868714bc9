/*
 * Lets the player choose a mold, puts it on the cup where the liquid and remove steps look for it,
 * and advances when the strip's hide callback runs.
 */
#include "game/making/jelly/steps/mold_step.h"

#include "game/making/jelly/jelly_controller.h"

void MoldStep::OnStart() {
  StepBase::OnStart();
  SetActiveNext(false);
  _itemAsset = Asset ? Asset->GetItemAssetByEnum(EFoodSubDataType::JellyMold) : nullptr;
  ListenToSelection([this](int id) { OnSelected(id); });
}

void MoldStep::OnSelected(int id) {
  ItemId = id;
  JellyCup* cup = Cup();
  auto* mold =
      CreateItem<Jelly::Mold>(TemplateOf(_itemAsset.get(), id), cup ? cup->MoldHolder() : nullptr);
  if (!mold || !cup) return;
  mold->OnInit(id);
  cup->SetMold(mold);
  SetActiveNext(true);
}

void MoldStep::OnNextButtonClickedHandler() {
  StepBase::OnNextButtonClickedHandler();
  SetActiveNext(false);
  // The callback may run later, so it holds a Ref and does nothing if the controller is gone.
  eng::Ref<JellyController> controller = Controller;
  OnComplete([controller] {
    if (JellyController* c = controller.get()) c->NextStep();
  });
}

void MoldStep::OnComplete(std::function<void()> onCompleted) {
  Report("Mold");
  StepBase::OnComplete(std::move(onCompleted));
  StopListeningToSelection();
}
