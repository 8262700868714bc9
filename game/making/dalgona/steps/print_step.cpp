/*
 * Lets the player choose a shape and stamp it into the candy by tapping. OnSelected builds the
 * presser for the picked shape and remembers the matching candy picture; Next closes the strip and
 * lets taps count. Two flags guard the taps: _isLocked opens with a pick, _clickable with Next,
 * and Update needs both. The last tap calls Printed, which shows the shape, lifts the presser and
 * a second later completes the step.
 */
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/making/dalgona/steps/dalgona_steps.h"
#include "game/making/frame/idle_hint.h"
#include "uikit/wiring.h"

namespace Dalgona {

void PrintStep::OnInit(DalgonaController* controller) {
  StepBase::OnInit(controller);
  GameScenes::CheckWired(TypeName(), {{"_presserAsset", _presserAsset},
                                      {"_countdownTimer", _countdownTimer},
                                      {"_tutorialGo", _tutorialGo},
                                      {"_tutorialGo2", _tutorialGo2},
                                      {"_srCake", _srCake}});
  _isLocked = true;
  _clickable = false;
  // The second hint appears only after Next, when tapping begins.
  _tutorialGo2->SetActive(false);
  Making::IdleHint::Bind(this, _tutorialGo.get(), _countdownTimer.get());
}

void PrintStep::PlayTutorial() { Making::IdleHint::Play(_tutorialGo.get(), _countdownTimer.get()); }

void PrintStep::OnStart() {
  SetDot(static_cast<int>(Status::Progress));
  SetActiveNext(false);
  if (Making::ProgressBar* bar = Bar()) bar->SetActive(false);
  _itemAsset = Asset ? Asset->GetItemAssetByEnum(EFoodSubDataType::Dalgona_PrintShape) : nullptr;
  ListenToNext();
  // The handler holds a bare pointer to this step, so the subscription must not outlive it;
  // OnComplete ends it.
  ListenToSelection([this](int id) { OnSelected(id); });
  ShowStrip(_itemAsset.get());
  _clickable = false;
}

// May run several times before Next, as the player changes their mind; the latest pick sets the
// item, the presser and the candy picture, and the tap count starts again.
void PrintStep::OnSelected(int id) {
  ItemId = id;
  DalgonaCup* cup = Cup();
  auto* presser =
      CreateItem<Presser>(TemplateOf(_itemAsset.get(), id), cup ? cup->PresserHolder() : nullptr);
  // Without a presser, the step stays as it was and this pick doesn't bring up Next.
  if (!presser) return;
  presser->OnInit(id);
  const PrintShapeDataItem* shape = _presserAsset->ShapeOrFirst(id);
  presser->SetPresserSprite(shape ? shape->PresserSprite : nullptr);
  // Kept for Printed, so the candy doesn't show the shape before it has been stamped.
  _cachedCakeSprite = shape ? shape->CandyShapeSprite : nullptr;
  if (cup) cup->SetPresser(presser);
  SetUp(presser);
  SetActiveNext(true);
}

void PrintStep::SetUp(Presser* presser) {
  if (DalgonaCup* cup = Cup())
    if (eng::Transform* plate = cup->Plate()) plate->gameObject()->SetActive(true);
  presser->SetLocalScale(1)->SetLocalPositionY(kPresserStartY)->SetEulerAngleZ(kPresserAngle);
  presser->EnableCollider(true);
  _currentClickCount = 0;
  // Taps still don't count at this point, because _clickable waits for Next.
  _isLocked = false;
  if (ScreenInGame) ScreenInGame->FlashOut(kFlashSeconds);
}

void PrintStep::OnNextButtonClickedHandler() {
  StepBase::OnNextButtonClickedHandler();
  StopListeningToNext();
  SetActiveNext(false);
  if (Making::ItemPanel* panel = ScreenInGame ? ScreenInGame->ItemPanel() : nullptr)
    panel->OnHide();
  // From here Update counts taps, with the lock already opened by the pick.
  _clickable = true;
  PlayTutorial();
  _tutorialGo2->SetActive(true);
  if (Making::ProgressBar* bar = Bar()) bar->SetActive(true);
}

void PrintStep::Update() {
  if (_isLocked || !_clickable ||
      !Tap({_tutorialGo.get(), _tutorialGo2.get()}, _countdownTimer.get()))
    return;
  ++_currentClickCount;
  // Three taps of 15 fill the bar to 0.2. Without the casts the integer division would keep it at
  // 0 until the last tap.
  if (Making::ProgressBar* bar = Bar())
    bar->SetProgressValue(static_cast<float>(_currentClickCount) /
                          static_cast<float>(_maxClickCount));
  if (_currentClickCount >= _maxClickCount) Printed();
}

void PrintStep::Printed() {
  _countdownTimer->StopCountdown();
  // Locked first, so taps during the second of rising neither count nor call Printed again.
  _isLocked = true;
  SetDot(static_cast<int>(Status::On));
  _srCake->set_sprite(_cachedCakeSprite);
  if (Making::ProgressBar* bar = Bar()) bar->SetActive(false);
  DalgonaCup* cup = Cup();
  Presser* presser = cup ? cup->Presser() : nullptr;
  eng::Ref<PrintStep> self = this;
  // Goes through OnComplete so the result is reported, and hands it the move to the next step as
  // its callback. Both lambdas check that the step still exists, since they run later.
  auto next = [self] {
    PrintStep* s = self.get();
    if (!s) return;
    s->OnComplete([self] {
      if (PrintStep* p = self.get())
        if (DalgonaController* c = p->Controller.get()) c->NextStep();
    });
  };
  if (presser) {
    presser->EnableCollider(false);
    // Stops a movement left from a tap or the set-up, which would compete with the rise.
    eng::Tweens::Kill(presser->transform());
    eng::DOLocalMoveY(presser->transform(), kRiseY, kRiseSeconds);
    presser->FadeOut();
  }
  // Timed on the step, not on the presser, which goes back to its pool as it fades.
  eng::Tweens::DelayedCall(kRiseSeconds, next).SetTarget(this);
}

void PrintStep::OnComplete(std::function<void()> onCompleted) {
  StepBase::OnComplete(std::move(onCompleted));
  Report("Dalgona");
  // The strip's subscription from OnStart lasts through the tapping and ends here.
  StopListeningToSelection();
}

}  // namespace Dalgona
