#pragma once
#include "engine/core/game_object.h"
#include "engine/core/signal.h"
#include "game/core/ui/ui_manager.h"

namespace Home {

// The home scene's controller: shows the home screen when it starts, dispatches taps (the user
// interface first, then a point query in the world whose BoxTrigger hears it) and moves the
// world out of the decor panel's way. The builder sets UIManager and the four world objects.
class HomeController : public eng::Component {
  ENG_COMPONENT(HomeController, "Home.HomeController")
 public:
  // Local y of the environment and of the character container, decor panel shown and hidden.
  static constexpr float kEnvPanelY = 1.0f, kEnvY = 0.0f;
  static constexpr float kCharacterPanelY = -1.2f, kCharacterY = -2.0f;
  static constexpr float kRayLength = 100;

  eng::Ref<::UIManager> UIManager;
  eng::Ref<eng::GameObject> _envGo;
  eng::Ref<eng::GameObject> _luckyWheelGo;
  eng::Ref<eng::GameObject> _worldBlockGo;
  eng::Ref<eng::GameObject> _decorGo;
  bool _isOverUi = false;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

  HomeController* SetActiveLuckWheel(bool active);
  HomeController* SetActiveWorldBlock(bool active);
  HomeController* SetActiveDecor(bool active);
  void OnShowDecorPanelHandler(float duration);
  void OnHideDecorPanelHandler(float duration);
  // Some user-interface element lies under the pointer.
  static bool IsPointerOverUIObject();

 private:
  void MoveWorld(float envY, float characterY, float duration);
  eng::Connection shown_, hidden_;
};

}  // namespace Home
