/*
 * Ties the home world to the interface: it shows the home screen, then listens to the decor panel
 * and moves the environment and the character up or down with it. Each frame it also checks for a
 * press that lands on no interface element and passes it to the BoxTrigger under the pointer. The
 * panel signals are connected in Start and dropped in OnDisable.
 */
#include "game/home/hub/home_controller.h"

#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/event_system.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "game/home/common/current_home_screen.h"
#include "game/home/common/home_world.h"
#include "game/home/decor/decor_panel.h"
#include "uikit/wiring.h"

namespace Home {

void HomeController::Awake() {
  GameScenes::CheckWired(TypeName(), {{"UIManager", UIManager},
                                                 {"_envGo", _envGo},
                                                 {"_luckyWheelGo", _luckyWheelGo},
                                                 {"_worldBlockGo", _worldBlockGo},
                                                 {"_decorGo", _decorGo}});
}

void HomeController::Start() {
  // Without the screen or its panel no signal is connected, while Update still handles presses.
  if (!CurrentHomeScreen::Show(UIManager.get())) return;
  Decor::DecorPanel* panel = CurrentHomeScreen::DecorPanel(UIManager.get());
  if (!panel) return;
  shown_ = panel->OnShowPanel.Connect(this, [this](float d) { OnShowDecorPanelHandler(d); });
  hidden_ = panel->OnHidePanel.Connect(this, [this](float d) { OnHideDecorPanelHandler(d); });
}

void HomeController::OnDisable() {
  shown_.Disconnect();
  hidden_.Disconnect();
}

HomeController* HomeController::SetActiveLuckWheel(bool active) {
  _luckyWheelGo->SetActive(active);
  return this;
}

HomeController* HomeController::SetActiveWorldBlock(bool active) {
  _worldBlockGo->SetActive(active);
  return this;
}

HomeController* HomeController::SetActiveDecor(bool active) {
  _decorGo->SetActive(active);
  return this;
}

void HomeController::OnShowDecorPanelHandler(float duration) {
  MoveWorld(kEnvPanelY, kCharacterPanelY, duration);
}

void HomeController::OnHideDecorPanelHandler(float duration) {
  MoveWorld(kEnvY, kCharacterY, duration);
}

void HomeController::MoveWorld(float envY, float characterY, float duration) {
  eng::Transform* env = _envGo->transform();
  // Ends a move still running, so a panel closed halfway through opening does not leave two tweens
  // pulling on the same y.
  eng::Tweens::Kill(env);
  eng::DOLocalMoveY(env, envY, duration);
  GameSession* session = nullptr;
  // The character belongs to the game session; without a session or container just the environment
  // moves.
  if (!ServiceLocator::Global()->TryGet(session) || !session->CharacterContainer()) return;
  eng::Transform* character = session->CharacterContainer()->transform();
  eng::Tweens::Kill(character);
  eng::DOLocalMoveY(character, characterY, duration);
}

bool HomeController::IsPointerOverUIObject() {
  const eng::EventSystem& events = eng::EventSystem::Get();
  return !events.RaycastAll(eng::Input::Get().mousePosition()).empty();
}

void HomeController::Update() {
  const eng::Input& input = eng::Input::Get();
  if (!input.GetMouseButtonDown(0)) return;
  _isOverUi = IsPointerOverUIObject();
  if (_isOverUi) return;
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  const eng::Vector2 pointer = input.mousePosition();
  const eng::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  // The direction is zero, so the ray has no extent and finds a collider at the pressed point
  // itself; kRayLength does not widen the search.
  eng::RaycastHit2D hit = eng::Physics2D::Raycast({world.x, world.y}, {0, 0}, kRayLength);
  if (!hit) return;
  // A collider without a BoxTrigger uses up the press: those behind it are not tried.
  if (auto* trigger = hit.collider->GetComponent<BoxTrigger>())
    trigger->OnPressed.Emit(trigger->Name);
}

}  // namespace Home
