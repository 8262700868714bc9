/*
 * Lets the player pick a glitter or skip it, then shake its bottle over the jelly until a progress
 * bar fills. OnSelected places the bottle; Next closes the strip and either moves on at once or
 * calls StartShake, after which Update turns pointer input into OnPress, OnDrag and OnRelease.
 * _draggable opens that phase and _isProgressCompleted ends it, so the finish runs once.
 */
#include "game/making/jelly/steps/blink_step.h"

#include <algorithm>

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/making/jelly/idle_hint.h"
#include "game/making/jelly/jelly_controller.h"
#include "game/making/jelly/screen_in_game.h"
#include "uikit/wiring.h"

namespace Jelly {

using Framework::AudioHelper;

void BlinkStep::OnInit(JellyController* controller) {
  StepBase::OnInit(controller);
  GameScenes::CheckWired(TypeName(),
                         {{"_tutorialGo", _tutorialGo}, {"_countdownTimer", _countdownTimer}});
  IdleHint::Bind(this, _tutorialGo.get(), _countdownTimer.get());
}

void BlinkStep::PlayTutorial() { IdleHint::Play(_tutorialGo.get(), _countdownTimer.get()); }

int BlinkStep::GetIndexDataStep() {
  return Asset ? Asset->GetIndex(Asset->GetItemAssetByEnum(EFoodSubDataType::JellyBlink)) : -1;
}

// Does its own start instead of the base's, so the hint does not play yet; StartShake plays it
// once there is a bottle to shake.
void BlinkStep::OnStart() {
  SetDot(static_cast<int>(Status::Progress));
  SetActiveNext(true);
  _itemAsset = Asset ? Asset->GetItemAssetByEnum(EFoodSubDataType::JellyBlink) : nullptr;
  ListenToSelection([this](int id) { OnSelected(id); });
  ListenToNext();
  ShowStrip(_itemAsset.get());
  _currentDuration = 0;
}

void BlinkStep::OnSelected(int id) {
  ItemId = id;
  const Games::Common::BaseItemData* item = _itemAsset ? _itemAsset->GetItemDataByID(id) : nullptr;
  _hasTemplate = item && item->HasTemplate;
  JellyCup* cup = Cup();
  if (!cup) return;
  MoldJelly* jelly = cup->Jelly();
  // An item without a template means no glitter: the bottle and overlay of an earlier pick are
  // cleared, and Next will then skip the shake.
  if (!_hasTemplate) {
    cup->SetBlinkBottle(nullptr);
    if (jelly) jelly->SetBlinkSprite(nullptr);
    _target = nullptr;
    return;
  }
  auto* bottle = CreateItem<BlinkBottle>(TemplateOf(_itemAsset.get(), id), cup->BlinkHolder());
  if (!bottle) return;
  cup->SetBlinkBottle(bottle);
  if (jelly) jelly->SetBlinkSprite(bottle->Asset());
  _target = bottle;
}

void BlinkStep::OnNextButtonClickedHandler() {
  StepBase::OnNextButtonClickedHandler();
  SetActiveNext(false);
  // The callback is empty because NextStep is called separately: just below without a bottle, or
  // at the end of the shake with one. The mission is reported now in both cases.
  OnComplete({});
  if (!_hasTemplate || !_target) {
    if (JellyController* c = Controller.get()) c->NextStep();
    return;
  }
  StartShake();
}

void BlinkStep::OnComplete(std::function<void()> onCompleted) {
  StepBase::OnComplete(std::move(onCompleted));
  Report("Blink");
  StopListeningToSelection();
}

// Needs a live _target, which the Next handler checks first. The plate's parent is what moves
// down, so whatever else hangs under it moves too.
void BlinkStep::StartShake() {
  PlayTutorial();
  JellyCup* cup = Cup();
  if (eng::Transform* plate = cup ? cup->Plate() : nullptr)
    if (eng::Transform* stand = plate->parent())
      eng::DOLocalMoveY(stand, stand->localPosition().y - kPlateDrop, kMoveDuration);
  _target->ChangeState();
  if (Making::ProgressBar* bar = Bar()) {
    bar->SetProgressValue(0);
    bar->SetActive(true);
  }
  _draggable = true;
}

void BlinkStep::Update() {
  if (!_draggable || _isProgressCompleted) return;
  PollHoldAndDrag(
      _isOverUi, _isDown, [this] { OnPress(); }, [this] { OnDrag(); }, [this] { OnRelease(); });
}

void BlinkStep::OnPress() {
  IdleHint::Pause(_tutorialGo.get(), _countdownTimer.get());
  BlinkBottle* bottle = _target.get();
  if (!bottle) return;
  // Remembers where the bottle was gripped, so it does not jump to the pointer. Gripped at x 1.0
  // with the bottle at 0.4, the offset is 0.6; a pointer at 2.5 then asks for 1.9, which OnDrag
  // clamps to 1.25.
  _offset = PointerWorld() - bottle->transform()->position();
  bottle->PlayFx();
  AudioHelper::PlaySoundLoop(ESound::jelly_blink);
}

void BlinkStep::OnDrag() {
  BlinkBottle* bottle = _target.get();
  JellyCup* cup = Cup();
  if (!bottle || !cup) return;
  eng::Vector3 target = bottle->transform()->position();
  target.x = std::clamp(PointerWorld().x - _offset.x, -kMaxX, kMaxX);
  if (eng::Transform* holder = cup->BlinkHolder()) target.y = holder->position().y;
  MoveToward(bottle->transform(), target, _dragSpeed);
  if (!HoldFrame(Bar(), _currentDuration, _targetDuration)) return;
  // Stops Update from polling, so OnRelease no longer runs for this hold; the effect is therefore
  // stopped here and the sound in done.
  _isProgressCompleted = true;
  bottle->StopFx();
  bottle->FadeOut(1);
  // The overlay's callback may run after the step is gone, so it holds a Ref and tests it; the
  // sound is stopped either way.
  eng::Ref<BlinkStep> self = this;
  auto done = [self] {
    JellyController::SetIsTutorial(true);
    AudioHelper::StopSound(ESound::jelly_blink);
    if (BlinkStep* s = self.get())
      if (JellyController* c = s->Controller.get()) c->NextStep();
  };
  if (MoldJelly* jelly = cup->Jelly())
    jelly->ShowBlink(1, done);
  else
    done();
}

void BlinkStep::OnRelease() {
  IdleHint::Restart(_countdownTimer.get());
  if (BlinkBottle* bottle = _target.get()) bottle->StopFx();
  AudioHelper::StopSound(ESound::jelly_blink);
}

}  // namespace Jelly
