/*
 * Pours the melted candy from the pan onto the plate while the pointer is held. OnStart turns the
 * stove off and runs a chain: flash in, swap the props, flash out, then open the gesture. OnDrag
 * turns held time into scale, growing the candy on the plate as the pan's portions shrink. At the
 * goal the pan slides away, and only then is Next offered.
 */
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/making/dalgona/steps/dalgona_steps.h"
#include "uikit/wiring.h"

namespace Dalgona {

using Framework::AudioHelper;

namespace {
// The old pan and the stove are not among the references OnInit checks, so a missing one is simply
// passed over.
void SetActive(const eng::Ref<eng::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}
void Scale(const eng::Ref<eng::Transform>& t, float s) {
  if (t) t->set_localScale({s, s, s});
}
}  // namespace

void PourStep::OnInit(DalgonaController* controller) {
  HoldStep::OnInit(controller);
  GameScenes::CheckWired(TypeName(), {{"_candy", _candy},
                                      {"_goNewPan", _goNewPan},
                                      {"_goPlate", _goPlate},
                                      {"_goPanStand", _goPanStand},
                                      {"_goPanPour", _goPanPour}});
  SetActive(_goNewPan, false);
  SetActive(_goPlate, false);
  // The candy on the plate starts at nothing and is scaled up by OnDrag.
  Scale(_candy, 0);
}

void PourStep::OnStart() {
  ListenToNext();
  SetActiveNext(false);
  SetDot(static_cast<int>(Status::Progress));
  if (DalgonaController* c = Controller.get())
    if (StoveMachineController* stove = c->Stove()) stove->TurnOff();
  AudioHelper::StopSound(ESound::gasfire);
  ShowBar(false);
  _draggable = false;
  eng::Ref<PourStep> self = this;
  // The last link of the chain: input opens only when the flash has cleared.
  auto ready = [self] {
    PourStep* s = self.get();
    if (!s) return;
    s->_draggable = true;
    s->ShowBar(true);
    s->_isProgressCompleted = false;
    s->PlayTutorial();
  };
  // Runs between the two flashes, so the pans change places behind the flash. Without a screen to
  // flash, swap and ready run at once and the step still becomes playable.
  auto swap = [self, ready] {
    PourStep* s = self.get();
    if (!s) return;
    SetActive(s->_goOldPan, false);
    SetActive(s->_goStove, false);
    SetActive(s->_goNewPan, true);
    SetActive(s->_goPlate, true);
    if (s->ScreenInGame)
      s->ScreenInGame->FlashOut(kFlashSeconds, ready);
    else
      ready();
  };
  if (ScreenInGame)
    ScreenInGame->FlashIn(kFlashSeconds, swap);
  else
    swap();
}

void PourStep::Tip(bool tipped) {
  SetActive(_goPanStand, !tipped);
  SetActive(_goPanPour, tipped);
}

void PourStep::OnPress() {
  PauseHint();
  AudioHelper::PlaySoundLoop(ESound::liquid_out);
  Tip(true);
}

void PourStep::OnDrag() {
  const bool done = Hold();
  // After 2 of 5 seconds k is 0.4: the plate's candy is at 0.4 and the pan's portions at 0.6. The
  // cap at 1 matters on the last frame, where a slight overshoot would give the pan's portions a
  // negative scale.
  const float k = std::min(_currentDuration / _targetDuration, 1.0f);
  Scale(_candy, k);
  Scale(_panCandy1, 1 - k);
  Scale(_panCandy2, 1 - k);
  if (!done) return;
  AudioHelper::StopSound(ESound::liquid_out);
  // The upright pan must be visible again before the tween below, since that is the object that
  // slides away.
  Tip(false);
  eng::Transform* pan = _goPanStand->transform();
  eng::Ref<PourStep> self = this;
  // Moves 4 units from wherever the pan stands, not to a fixed place.
  eng::DOLocalMoveX(pan, pan->localPosition().x + kPanAway, kPanAwaySeconds)
      .SetEase(eng::Ease::InBack)
      .OnComplete([self] {
        if (PourStep* s = self.get()) s->SetActiveNext(true);
      });
}

void PourStep::OnRelease() {
  AudioHelper::StopSound(ESound::liquid_out);
  Tip(false);
  RestartHint();
}

void PourStep::OnNextButtonClickedHandler() {
  StepBase::OnNextButtonClickedHandler();
  StopListeningToNext();
  SetActiveNext(false);
  SetActive(_goNewPan, false);
  if (DalgonaController* c = Controller.get()) c->NextStep();
  // The cup travels for a second alongside the start of the next step.
  if (DalgonaCup* cup = Cup()) eng::DOLocalMoveY(cup->transform(), kCupY, kCupSeconds);
}

}  // namespace Dalgona
