/*
 * Lets the player pick a flavour bottle and pours it into the mold that the earlier step left on
 * the cup. OnSelected puts the bottle on the cup and enables Next, whose handler starts the Pour
 * routine. Pour completes the step early but calls NextStep only after the fill.
 */
#include "game/making/jelly/steps/liquid_step.h"

#include "game/core/audio/audio_manager.h"
#include "game/making/jelly/jelly_controller.h"
#include "uikit/wiring.h"

namespace Jelly {

void LiquidStep::OnInit(JellyController* controller) {
  StepBase::OnInit(controller);
  GameScenes::CheckWired(TypeName(), {{"_liquidMoldAsset", _liquidMoldAsset}});
}

void LiquidStep::OnStart() {
  StepBase::OnStart();
  SetActiveNext(false);
  _itemAsset = Asset ? Asset->GetItemAssetByEnum(EFoodSubDataType::JellyLiquid) : nullptr;
  ListenToSelection([this](int id) { OnSelected(id); });
}

void LiquidStep::OnSelected(int id) {
  ItemId = id;
  JellyCup* cup = Cup();
  auto* bottle = CreateItem<LiquidBottle>(TemplateOf(_itemAsset.get(), id),
                                          cup ? cup->LiquidHolder() : nullptr);
  if (!bottle || !cup) return;
  bottle->OnInit(id);
  cup->SetLiquidBottle(bottle);
  SetActiveNext(true);
}

void LiquidStep::OnNextButtonClickedHandler() {
  StepBase::OnNextButtonClickedHandler();
  // Turned off before the routine starts, so a second click cannot begin another pour.
  SetActiveNext(false);
  eng::StartRoutine(this, Pour());
}

// Bottle and mold are kept as Refs and tested again after the waits, because either may be gone by
// then. NextStep follows after kPourDelay + kFillSeconds = 3.5 s.
eng::Routine LiquidStep::Pour() {
  JellyCup* cup = Cup();
  eng::Ref<LiquidBottle> bottle = cup ? cup->LiquidBottle() : nullptr;
  eng::Ref<Jelly::Mold> mold = cup ? cup->Mold() : nullptr;
  if (bottle) bottle->PlayAnimation();
  Framework::AudioHelper::PlaySound(ESound::jelly_Pour_water);
  OnComplete({});
  if (mold && bottle)
    mold->SetLiquid(_liquidMoldAsset->GetDataLiquid(cup->MoldId(), bottle->Color()));
  co_await eng::WaitForSeconds(kPourDelay);
  if (mold) mold->ShowLiquid(kFillSeconds);
  co_await eng::WaitForSeconds(kFillSeconds);
  if (bottle) bottle->Hide();
  if (JellyController* c = Controller.get()) c->NextStep();
}

void LiquidStep::OnComplete(std::function<void()> onCompleted) {
  StepBase::OnComplete(std::move(onCompleted));
  Report("Liquid");
  StopListeningToSelection();
}

}  // namespace Jelly
