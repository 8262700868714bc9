/*
 * Runs a pour as one routine of awaited tweens and pauses, started by the player's choice. Both
 * pours share the tap, stream and finishing helpers; they differ in which part of the cup they
 * colour and fill, and in when the stream ends. The choice hides the strip and Next is offered
 * only in AfterPour, so the routine has to reach its end before the player is shown a way on.
 */
#include "game/cooking/bubbletea/step_beverage.h"

#include "engine/tween/tween_await.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/item_panel.h"
#include "game/cooking/bubbletea/screen_in_game.h"
#include "game/core/audio/audio_manager.h"
#include "uikit/wiring.h"

namespace BubbleTeaGame {

using Framework::AudioHelper;

namespace {
// Awaits a tween (named first: see the coroutine note in docs/architecture.md).
eng::Routine Await(eng::Tween t) {
  auto done = eng::WaitForTween(t);
  co_await done;
}
}  // namespace

void StepBeverage::Awake() {
  GameScenes::CheckWired(
      TypeName(),
      {{"Tap", Tap}, {"Handle", Handle}, {"Beverage", Beverage}, {"FlowAnimator", FlowAnimator}});
}

void StepBeverage::OnInit(BubbleTeaController* controller) {
  StepBase::OnInit(controller);
  // Taken while the tap is still at rest; HideTap later returns it to this height, so it must be
  // read before any pour moves the tap.
  _tapStartPosition = Tap->localPosition();
  Tap->gameObject()->SetActive(false);
  HideStream();
}

void StepBeverage::OnStart() {
  StepBase::OnStart();
  Hint(EPointType::FirstItem, 1);
}

// An unknown item or a missing catalogue pours white instead of stopping the step.
eng::Color StepBeverage::ItemColor(int itemID) const {
  Games::Common::ItemAsset* items = Catalogue();
  const auto* item = items ? items->GetItemDataByID(itemID) : nullptr;
  return item ? item->Color : eng::Color::white();
}

void StepBeverage::ShowStream(eng::Color color) {
  Beverage->color = color;
  Beverage->gameObject()->SetActive(true);
  // A trigger left set by an earlier pour could end the new flow as soon as it starts, so it is
  // cleared before playing.
  FlowAnimator->ResetTrigger(EndFlow);
  FlowAnimator->Play("Flow");
}

void StepBeverage::HideStream() { Beverage->gameObject()->SetActive(false); }

void StepBeverage::OnUpdateStep(int itemID) {
  // No base call: Next waits for the pour.
  eng::StartRoutine(this, Pour(itemID));
}

// Zero rotation is the handle's open pose; HideTap turns it back to 25 degrees about z.
eng::Routine StepBeverage::ShowTap() {
  Tap->gameObject()->SetActive(true);
  co_await Await(eng::DOLocalMoveY(Tap.get(), kTapDownY, kTapMove));
  co_await eng::WaitForSeconds(kPause);
  co_await Await(eng::DOLocalRotate(Handle.get(), {}, kHandleTurn));
}

// The stream stays visible for 0.25 s more, which gives the flow's ending time to show before its
// object is switched off. With the two moves and the pause this takes 0.25 + 0.5 + 0.2 + 0.5 =
// 1.45 s.
eng::Routine StepBeverage::HideTap() {
  co_await eng::WaitForSeconds(kStreamLinger);
  HideStream();
  co_await Await(eng::DOLocalRotate(Handle.get(), {0, 0, kHandleClosedAngle}, kHandleTurn));
  co_await eng::WaitForSeconds(kPause);
  co_await Await(eng::DOLocalMoveY(Tap.get(), _tapStartPosition.y, kTapMove));
  Tap->gameObject()->SetActive(false);
}

void StepBeverage::AfterPour() {
  _pouring = false;
  if (ScreenInGame) ScreenInGame->SetActiveButtonNextStep(true);
  Hint(EPointType::NextButton, 0.5f);
}

// With a cup and the default FillDuration, the stream starts after 0.5 + 0.2 + 0.5 + 0.2 = 1.4 s,
// the fill takes 2 s and HideTap 1.45 s, so Next appears about 4.85 s after the choice. Without a
// cup the fill is skipped but the tap still runs through, so Next is offered all the same.
eng::Routine StepBeverage::Pour(int itemID) {
  _pouring = true;
  AudioHelper::PlaySound(ESound::water1);
  HideHint();
  if (ScreenInGame) ScreenInGame->StopDescription();
  if (ItemPanel* strip = Strip()) strip->OnHide();  // one beverage per step
  eng::Color color = ItemColor(itemID);
  BubbleTeaCup* drink = Drink();
  Cup* cup = drink ? drink->CurrentCup() : nullptr;
  if (cup && cup->GetGradientColorChanger())
    cup->GetGradientColorChanger()->ChangeFirstPartColor(color);
  co_await ShowTap();
  co_await eng::WaitForSeconds(kPause);
  ShowStream(color);
  if (cup) {
    // The surface change is only started here; the fill alone is awaited and sets how long the
    // stream runs.
    cup->UpdateSurfaceFirstStep(kSurfaceDuration);
    co_await Await(cup->FillFirstStepTea(FillDuration));
  }
  AudioHelper::StopSound(ESound::water1);
  FlowAnimator->SetTrigger(EndFlow);
  co_await HideTap();
  AfterPour();
}

void StepBeverage::OnComplete(std::function<void()> onCompleted) {
  StandardComplete(std::move(onCompleted));
}

}  // namespace BubbleTeaGame

using BubbleTeaGame::Await;

eng::Routine StepBeverage2::Pour(int itemID) {
  _pouring = true;
  Framework::AudioHelper::PlaySound(ESound::water2);
  HideHint();
  if (ScreenInGame) ScreenInGame->StopDescription();
  if (BubbleTeaGame::ItemPanel* strip = Strip()) strip->OnHide();
  eng::Color color = ItemColor(itemID);
  BubbleTeaGame::BubbleTeaCup* drink = Drink();
  BubbleTeaGame::Cup* cup = drink ? drink->CurrentCup() : nullptr;
  co_await ShowTap();
  co_await eng::WaitForSeconds(kPause);
  // The second colour goes in once the tap is open, just before the stream shows, whereas the
  // first pour sets its colour before the tap moves.
  if (cup && cup->GetGradientColorChanger())
    cup->GetGradientColorChanger()->ChangeSecondPartColor(color);
  ShowStream(color);
  if (cup) {
    cup->UpdateSurfaceSecondStep(kSurfaceDuration);
    eng::Tween fill = cup->FillSecondStepTea(FillDuration);
    // Started beside the fill rather than awaited, because it has to act while the tea is still
    // rising. Both begin together, so its waits count from the start of the fill.
    eng::StartRoutine(this, EndStreamEarly());
    co_await Await(fill);
  }
  co_await HideTap();
  AfterPour();
}

// With a FillDuration of 2 s the flow and sound end at 1.7 s and the sprite goes at 2 s, as the
// fill finishes. HideTap's own HideStream then finds the stream already hidden. FillDuration has
// to exceed kEarlyStop for the first wait to have any length.
eng::Routine StepBeverage2::EndStreamEarly() {
  co_await eng::WaitForSeconds(FillDuration - kEarlyStop);
  if (FlowAnimator) FlowAnimator->SetTrigger(EndFlow);
  Framework::AudioHelper::StopSound(ESound::water2);
  co_await eng::WaitForSeconds(kEarlyStop);
  HideStream();
}
