/*
 * Gives the steps their shared plumbing: the screen, catalogue asset and tutorial are looked up
 * once, then served through helpers that return null or do nothing when something is absent. The
 * catalogue, the step name and the order check follow the controller's current step, not the
 * object asked, so they are right only while this step is current. A choice passes through
 * OnUpdateStep to reveal Next, and completion passes through the strip's hiding to the callback.
 */
#include "game/cooking/bubbletea/step_base.h"

#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/item_panel.h"
#include "game/cooking/bubbletea/screen_in_game.h"
#include "game/core/data/data_manager.h"
#include "game/core/service_locator.h"
#include "game/home/order/in_game_mission.h"

namespace BubbleTeaGame {

// Overrides call this first, since the helpers below read the references taken here. A missing
// screen or asset is logged and start-up goes on; later calls skip the parts that need it.
void StepBase::OnInit(BubbleTeaController* controller) {
  Controller = controller;
  if (IUIManager* ui = controller ? controller->UIManager() : nullptr)
    ScreenInGame = ui->GetScreen<BubbleTeaGame::ScreenInGame>();
  BubbleTeaAsset = DataManager::Instance()->GetAsset<BubbleTeaGame::BubbleTeaAsset>();
  ::TutorialController* tutorial = nullptr;
  // The tutorial is optional: without one, Hint and HideHint do nothing, and its absence is not
  // logged here.
  ServiceLocator::ForSceneOf(this)->TryGet(tutorial);
  TutorialController = tutorial;
  if (!ScreenInGame || !BubbleTeaAsset)
    eng::Log::Error("{}: Null in inspector (in-game screen or catalogues)", TypeName());
}

Games::Common::ItemAsset* StepBase::Catalogue() const {
  if (!BubbleTeaAsset || !Controller) return nullptr;
  return BubbleTeaAsset->GetItemAsset(Controller->CurrentStep());
}

// A missing catalogue, item or template ends in the same log line and a null, so callers have one
// result to test.
const eng::Transform* StepBase::ItemTemplate(int itemID) const {
  Games::Common::ItemAsset* items = Catalogue();
  const auto* item = items ? items->GetItemDataByID(itemID) : nullptr;
  const eng::GameObject* templ = item ? item->Template.get() : nullptr;
  if (!templ) eng::Log::Error("{}: item {} has no template", TypeName(), itemID);
  return templ ? templ->transform() : nullptr;
}

ItemPanel* StepBase::Strip() const { return ScreenInGame ? ScreenInGame->ItemPanel() : nullptr; }

BubbleTeaCup* StepBase::Drink() const { return Controller ? Controller->TeaCup() : nullptr; }

std::string StepBase::GetStepName() const {
  Games::Common::ItemAsset* items = Catalogue();
  return items ? items->Name : std::string();
}

void StepBase::OnStart() {
  if (ItemPanel* strip = Strip()) {
    if (Games::Common::ItemAsset* items = Catalogue()) strip->CreateItemUIList(items->DataList);
    strip->OnShow();
  }
  if (ScreenInGame) ScreenInGame->SetDescription(&DescriptionLocalized);
}

void StepBase::OnUpdateStep(int /*itemID*/) {
  if (!ScreenInGame) return;
  ScreenInGame->StopDescription();
  ScreenInGame->SetActiveButtonNextStep(true);
}

// The callback goes down one path only: handed to the strip along with the hide, or called here
// when there is no strip. An empty callback is accepted on the second path.
void StepBase::OnComplete(std::function<void()> onCompleted) {
  if (ItemPanel* strip = Strip()) {
    strip->OnHide(std::move(onCompleted));
    return;
  }
  if (onCompleted) onCompleted();
}

void StepBase::Hint(EPointType point, float delay) {
  if (TutorialController) TutorialController->SetHandPos(point)->ShowHandTutorial(delay);
}

void StepBase::HideHint() {
  if (TutorialController) TutorialController->HideHandTutorial();
}

// The order is looked up globally, while the tutorial comes from the step's own scene. With no
// order or no controller nothing is reported.
void StepBase::CheckOrder() {
  InGameMission* order = nullptr;
  if (!ServiceLocator::Global()->TryGet(order) || !order || !Controller) return;
  order->CheckMission(BubbleTeaAsset.get(), Controller->LastItemID(), GetStepName(),
                      EFoodType::Jelly);
}

void StepBase::StandardComplete(std::function<void()> onCompleted) {
  // The order is checked first: without a strip to hide the completion moves on at once, and
  // the check must still name this step.
  HideHint();
  CheckOrder();
  StepBase::OnComplete(std::move(onCompleted));
}

}  // namespace BubbleTeaGame
