#pragma once
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"

// Covers the screen while the device has no network, with a button to the Wi-Fi settings; goes
// away as soon as a network is back. Checked every frame.
class PopupNointernet : public eng::Component {
  ENG_COMPONENT(PopupNointernet, "PopupNointernet")
 public:
  static constexpr int kSortingOrder = 25000;  // over the game and the ad overlays it blocks

  eng::Ref<eng::CanvasGroup> _canvasGroup;
  eng::Ref<eng::Button> btnOk;
  eng::Ref<eng::Canvas> _cv;
  eng::Ref<eng::Graphic> _gr;  // the full-screen input blocker
  bool isShow = false;

  // Builds the kept-alive overlay canvas (hidden).
  static PopupNointernet* Create();

  void Awake() override;
  void Update() override;

  void OnShow();
  void OnHide();
  void OnBtnOkClicked();
};

// Older twin of the overlay that shows a plain object while offline. Nothing creates it.
class PopupInternetConnection : public eng::Component {
  ENG_COMPONENT(PopupInternetConnection, "PopupInternetConnection")
 public:
  eng::Ref<eng::Button> btnOk;
  eng::Ref<eng::GameObject> contentGO;
  bool isShow = false;

  void Awake() override;
  void Update() override;

  void OnShow();
  void OnHide();
  void OnBtnOkClicked();
};
