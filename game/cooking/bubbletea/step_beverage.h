#pragma once
#include "engine/anim/frame_animator.h"
#include "engine/async/routine.h"
#include "engine/render/sprite_renderer.h"
#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/screen_in_game.h"
#include "game/cooking/bubbletea/step_base.h"

namespace BubbleTeaGame {

// Pouring the first beverage: one choice (the strip hides on it); the tap comes down, its handle
// opens, the stream runs in the beverage's colour while the tea rises to its first level, then the
// tap closes and goes back up, and Next is offered.
class StepBeverage : public StepBase {
  ENG_COMPONENT(StepBeverage, "BubbleTeaGame.StepBeverage")
 public:
  static constexpr float kTapDownY = 4;
  static constexpr float kTapMove = 0.5f;
  static constexpr float kHandleTurn = 0.5f;
  static constexpr float kHandleClosedAngle = 25;
  static constexpr float kPause = 0.2f;
  static constexpr float kSurfaceDuration = 1;
  static constexpr float kStreamLinger = 0.25f;
  static constexpr const char* EndFlow = "EndFlow";

  // Scene data.
  eng::Ref<eng::Transform> Tap;
  eng::Ref<eng::Transform> Handle;
  eng::Ref<eng::SpriteRenderer> Beverage;
  eng::Ref<eng::FrameAnimator> FlowAnimator;
  float FillDuration = 2;

  void Awake() override;
  void OnInit(BubbleTeaController* controller) override;
  void OnStart() override;
  void OnUpdateStep(int itemID) override;
  void OnComplete(std::function<void()> onCompleted) override;
  bool IsPouring() const { return _pouring; }

 protected:
  // The tap down and its handle open; awaited.
  eng::Routine ShowTap();
  // The stream gone, the handle closed and the tap back up; awaited.
  eng::Routine HideTap();
  virtual eng::Routine Pour(int itemID);
  eng::Color ItemColor(int itemID) const;
  void ShowStream(eng::Color color);
  void HideStream();
  void AfterPour();

  eng::Vector3 _tapStartPosition;
  bool _pouring = false;
};

}  // namespace BubbleTeaGame

// Pouring the second beverage: the colour goes in as the cup's second colour, the tea rises to
// its second level, and the stream (with its sound) stops 0.3 s before the fill ends.
class StepBeverage2 : public BubbleTeaGame::StepBeverage {
  ENG_COMPONENT(StepBeverage2, "StepBeverage2")
 public:
  static constexpr float kEarlyStop = 0.3f;

 protected:
  eng::Routine Pour(int itemID) override;

 private:
  eng::Routine EndStreamEarly();
};
