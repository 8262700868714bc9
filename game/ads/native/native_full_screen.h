#pragma once
#include <functional>

#include "engine/async/routine.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/ads/native/immersive_ads.h"
#include "game/core/ui/ui_manager.h"

// The full-screen native overlay: the immersive ad behind a three-second close countdown in game
// time. Without a loaded immersive ad the request goes back to the interstitial gate as
// "immersive". Not a popup of the UI framework: shown through its own canvas group.
class PopupNativeFullScreenUI : public eng::Component {
  ENG_COMPONENT(PopupNativeFullScreenUI, "PopupNativeFullScreenUI")
 public:
  eng::Ref<eng::Text> _tmpCountdown;
  eng::Ref<eng::GameObject> _timerGO;
  eng::Ref<eng::Button> _closeButton;
  eng::Ref<ImmersiveAdsRender> _immersiveAdsRender;
  eng::Ref<eng::CanvasGroup> _cvg;
  // The pending continuation. A second request while open chains behind the first, so each
  // runs once, at the close.
  std::function<void()> _actionCallBack;

  void Awake() override;
  void Start() override;

  void OnShowHandle(std::function<void()> action);
  void OnShow();
  // The close button: restores a medium rectangle it hid, restarts the interstitial capping,
  // runs the continuation and hides.
  void OnHide();
  void OnCountDown();
  eng::Routine Countdown(int seconds);
  void OnSetText(int value);

  bool IsShowing() const;

 private:
  eng::RoutineHandle countdown_;
  bool hidMrec_ = false;
  int mrecHidesAtShow_ = 0;  // the rectangle's hide count right after the overlay hid it
};

// Keeps the canvas of the full-screen native overlay alive across scene changes. The interstitial
// gate falls back to it. The first one created wins.
class UINativeCanvasManager : public eng::Component {
  ENG_COMPONENT(UINativeCanvasManager, "UINativeCanvasManager")
 public:
  static constexpr int kSortingOrder = 20000;  // above the game, below the SDK's own ads

  static inline eng::Ref<UINativeCanvasManager> instance;
  eng::Ref<PopupNativeFullScreenUI> _popupNativeAdsFullscreen;

  // Builds the kept-alive canvas with its overlay and immersive ad host.
  static UINativeCanvasManager* Create();

  void Awake() override;

  // The ad gates' entry: the overlay shows and runs `action` when it closes, or `action` runs at
  // once (overlay switched off, or no manager). `action` may be empty.
  static void OnShowNativeFullScreen(std::function<void()> action);
};

// The same countdown as a popup of the UI framework (for scene data; the game does not call it).
class PopupNativeFullScreen : public PopupBase {
  ENG_COMPONENT(PopupNativeFullScreen, "PopupNativeFullScreen")
 public:
  eng::Ref<eng::Text> _tmpCountdown;
  eng::Ref<eng::GameObject> _timerGO;
  eng::Ref<eng::Button> _closeButton;
  eng::Ref<eng::Component> _nativeLoadOnce;  // NativeAdsLoadOnce; not read
  std::function<void()> _actionCallBack;

  void OnInit(UIManager* manager) override;
  void OnShowHandle(std::function<void()> action);
  void OnShow() override;
  void OnHide() override;
  void OnCountDown();
  eng::Routine Countdown(int seconds);
  void OnSetText(int value);

 private:
  eng::RoutineHandle countdown_;
};
