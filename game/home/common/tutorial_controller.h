#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

// The named targets a scene can point the tutorial hand at.
enum class EPointType {
  StartGame = 0,
  NextButton = 1,
  FirstItem = 2,
  JobButton = 3,
  RestaurantButton = 4,
  StartJob = 5,
  FirstAnswerJob = 6,
  ConfirmJob = 7,
  LiveFirst = 8,
  LiveSecond = 9,
  MakeButton = 10,
};

// Per-scene pointing hand over the UI for new players: on a target after a delay, or sliding
// between the two live-show targets. Silent once the user has completed the tutorial.
class TutorialController : public eng::Component {
  ENG_COMPONENT(TutorialController, "TutorialController")

 public:
  static constexpr const char* kFirstTimeHandKey = "FirstTimeHand";
  static constexpr float kLiveSlideDuration = 1.5f;

  struct TutorialPoint {
    EPointType PointType = EPointType::StartGame;
    eng::Ref<eng::RectTransform> Point;
  };

  eng::Ref<eng::RectTransform> _handTutorial;
  std::vector<TutorialPoint> _tutorialPoints;

  void Awake() override;
  void OnDestroy() override;

  TutorialController* SetHandPos(EPointType type);
  void ShowHandTutorial(float delay);
  void ShowLiveHandTutorial(float delay);
  void HideHandTutorial();
  void ShowHandFirstTime(EPointType point, float delay);
  TutorialController* SetPosition(float x, float y, float z);
  // The first target of that type, or null.
  eng::RectTransform* GetPoint(EPointType type) const;

  bool CompletedTutorial() const;
  bool IsHandTutorialActive() const { return _isHandTutorialActive; }
  bool IsPending() const { return _tutorialTween.IsActive(); }

 private:
  void PutHandOn(eng::RectTransform* point);
  void SetHandVisible(bool visible);
  // Replaces (and cancels) any earlier pending show.
  void Schedule(float delay, std::function<void()> show);

  eng::Tween _tutorialTween;
  bool _isHandTutorialActive = false;
};
