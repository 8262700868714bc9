#pragma once
#include <vector>

#include "engine/core/signal.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/live/restaurant/dish_menu.h"

namespace Restaurant {

// One portion of a dish at the table. A trigger contact with the mouth (tagged "Target") bites:
// once per contact, or, for a continuous dish, once a second while the contact lasts.
class DishStep : public eng::Component, public eng::ITriggerHandler2D {
  ENG_COMPONENT(DishStep, "Restaurant.DishStep")
 public:
  static constexpr float kContinuousBiteSeconds = 1;
  static constexpr const char* kMouthTag = "Target";

  eng::Signal<bool> EatAction;  // a bite; true when the portion is finished
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  const eng::Sprite* foodStepSprite = nullptr;  // the dish as shown while this portion is lifted
  FoodStep step;
  bool isContinuous = false;
  bool iscountinueEating = false;
  float countTime = 0;

  void Init(const FoodStep& foodStep, const eng::Sprite* dishPicture, bool continuous);
  void SetSprite();  // the current look: the last picture left
  void Eat();
  bool Finished() const { return step.sprites.empty(); }

  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
};

// A dish of the meal: pressing it lifts its current portion, which follows the finger until a
// bite ends the lift; when the last portion is finished the dish takes no more presses.
class Dish : public eng::Component, public eng::IMouseHandler2D {
  ENG_COMPONENT(Dish, "Restaurant.Dish")
 public:
  eng::Ref<DishStep> stepTemplate;
  eng::Ref<eng::SpriteRenderer> plateRenderer;
  eng::Ref<eng::SpriteRenderer> foodRenderer;
  std::vector<eng::Ref<DishStep>> allSteps;
  DishData dishData;
  eng::Ref<DishStep> currentStep;
  eng::Vector3 mousePosition{};
  bool isScooping = false;
  const eng::Sprite* lastFoodSpriteState = nullptr;

  void Awake() override;
  void Init(const DishData& data);
  void InitCurrentStep();
  void SetCurrentStep(const DishStep* finished);
  void Scoop(bool value);
  void Eat(bool isDone);
  // The dish's own picture again (the completed popup shows the table whole).
  void ShowWhole();
  void SetHolderPositionByTouchPosition();

  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

 private:
  eng::Connection eat_;
};

}  // namespace Restaurant
