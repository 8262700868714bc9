#pragma once
#include "engine/core/game_object.h"
#include "game/scenes/scene_builders.h"

class PopupRename;
class ProfilePopup;
class PopupSetting;
class NotEnoughMoneyPopup;
class LuckyWheelPopup;
class LuckyWheelConfigSO;
namespace Home {
class PopupPrepare;
class LevelUpPopup;
class PurchaseItemPopup;
class PopupLanguage;
}  // namespace Home
namespace DailyMission {
class PopupDailyMissions;
}

namespace GameScenes {

// The Home scene (BuildHomeScene) is built in the order its components need each other: the scene
// locator and camera, the decor controller, the world (background, decor, pet, wheel stand, world
// block), the home controller, then the canvas with the home screen, every popup it opens, the
// money panel and last the UI manager that initialises them.

// The home world's objects the scene wires to the hub.
struct HomeWorld {
  eng::GameObject* environment = nullptr;
  eng::GameObject* decor = nullptr;
  eng::GameObject* luckyWheel = nullptr;
  eng::GameObject* worldBlock = nullptr;
};
// Builds the world under a new root; the character stands in the session's container.
HomeWorld BuildHomeWorld();

// The comment bubble the preparation popup's feed spawns; made once per run.
eng::GameObject* CommentBubbleTemplate();

}  // namespace GameScenes
