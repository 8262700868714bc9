/*
 * Fills the viewer's order card once and then switches it on and off. OnInit reads the mission and
 * the session's food type, so both services must be registered and the type chosen before it runs.
 * OnShow and OnHide do not read the order again.
 */
#include "game/making/frame/mission_popup.h"

#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "game/framework/framework_utility.h"
#include "uikit/wiring.h"

namespace Making {

void MissionPopup::OnInit() {
  GameScenes::CheckWired(TypeName(), {{"_canvasGroup", _canvasGroup},
                                      {"_closeButton", _closeButton},
                                      {"_missionPanel", _missionPanel}});
  ::InGameMission* mission = ServiceLocator::Global()->Get<::InGameMission>();
  _inGameMission = mission;
  _closeButton->onClick.AddListener(this, [this] { OnCloseButtonClicked(); });
  EFoodType type = ServiceLocator::Global()->Get<GameSession>()->FoodType;
  std::vector<const eng::Sprite*> pictures;
  // Every type other than Dalgona gets three pictures, in the order of this list; Dalgona gets a
  // single one.
  if (type != EFoodType::Dalgona) {
    for (const char* name : {"Liquid", "Topping", "Blink"})
      pictures.push_back(mission->GetFoodInfoData(name));
  } else {
    pictures.push_back(mission->GetFoodInfoData("Dalgona"));
  }
  _missionPanel->SetUpData(mission->ViewerAvatar, mission->ViewerName, type, pictures, kReward);
}

void MissionPopup::OnShow() {
  FrameWorkUtility::SetActive(_canvasGroup.get(), true, 0);
  _missionPanel->ShowUp();
}

void MissionPopup::OnHide() {
  FrameWorkUtility::SetActive(_canvasGroup.get(), false, 0);
  _missionPanel->Hide(0);
}

}  // namespace Making
