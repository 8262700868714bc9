// The making frame instantiated for the dalgona game.
#include "game/making/dalgona/dalgona_frame.h"

#include "game/core/data/data_manager.h"
#include "game/making/frame/controller_impl.h"
#include "game/making/frame/step_base_impl.h"

// The headers declare these two instantiations extern, so other files do not generate the code
// themselves. The method bodies are produced here once, and without these lines their uses would
// not link.
template class Making::StepBaseT<DalgonaGame>;
template class Making::ControllerT<DalgonaGame>;

void DalgonaGame::Clean(::DalgonaCup& cup) { cup.CleanDalgona(); }

void DalgonaGame::HandOver(GameSession& session, ::DalgonaCup& cup) { session.Dalgona = &cup; }

void DalgonaGame::Report(InGameMission& mission, int itemId, const char* orderName) {
  mission.CheckDalgonaMission(itemId, orderName);
}

namespace Dalgona {

FoodUnlockData* ItemPanel::Record() const {
  return DataManager::Instance()->GetData<DalgonaData>();
}

int ItemPanel::UnlockIndex() const {
  DalgonaController* controller = DalgonaController::Instance();
  // With no controller there is no current step, and -1 stands for that.
  return controller ? controller->IndexDataStep() : -1;
}

}  // namespace Dalgona
