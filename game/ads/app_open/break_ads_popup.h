#pragma once
#include <string>
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/mono_singleton.h"
#include "game/core/ui/ui_manager.h"

// The "Ad break" countdown laid over everything before an app-open ad on return from the
// background. Reached through Instance(); Create() builds it on a kept-alive canvas so that every
// scene has it.
class BreakAdsAOAPopup : public MonoSingleton<BreakAdsAOAPopup> {
  ENG_COMPONENT(BreakAdsAOAPopup, "BreakAdsAOAPopup")
 public:
  static constexpr int kSortingOrder = 20000;  // above the game, below the SDK's ad

  eng::Ref<eng::Text> _txtText;
  eng::Ref<eng::CanvasGroup> _canvasGroup;

  // Builds the overlay (hidden) on its own kept-alive canvas.
  static BreakAdsAOAPopup* Create();

  // Shows the overlay and starts the countdown.
  void OnShow();
  // "Ad break (3s)", "(2s)", "(1s)" a real second apart, then the app-open gate; the overlay
  // hides when the gate continues. Hides at once when app-open ads are switched off.
  void ShowAds();
  void SetShowCanvas(bool isShow);
  void OnHide();
  bool IsShowing() const;
  const std::string& text() const;

 private:
  void SetText(const std::string& text);
  std::vector<eng::RoutineHandle> steps_;
};

// The countdown popup that may precede an interstitial. A popup of the scene's UI manager;
// hidden by the interstitial's displayed and display-failed handlers.
class BreakAdsPopup : public PopupBase {
  ENG_COMPONENT(BreakAdsPopup, "BreakAdsPopup")
 public:
  eng::Ref<eng::Text> _txtText;
  eng::Ref<eng::Image> _roundImg;  // radial fill
  eng::Ref<eng::Button> _confirmBtn;

  // Builds the popup (hidden) under `parent`, for a scene builder to list in its UI manager.
  static BreakAdsPopup* Create(eng::Transform* parent);

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  // Fills the ring over 2 s of game time and counts "5" down to "0" over 2 s of real time, then
  // passes the interstitial gate ("break_ads").
  void ShowAds();
  void OnclickConfirm();
  void OnHide() override;

 private:
  // The interstitial gate with this popup's hide as the continuation.
  void PassGate(const std::string& placement);
};
