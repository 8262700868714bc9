/*
 * Lets the player drag the sugar bottle over the pan and counts the time it pours. OnStart slides
 * the bottle in and opens the gesture on arrival. A press tips the bottle, and only when it has
 * tipped does _pouring let OnDrag add time and advance the sugar picture. A release stands it up
 * again and keeps the time gathered so far; reaching the goal sends it away and offers Next.
 */
#include <algorithm>

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/framework/extensions.h"
#include "game/making/dalgona/steps/dalgona_steps.h"
#include "uikit/wiring.h"

namespace Dalgona {

using Framework::AudioHelper;

void LiquidStep::OnInit(DalgonaController* controller) {
  HoldStep::OnInit(controller);
  GameScenes::CheckWired(
      TypeName(),
      {{"_bottle", _bottle}, {"_sugar", _sugar}, {"_bottleController", _bottleController}});
  _bottle->gameObject()->SetActive(false);
}

void LiquidStep::OnStart() {
  ListenToNext();
  SetActiveNext(false);
  SetDot(static_cast<int>(Status::Progress));
  _center = ScreenCentre();
  // With the screen centre at x = 0 the bottle may move from -0.5 to 1.3, further to the right
  // than to the left.
  _bottomLeft = _center - eng::Vector3{kLeft, 0, 0};
  _topRight = _center + eng::Vector3{kRight, 0, 0};
  ShowBar(false);
  _draggable = false;
  _pouring = false;
  eng::Transform* bottle = _bottle.get();
  bottle->gameObject()->SetActive(true);
  // A tween still running would pull the bottle away from the waiting position set next.
  eng::Tweens::Kill(bottle);
  Framework::TranformExtension::SetLocalPosX(bottle, kWaitingX);
  eng::Ref<LiquidStep> self = this;
  eng::DOLocalMoveX(bottle, 0, kSlideSeconds).SetEase(eng::Ease::OutBack).OnComplete([self] {
    if (LiquidStep* s = self.get()) {
      s->_draggable = true;
      s->ShowBar(true);
    }
  });
  _isProgressCompleted = false;
  PlayTutorial();
}

void LiquidStep::OnPress() {
  PauseHint();
  // Remembers where the bottle was gripped, so it doesn't jump to put its middle under the
  // pointer.
  _offset = PointerWorld() - _bottle->position();
  BottleController* controller = _bottleController.get();
  eng::Ref<LiquidStep> self = this;
  // The sugar falls only once the bottle has tipped; a release before stops the turn.
  controller->Pour([self] {
    AudioHelper::PlaySoundLoop(ESound::sugar_soda_drop);
    if (LiquidStep* s = self.get()) s->_pouring = true;
  });
}

void LiquidStep::OnDrag() {
  eng::Transform* bottle = _bottle.get();
  DalgonaCup* cup = Cup();
  if (!bottle) return;
  eng::Vector3 target = bottle->position();
  target.x = std::clamp(PointerWorld().x - _offset.x, _bottomLeft.x, _topRight.x);
  // Only x follows the pointer; the height comes from the cup's holder, or stays as it is without
  // one.
  if (eng::Transform* holder = cup ? cup->BottleHolder() : nullptr) target.y = holder->position().y;
  MoveToward(bottle, target, _dragSpeed);
  // The bottle already follows the pointer while it tips, but that time doesn't count.
  if (!_pouring) return;
  const bool done = Hold();
  ShowFrame(_sugar.get(), _sugarSprite);
  if (!done) return;
  // Done here as well as in OnRelease, because polling ends with the completed hold.
  AudioHelper::StopSound(ESound::sugar_soda_drop);
  SetActiveNext(true);
  BottleController* controller = _bottleController.get();
  eng::Ref<eng::Transform> ref = bottle;
  // The bottle slides out only once it is upright, and the slide is skipped if it has been
  // destroyed by then.
  controller->Stand([ref] {
    if (eng::Transform* b = ref.get())
      eng::DOLocalMoveX(b, kWaitingX, kLeaveSeconds).SetEase(eng::Ease::InBack);
  });
}

void LiquidStep::OnRelease() {
  AudioHelper::StopSound(ESound::sugar_soda_drop);
  RestartHint();
  // Also cancels a turn still under way, so a short press never starts the sugar or its sound.
  _bottleController->Stand({});
  _pouring = false;
}

void LiquidStep::OnNextButtonClickedHandler() {
  StepBase::OnNextButtonClickedHandler();
  StopListeningToNext();
  _bottle->gameObject()->SetActive(false);
  if (DalgonaController* c = Controller.get()) c->NextStep();
  SetActiveNext(false);
}

}  // namespace Dalgona
