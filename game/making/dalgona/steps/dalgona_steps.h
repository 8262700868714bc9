#pragma once
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/making/dalgona/props.h"
#include "game/making/dalgona/steps/hold_step.h"

namespace Dalgona {

// Step 1: a press on the stove (the step's own collider, while its hint shows) lights it.
class StoveStep : public StepBase {
  ENG_COMPONENT(StoveStep, "StoveStep")
 public:
  eng::Ref<eng::GameObject> _tutorialGo;

  void OnInit(DalgonaController* controller) override;
  void OnStart() override;
  // A press that lands on the step's collider.
  void OnMouseDown();
  void Update() override;
};

// Step 2: the sugar bottle slides in; held over the pan it tips and pours for _targetDuration.
class LiquidStep : public HoldStep {
  ENG_COMPONENT(LiquidStep, "Dalgona.LiquidStep")
 public:
  static constexpr float kWaitingX = 5, kSlideSeconds = 1, kLeaveSeconds = 0.5f;
  static constexpr float kLeft = 0.5f, kRight = 1.3f;  // around the screen centre's x

  eng::Ref<eng::Transform> _bottle;
  eng::Ref<eng::SpriteRenderer> _sugar;
  std::vector<const eng::Sprite*> _sugarSprite;  // empty pan first, full pan last
  float _dragSpeed = 40;
  eng::Ref<BottleController> _bottleController;
  eng::Vector3 _offset, _bottomLeft, _center, _topRight;
  bool _pouring = false;

  void OnInit(DalgonaController* controller) override;
  void OnStart() override;
  void OnNextButtonClickedHandler() override;

 protected:
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;
};

// Step 3: the chopstick flies in; stirred for _targetDuration the sugar melts, and the first
// stir ends the first-play hints of both making games.
class StirStep : public HoldStep {
  ENG_COMPONENT(StirStep, "StirStep")
 public:
  static constexpr float kHalfWidth = 0.8f, kHalfHeight = 0.25f;

  eng::Ref<eng::Transform> _spoon;
  eng::Ref<eng::SpriteRenderer> _sugar;
  std::vector<const eng::Sprite*> _sugarSprite;  // raw first, melted last
  float _dragSpeed = 40;
  eng::Ref<StirController> _stirController;
  eng::Vector3 _offset, _center, _bottomLeft, _topRight;

  void OnInit(DalgonaController* controller) override;
  void OnStart() override;
  void OnNextButtonClickedHandler() override;

 protected:
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;
};

// Step 4: a flash over to a clean pan and the plate; held anywhere, the pan pours the candy onto
// the plate for _targetDuration.
class PourStep : public HoldStep {
  ENG_COMPONENT(PourStep, "PourStep")
 public:
  static constexpr float kFlashSeconds = 1;
  static constexpr float kPanAway = 4, kPanAwaySeconds = 1;
  static constexpr float kCupY = 1, kCupSeconds = 1;  // where the print step wants the cup

  eng::Ref<eng::Transform> _candy, _panCandy1, _panCandy2;
  eng::Ref<eng::GameObject> _goOldPan, _goStove, _goNewPan, _goPlate, _goPanStand, _goPanPour;

  void OnInit(DalgonaController* controller) override;
  void OnStart() override;
  void OnNextButtonClickedHandler() override;

 protected:
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;

 private:
  void Tip(bool tipped);
};

// Step 5: a shape picked in the strip puts its presser over the candy; after Next, 15 counted
// taps on it print the shape, which is checked against the viewer's order.
class PrintStep : public StepBase {
  ENG_COMPONENT(PrintStep, "PrintStep")
 public:
  static constexpr float kFlashSeconds = 1;
  static constexpr float kRiseY = 2, kRiseSeconds = 1;
  static constexpr int kPresserStartY = 1, kPresserAngle = -180;

  bool _isLocked = true;
  bool _clickable = false;
  bool _isOverUi = false;
  int _maxClickCount = 15;
  eng::Ref<PrintShapeAsset> _presserAsset;
  eng::Ref<Games::CountdownTimer> _countdownTimer;
  eng::Ref<eng::GameObject> _tutorialGo, _tutorialGo2;
  eng::Ref<eng::SpriteRenderer> _srCake;
  int _currentClickCount = 0;
  eng::Ref<Games::Common::ItemAsset> _itemAsset;
  const eng::Sprite* _cachedCakeSprite = nullptr;

  void PlayTutorial() override;
  void OnInit(DalgonaController* controller) override;
  void OnStart() override;
  void OnNextButtonClickedHandler() override;
  void OnComplete(std::function<void()> onCompleted) override;
  void Update() override;

 private:
  void OnSelected(int id);
  void SetUp(Presser* presser);
  void Printed();
};

}  // namespace Dalgona
