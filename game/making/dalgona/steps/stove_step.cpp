/*
 * Waits for one press on the stove, lights it and moves the game on. The hint object doubles as
 * the step's switch: OnStart shows it, Update and OnMouseDown accept a press only while it is
 * active, and the accepted press hides it.
 */
#include "engine/physics/physics2d.h"
#include "game/core/audio/audio_manager.h"
#include "game/making/dalgona/steps/dalgona_steps.h"
#include "uikit/wiring.h"

namespace Dalgona {

void StoveStep::OnInit(DalgonaController* controller) {
  StepBase::OnInit(controller);
  GameScenes::CheckWired(TypeName(), {{"_tutorialGo", _tutorialGo}});
  _tutorialGo->SetActive(false);
}

void StoveStep::OnStart() {
  // Always at once: the stove is the first thing a player meets in this game.
  _tutorialGo->SetActive(true);
  if (Making::ProgressBar* bar = Bar()) bar->SetActive(false);
  SetActiveNext(false);
}

void StoveStep::Update() {
  if (!PointerDown() || !_tutorialGo->activeSelf() || IsPointerOverUIObject()) return;
  eng::Vector3 p = PointerWorld();
  // The ray has no direction, so it tests just the point under the pointer.
  eng::RaycastHit2D hit = eng::Physics2D::Raycast({p.x, p.y}, {0, 0}, kRayLength);
  if (hit && hit.collider->gameObject() == gameObject()) OnMouseDown();
}

void StoveStep::OnMouseDown() {
  if (!_tutorialGo->activeSelf()) return;
  Framework::AudioHelper::PlaySound(ESound::tach);
  // Hidden before NextStep, so a second press can't light the stove or advance the game again.
  _tutorialGo->SetActive(false);
  DalgonaController* c = Controller.get();
  if (!c) return;
  if (StoveMachineController* stove = c->Stove()) stove->TurnOn();
  c->NextStep();
}

}  // namespace Dalgona
