#pragma once
#include "engine/async/routine.h"
#include "engine/core/engine.h"
#include "engine/ui/widgets.h"
#include "game/core/mono_singleton.h"

// The collapsible medium rectangle: shows the rectangle inside a frame with a close button for
// mrec_collap_life_time seconds, folds back to the banner, and comes back time_refresh_mrec_collap
// seconds after each fold until stopped. Both timers run in game time.
class MRECCollapManager : public MonoSingleton<MRECCollapManager> {
  ENG_COMPONENT(MRECCollapManager, "MRECCollapManager")
 public:
  static constexpr int kSortingOrder = 15000;  // over the game, under the ad break and ads
  static constexpr float kShowDelay = 0.1f;    // real seconds from a start to the show

  eng::Ref<eng::GameObject> _mrecView;  // the frame with its close button
  eng::Ref<eng::Button> _btnClose;

  // Builds the manager with its frame (hidden) on a kept-alive canvas, so every scene has it.
  static MRECCollapManager* Create();

  void OnEnable() override;

  // Starts or restarts the cycle.
  void ShowCollap();
  // Hides and stops the cycle; shows nothing in its place.
  void HideAndStopCollap();
  // Folds now; the cycle goes on.
  void HideCollap();
  void SetHideCollapByTime();
  void SetReloadCollapByTime();

  bool IsViewShown() const;
  bool IsHideTimerRunning() const { return hideTimer_.IsRunning(); }
  bool IsReloadTimerRunning() const { return reloadTimer_.IsRunning(); }

 private:
  eng::Routine IShowCollap();
  eng::Routine IReloadCollap();
  void SetViewActive(bool active);

  eng::RoutineHandle hideTimer_;
  eng::RoutineHandle reloadTimer_;
  bool bound_ = false;
};
