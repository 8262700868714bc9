/*
 * Turns the filled mold over, counts taps and drops the finished jelly out of it. Setup reads the
 * mold id and jelly colour from the cup, spawns a hidden jelly to match and unlocks input. Update
 * counts the accepted taps, and on the last one Drop hides the liquid, releases the jelly and
 * advances when it lands. _isLocked holds from OnInit until Setup is done and again from the last
 * tap, so early and extra taps do not count.
 */
#include "game/making/jelly/steps/remove_step.h"

#include "engine/physics/physics2d.h"
#include "game/core/audio/audio_manager.h"
#include "game/making/jelly/clickable.h"
#include "game/making/jelly/idle_hint.h"
#include "game/making/jelly/jelly_controller.h"
#include "game/making/jelly/screen_in_game.h"
#include "uikit/wiring.h"

namespace Jelly {

using Framework::AudioHelper;

void RemoveStep::OnInit(JellyController* controller) {
  StepBase::OnInit(controller);
  GameScenes::CheckWired(TypeName(), {{"_liquidMoldAsset", _liquidMoldAsset},
                                      {"_tutorialGo", _tutorialGo},
                                      {"_countdownTimer", _countdownTimer}});
  _isLocked = true;
  _clickable = false;
  IdleHint::Bind(this, _tutorialGo.get(), _countdownTimer.get());
}

void RemoveStep::PlayTutorial() { IdleHint::Play(_tutorialGo.get(), _countdownTimer.get()); }

void RemoveStep::OnStart() {
  SetDot(static_cast<int>(Status::Progress));
  SetActiveNext(false);
  _itemAsset = Asset ? Asset->GetItemAssetByEnum(EFoodSubDataType::Jelly_MoldJelly) : nullptr;
  Setup();
  PlayTutorial();
}

void RemoveStep::Setup() {
  JellyCup* cup = Cup();
  if (!cup) return;
  cup->SetActivePlate(true);
  Jelly::Mold* mold = cup->Mold();
  if (mold) {
    mold->SetLocalScale(1)->SetLocalPositionY(kUpturnedY)->SetEulerAngleZ(kUpturnedAngle);
    mold->EnableCollider(true);
  }
  // Mold id and colour together select the sprite, so the jelly matches both the chosen mold and
  // the poured flavour.
  const eng::Sprite* shape = _liquidMoldAsset->GetSpriteMoldShape(cup->MoldId(), cup->JellyColor());
  if (auto* jelly =
          CreateItem<MoldJelly>(TemplateOf(_itemAsset.get(), cup->MoldId()), cup->JellyHolder())) {
    jelly->SetJellySprite(shape);
    jelly->transform()->set_localPosition(kJellyStart);
    jelly->transform()->set_localScale(eng::Vector3::one());
    cup->SetMoldJelly(jelly);
    // Stays hidden until ShowAndDrop reveals it in Drop.
    jelly->Hide();
  }
  // The count is cleared before input is unlocked, so a restarted step needs the full number of
  // taps again.
  _currentClickCount = 0;
  _isLocked = false;
  _clickable = true;
  if (ScreenInGame) ScreenInGame->FlashOut(kFlashDuration);
}

void RemoveStep::Update() {
  if (_isLocked || !_clickable || !Tap({_tutorialGo.get()}, _countdownTimer.get())) return;
  ++_currentClickCount;
  // With _maxClickCount at 3, the first two taps return here and the third goes on to Drop.
  if (_currentClickCount < _maxClickCount) return;
  // Stops the idle countdown, so the hint is not brought up during the drop.
  _countdownTimer->StopCountdown();
  _isLocked = true;
  Drop();
}

void RemoveStep::Drop() {
  JellyCup* cup = Cup();
  if (!cup) return;
  eng::Ref<Jelly::Mold> mold = cup->Mold();
  if (mold) mold->HideLiquid();
  MoldJelly* jelly = cup->Jelly();
  eng::Ref<RemoveStep> self = this;
  // Holds Refs to the step and the mold because it runs when the drop ends. The sound plays even
  // if the step is gone; the rest needs it.
  auto landed = [self, mold] {
    AudioHelper::PlaySound(ESound::jelly_fall);
    RemoveStep* s = self.get();
    if (!s) return;
    s->SetDot(static_cast<int>(Status::On));
    if (Jelly::Mold* m = mold.get()) m->FadeOut();
    if (JellyController* c = s->Controller.get()) c->NextStep();
  };
  // With no jelly to animate, landed runs at once so the game is not left waiting.
  if (jelly)
    jelly->ShowAndDrop(kDropDuration, landed);
  else
    landed();
}

}  // namespace Jelly
