/*
 * Lets the player stir the melting sugar with the chopstick inside a small box around the pan.
 * OnStart has the chopstick fly in and opens the gesture when it lands. Each drag frame moves the
 * spoon, adds held time and shows the matching sugar picture. At the goal the chopstick leaves and
 * Next is offered.
 */
#include <algorithm>

#include "game/core/audio/audio_manager.h"
#include "game/making/dalgona/steps/dalgona_steps.h"
#include "uikit/wiring.h"

namespace Dalgona {

using Framework::AudioHelper;

void StirStep::OnInit(DalgonaController* controller) {
  HoldStep::OnInit(controller);
  GameScenes::CheckWired(
      TypeName(), {{"_spoon", _spoon}, {"_sugar", _sugar}, {"_stirController", _stirController}});
  _stirController->gameObject()->SetActive(false);
}

void StirStep::OnStart() {
  ListenToNext();
  PlayTutorial();
  SetActiveNext(false);
  SetDot(static_cast<int>(Status::Progress));
  AudioHelper::StopSound(ESound::gasfire);
  // The flame is heard throughout this step; the pour step stops it.
  AudioHelper::PlaySoundLoop(ESound::gasfire);
  ShowBar(false);
  _draggable = false;
  StirController* stir = _stirController.get();
  stir->gameObject()->SetActive(true);
  eng::Ref<StirStep> self = this;
  stir->Appear([self] {
    StirStep* s = self.get();
    if (!s) return;
    // The box is measured on arrival, before _draggable lets OnDrag use it. With the centre at x =
    // 0 and the controller at y = -1, the spoon may move from -0.8 to 0.8 across and from -1.25 to
    // -0.75 in height.
    s->_center = ScreenCentre();
    float y = s->_stirController->transform()->position().y;
    s->_bottomLeft = {s->_center.x - kHalfWidth, y - kHalfHeight, 0};
    s->_topRight = {s->_center.x + kHalfWidth, y + kHalfHeight, 0};
    s->_draggable = true;
    s->ShowBar(true);
  });
  _isProgressCompleted = false;
}

void StirStep::OnPress() {
  PauseHint();
  // The grip point is kept, so the spoon doesn't jump to the pointer when pressed.
  _offset = PointerWorld() - _spoon->position();
  AudioHelper::PlaySoundLoop(ESound::rotate_chopstick);
}

void StirStep::OnDrag() {
  eng::Transform* spoon = _spoon.get();
  eng::Vector3 target = PointerWorld() - _offset;
  target.x = std::clamp(target.x, _bottomLeft.x, _topRight.x);
  target.y = std::clamp(target.y, _bottomLeft.y, _topRight.y);
  // Keeps the spoon at its own depth, as the pointer only decides x and y.
  target.z = spoon->position().z;
  MoveToward(spoon, target, _dragSpeed);
  const bool done = Hold();
  ShowFrame(_sugar.get(), _sugarSprite);
  if (!done) return;
  DalgonaController::SetIsTutorial(true);  // "IsTutorial" = 1: the hints wait from now on
  // The completed hold ends the polling, so the sound is stopped here and not left to OnRelease.
  AudioHelper::StopSound(ESound::rotate_chopstick);
  SetActiveNext(true);
  _stirController->Disappear();
}

void StirStep::OnRelease() {
  AudioHelper::StopSound(ESound::rotate_chopstick);
  RestartHint();
}

void StirStep::OnNextButtonClickedHandler() {
  StepBase::OnNextButtonClickedHandler();
  // Dropped before NextStep, so this step no longer answers the button once the next one uses it.
  StopListeningToNext();
  if (DalgonaController* c = Controller.get()) c->NextStep();
  SetActiveNext(false);
}

}  // namespace Dalgona
