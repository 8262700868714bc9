// The making frame instantiated for the jelly game.
#include "game/core/data/data_manager.h"
#include "game/making/frame/controller_impl.h"
#include "game/making/frame/step_base_impl.h"
#include "game/making/jelly/item_panel.h"
#include "game/making/jelly/jelly_controller.h"
#include "game/making/jelly/screen_completed.h"

// Instantiates the frame's templates here, where the _impl headers and the jelly types are
// included; jelly_controller.h declares the controller's extern, so dropping it would break
// linking.
template class Making::StepBaseT<JellyGame>;
template class Making::ControllerT<JellyGame>;

void JellyGame::Clean(::JellyCup& cup) { cup.CleanJelly(); }

// The session keeps the cup's address, not a copy of the cup.
void JellyGame::HandOver(GameSession& session, ::JellyCup& cup) { session.Jelly = &cup; }

void JellyGame::Report(InGameMission& mission, int itemId, const char* orderName) {
  mission.CheckJellyMission(itemId, orderName);
}

namespace Jelly {

FoodUnlockData* ItemPanel::Record() const { return DataManager::Instance()->GetData<JellyData>(); }

// Follows the current step, and is -1 when there is no controller or no current step.
int ItemPanel::UnlockIndex() const {
  JellyController* controller = JellyController::Instance();
  return controller ? controller->IndexDataStep() : -1;
}

}  // namespace Jelly
