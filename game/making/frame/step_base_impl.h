/*
 * Carries a step from set-up to its end for any game type G. OnInit, which needs a live
 * controller, stores it and looks up the screen, the asset and the mission. OnStart and OnComplete
 * then work on these to drive the dot, the Next connection and the item strip, and they test them
 * first, so a step without a screen still starts and completes.
 */
#pragma once
// The step base's operations; included once per game, by the file that instantiates
// StepBaseT<G> for it.
#include "game/core/audio/vibration.h"
#include "game/core/service_locator.h"
#include "game/making/frame/step_base.h"

namespace Making {

template <typename G>
void StepBaseT<G>::OnInit(ControllerType* controller) {
  Controller = controller;
  ScreenInGame =
      controller->UiManager ? controller->UiManager->template GetScreen<ScreenType>() : nullptr;
  Asset = controller->Asset();
  // The dot is set only now because SetDot needs both the controller, for the index, and the
  // screen, for the dots.
  SetDot(static_cast<int>(Status::Off));
  InGameMission = ServiceLocator::Global()->Get<::InGameMission>();
}

template <typename G>
int StepBaseT<G>::GetIndexDataStep() {
  // The cast requires a concrete step to derive from the game's StepBase, the type the controller
  // looks up.
  return Controller ? Controller->GetStepIndex(static_cast<const typename G::StepBase*>(this)) : -1;
}

template <typename G>
void StepBaseT<G>::SetDot(int status) {
  if (ScreenType* screen = ScreenInGame.get())
    if (ProgressStep* dots = screen->Step())
      dots->ActiveStep(
          Controller ? Controller->GetStepIndex(static_cast<const typename G::StepBase*>(this))
                     : -1,
          static_cast<Status>(status));
}

template <typename G>
void StepBaseT<G>::ListenToNext() {
  // Dropping the old connection first keeps one press from running the handler twice when a step
  // starts again.
  StopListeningToNext();
  if (ScreenType* screen = ScreenInGame.get())
    _nextConnection =
        screen->OnNextButtonClicked.Connect(this, [this] { OnNextButtonClickedHandler(); });
}

template <typename G>
void StepBaseT<G>::StopListeningToNext() {
  _nextConnection.Disconnect();
}

template <typename G>
void StepBaseT<G>::ListenToSelection(std::function<void(int)> onSelected) {
  StopListeningToSelection();
  ScreenType* screen = ScreenInGame.get();
  if (Making::ItemPanel* panel = screen ? screen->ItemPanel() : nullptr)
    _selectionConnection = panel->OnSelectedItemPanel.Connect(this, std::move(onSelected));
}

template <typename G>
void StepBaseT<G>::StopListeningToSelection() {
  _selectionConnection.Disconnect();
}

template <typename G>
void StepBaseT<G>::SetActiveNext(bool active) {
  if (ScreenType* screen = ScreenInGame.get()) screen->SetActiveButtonNextStep(active);
}

template <typename G>
void StepBaseT<G>::ShowStrip(const Games::Common::ItemAsset* catalogue) {
  ScreenType* screen = ScreenInGame.get();
  Making::ItemPanel* panel = screen ? screen->ItemPanel() : nullptr;
  // A step without a catalogue starts with the strip neither refilled nor shown.
  if (!panel || !catalogue) return;
  panel->CreateItemUIList(catalogue->DataList);
  panel->OnShow();
}

template <typename G>
void StepBaseT<G>::Report(const char* orderName) {
  if (::InGameMission* mission = InGameMission.get()) G::Report(*mission, ItemId, orderName);
}

template <typename G>
typename G::Cup* StepBaseT<G>::Cup() const {
  return Controller ? Controller->Food() : nullptr;
}

template <typename G>
Making::ProgressBar* StepBaseT<G>::Bar() const {
  return ScreenInGame ? ScreenInGame->ProgressBar() : nullptr;
}

template <typename G>
void StepBaseT<G>::OnStart() {
  SetDot(static_cast<int>(Status::Progress));
  ListenToNext();
  ShowStrip(Asset && Controller ? Asset->GetItemAsset(Controller->CurrentStep()) : nullptr);
  PlayTutorial();
}

template <typename G>
void StepBaseT<G>::OnNextButtonClickedHandler() {
  eng::Log::Error("OnNextButtonClickedHandler");
  Vibration::Vibrate(kNextVibrationMs);
}

template <typename G>
void StepBaseT<G>::OnComplete(std::function<void()> onCompleted) {
  SetDot(static_cast<int>(Status::On));
  // Listening ends before the strip slides out, so a Next press during the slide does not reach
  // the finished step.
  StopListeningToNext();
  ScreenType* screen = ScreenInGame.get();
  Making::ItemPanel* panel = screen ? screen->ItemPanel() : nullptr;
  // With no strip to wait for, the continuation runs inside this call; otherwise it runs when the
  // hide reports its end. Callers must cope with both.
  if (!panel) {
    if (onCompleted) onCompleted();
    return;
  }
  panel->OnHide([onCompleted] {
    if (onCompleted) onCompleted();
  });
}

}  // namespace Making
