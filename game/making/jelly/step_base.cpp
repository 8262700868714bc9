/*
 * Gives the jelly steps their common plumbing: the progress dot, the Next and item-strip
 * subscriptions, mission reports, pointer input and pooled spawning. OnInit must run first, since
 * it fills the controller, screen, asset and mission references the other methods read. A step
 * then goes through OnStart, which marks it in progress and subscribes, the Next handler, which
 * derived steps extend, and OnComplete, which lights the dot and hides the strip. A missing
 * screen, panel or mission just skips that part.
 */
#include "game/making/jelly/step_base.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "game/core/audio/vibration.h"
#include "game/core/service_locator.h"
#include "game/making/jelly/jelly_controller.h"
#include "game/making/jelly/screen_in_game.h"

namespace Jelly {

void StepBase::OnInit(JellyController* controller) {
  Controller = controller;
  ScreenInGame =
      controller->UiManager ? controller->UiManager->GetScreen<Jelly::ScreenInGame>() : nullptr;
  Asset = controller->Asset();
  // Controller and ScreenInGame must be set before this call, which reads both.
  SetDot(static_cast<int>(Status::Off));
  InGameMission = ServiceLocator::Global()->Get<::InGameMission>();
}

int StepBase::GetIndexDataStep() { return Controller ? Controller->GetStepIndex(this) : -1; }

void StepBase::SetDot(int status) {
  if (Jelly::ScreenInGame* screen = ScreenInGame.get())
    if (ProgressStep* dots = screen->Step())
      dots->ActiveStep(Controller ? Controller->GetStepIndex(this) : -1,
                       static_cast<Status>(status));
}

// Disconnecting first keeps one live connection per step, so a step that is started twice still
// handles a click once.
void StepBase::ListenToNext() {
  StopListeningToNext();
  if (Jelly::ScreenInGame* screen = ScreenInGame.get())
    _nextConnection =
        screen->OnNextButtonClicked.Connect(this, [this] { OnNextButtonClickedHandler(); });
}

void StepBase::StopListeningToNext() { _nextConnection.Disconnect(); }

void StepBase::ListenToSelection(std::function<void(int)> onSelected) {
  StopListeningToSelection();
  Jelly::ScreenInGame* screen = ScreenInGame.get();
  if (Jelly::ItemPanel* panel = screen ? screen->ItemPanel() : nullptr)
    _selectionConnection = panel->OnSelectedItemPanel.Connect(this, std::move(onSelected));
}

void StepBase::StopListeningToSelection() { _selectionConnection.Disconnect(); }

void StepBase::SetActiveNext(bool active) {
  if (Jelly::ScreenInGame* screen = ScreenInGame.get()) screen->SetActiveButtonNextStep(active);
}

void StepBase::ShowStrip(const Games::Common::ItemAsset* catalogue) {
  Jelly::ScreenInGame* screen = ScreenInGame.get();
  Jelly::ItemPanel* panel = screen ? screen->ItemPanel() : nullptr;
  if (!panel || !catalogue) return;
  panel->CreateItemUIList(catalogue->DataList);
  panel->OnShow();
}

void StepBase::Report(const char* orderName) {
  if (::InGameMission* mission = InGameMission.get()) mission->CheckJellyMission(ItemId, orderName);
}

::JellyCup* StepBase::Cup() const { return Controller ? Controller->JellyCup() : nullptr; }

// The strip's catalogue is chosen by the controller's current step number. BlinkStep and
// ToppingStep look theirs up by type instead and do not call this.
void StepBase::OnStart() {
  SetDot(static_cast<int>(Status::Progress));
  ListenToNext();
  ShowStrip(Asset && Controller ? Asset->GetItemAsset(Controller->CurrentStep()) : nullptr);
  PlayTutorial();
}

// The base only logs and vibrates; moving on is left to the overrides, which call this first.
void StepBase::OnNextButtonClickedHandler() {
  eng::Log::Error("OnNextButtonClickedHandler");
  Vibration::Vibrate(kNextVibrationMs);
}

// The callback is handed on through the panel's OnHide, or runs at once when there is no panel, so
// the flow still advances. An empty callback is allowed, and some steps pass one.
void StepBase::OnComplete(std::function<void()> onCompleted) {
  SetDot(static_cast<int>(Status::On));
  StopListeningToNext();
  Jelly::ScreenInGame* screen = ScreenInGame.get();
  Jelly::ItemPanel* panel = screen ? screen->ItemPanel() : nullptr;
  if (!panel) {
    if (onCompleted) onCompleted();
    return;
  }
  panel->OnHide([onCompleted] {
    if (onCompleted) onCompleted();
  });
}

bool StepBase::IsPointerOverUIObject() const {
  return !eng::EventSystem::Get().RaycastAll(eng::Input::Get().mousePosition()).empty();
}

// Zeroing z keeps the point in the 2D plane, so the camera's depth does not leak into drag
// offsets.
eng::Vector3 StepBase::PointerWorld() {
  if (!_camera) _camera = eng::Camera::main();
  eng::Vector3 p = _camera->ScreenToWorldPoint(eng::Input::Get().mousePosition());
  p.z = 0;
  return p;
}

// An unknown id and an item without a template both log an error and give null, which SpawnUnder
// accepts.
eng::Transform* StepBase::TemplateOf(const Games::Common::ItemAsset* catalogue, int id) const {
  const Games::Common::BaseItemData* item = catalogue ? catalogue->GetItemDataByID(id) : nullptr;
  eng::GameObject* prefab = item ? item->Template.get() : nullptr;
  if (!prefab) eng::Log::Error("{}: no template for item {}", TypeName(), id);
  return prefab ? prefab->transform() : nullptr;
}

bool StepBase::PointerDown() { return eng::Input::Get().GetMouseButtonDown(0); }
bool StepBase::PointerHeld() { return eng::Input::Get().GetMouseButton(0); }
bool StepBase::PointerUp() { return eng::Input::Get().GetMouseButtonUp(0); }

// Covers a fraction of the remaining distance each frame: at speed 10 and a 0.02 s frame k is 0.2,
// so 5 units away moves 1. The clamp prevents overshoot: speed 20 with a 0.1 s frame would give 2
// and is cut to 1.
void StepBase::MoveToward(eng::Transform* t, eng::Vector3 target, float speed) {
  float k = std::clamp(eng::Time::deltaTime() * speed, 0.0f, 1.0f);
  t->set_position(eng::Vector3::Lerp(t->position(), target, k));
}

eng::Transform* StepBase::SpawnUnder(eng::Transform* templ, eng::Transform* parent) {
  if (!templ) return nullptr;
  eng::Vector3 at = parent ? parent->position() : eng::Vector3{};
  eng::Transform* t = PoolManager::Instance()->SpawnObject(templ, at, {}, parent);
  if (!t) return nullptr;
  // Clears any local offset and rotation, so a reused pooled object sits exactly on its parent.
  t->set_localPosition({});
  t->set_localEulerAngles({});
  return t;
}

}  // namespace Jelly
