#pragma once
#include <optional>
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"
#include "game/core/mono_singleton.h"
#include "sdk/review.h"

namespace OM::Rate {

// The store-rating popup. Each completed stream asks for it; the remote call counter decides the
// one call on which it slides in. Five stars start the store's in-app review (falling back to the
// store page); fewer stars open the feedback panel.
class RateManager : public MonoSingleton<RateManager> {
  ENG_COMPONENT(RateManager, "OM.Rate.RateManager")
 public:
  // The number of the next rating call (1 when absent).
  static constexpr const char* kDoneRateKey = "done_rate";
  static constexpr const char* kStoreAppPage = "https://store.example.com/store/apps/details";

  std::vector<eng::Ref<eng::GameObject>> starsOn;  // the lit stars, first star first
  eng::Ref<eng::RectTransform> starRow;
  eng::Ref<eng::Transform> topPoint;  // where the star row goes when the feedback panel opens
  eng::Ref<eng::GameObject> feedbackObj;
  eng::Ref<eng::GameObject> titleObject;
  eng::Ref<eng::RectTransform> container;  // the sliding panel
  eng::Ref<eng::Canvas> canvas;            // enabled only while the popup is up
  eng::Ref<eng::CanvasGroup> canvasGroup;
  eng::Ref<eng::Button> btnBackdrop;
  eng::Ref<eng::GameObject> objSubmitGray;
  eng::Ref<eng::GameObject> objSubmitGreen;
  float effectTime = 0.2f;
  eng::Sequence sequence1;  // slide in or out
  eng::Sequence sequence2;  // feedback opening
  bool showFB = false;
  // The panel's anchored y when up; down, it waits panelHeight below.
  static constexpr float kShownY = 0;
  float panelHeight = 852;
  bool reShowMrec = false;

  // Builds the popup on its own kept-alive canvas (hidden).
  static constexpr int kSortingOrder = 16000;  // over the game, under the ad overlays

  static RateManager* Create();

  void Start() override;  // checks the wiring, then asks for a review flow
  void OnDestroy() override;

  // One rating call.
  void ShowPopup(bool reShowMrec);
  void HidePopup();
  void OnStarClick(int value);
  void ShowFeedback();
  void RateAndReview();
  eng::Routine InitReview(bool force);
  eng::Routine LaunchReview();
  void DirectlyOpen();

  bool HasReviewInfo() const { return _playReviewInfo.has_value(); }

 private:
  std::optional<sdk::ReviewInfo> _playReviewInfo;
  eng::RoutineHandle _reviewRequest;
};

// Press effect of the rating popup's buttons: scales up while pressed, back when released.
class ButtonScale : public eng::Component,
                    public eng::IPointerDownHandler,
                    public eng::IPointerUpHandler,
                    public eng::IPointerEnterHandler,
                    public eng::IPointerExitHandler {
  ENG_COMPONENT(ButtonScale, "OM.Rate.ButtonScale")
 public:
  eng::Ref<eng::Transform> _tfTarget;    // own transform when unset
  eng::Vector2 _scaleValue{1.0f, 1.1f};  // x resting, y pressed
  float _scaleSpeed = 1.0f;              // scale units per second
  bool _playSound = true;
  bool _isDown = false;
  eng::Tween _tween;

  void Awake() override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  void OnPointerEnter(eng::PointerEventData& e) override;
  void OnPointerExit(eng::PointerEventData& e) override;

 private:
  void ScaleTo(float scale);
};

}  // namespace OM::Rate

// Creates the store-rating popup from its template under canvasTrans and asks it to show.
class OMRate : public eng::Component {
  ENG_COMPONENT(OMRate, "OMRate")
 public:
  eng::Ref<eng::GameObject> popupTemplate;
  eng::Ref<eng::Transform> canvasTrans;

  void CallRatePopup();
};
