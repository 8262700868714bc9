/*
 * Lets the player feed a dish to the character, portion by portion. Dish::Init makes a hidden
 * DishStep per portion, and the back of allSteps is the current one. A press shows it under the
 * pointer, contact with the mouth removes a picture, and EatAction brings the result to Dish::Eat,
 * which plays the reaction and moves on to the next portion. A finished dish disables itself, and
 * RestaurantHandler::IsAllDishesEaten reads that flag to tell when the meal is over.
 */
#include "game/live/restaurant/dish.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "game/core/audio/audio_manager.h"
#include "game/live/restaurant/restaurant_handler.h"
#include "game/live/restaurant/restaurant_manager.h"
#include "uikit/wiring.h"

namespace Restaurant {

// ---- DishStep ----

void DishStep::Init(const FoodStep& foodStep, const eng::Sprite* dishPicture, bool continuous) {
  // This is a copy: bites remove pictures from it, while the dish's own data stays whole.
  step = foodStep;
  foodStepSprite = dishPicture;
  isContinuous = continuous;
  iscountinueEating = false;
  countTime = 0;
}

void DishStep::SetSprite() {
  if (!step.sprites.empty()) spriteRenderer->set_sprite(step.sprites.back());
}

void DishStep::Eat() {
  // A portion already finished has nothing left to bite.
  if (step.sprites.empty()) return;
  step.sprites.pop_back();
  if (step.sprites.empty()) {
    iscountinueEating = false;
    EatAction.Emit(true);
    return;
  }
  // No signal goes out between bites of a continuous dish, so the lift goes on. Four pictures go
  // at contact and then about 1, 2 and 3 seconds later, and the last one emits true.
  if (isContinuous) {
    SetSprite();
    iscountinueEating = true;
    countTime = kContinuousBiteSeconds;
    return;
  }
  EatAction.Emit(false);
}

void DishStep::Update() {
  if (!iscountinueEating) return;
  countTime -= eng::Time::deltaTime();
  if (countTime <= 0) Eat();
}

void DishStep::OnTriggerEnter2D(eng::Collider2D* other) {
  if (other && other->gameObject()->CompareTag(kMouthTag)) Eat();
}

void DishStep::OnTriggerExit2D(eng::Collider2D* other) {
  // Leaving the mouth stops the timer; a new contact bites at once and starts a full second again.
  if (other && other->gameObject()->CompareTag(kMouthTag)) iscountinueEating = false;
}

// ---- Dish ----

void Dish::Awake() {
  GameScenes::CheckWired(std::string(TypeName()) + " " + gameObject()->name(),
                         {{"stepTemplate", stepTemplate},
                          {"plateRenderer", plateRenderer},
                          {"foodRenderer", foodRenderer}});
}

// Can be called again: earlier portions are destroyed and the dish is enabled anew, which also
// makes it count as uneaten.
void Dish::Init(const DishData& data) {
  dishData = data;
  for (auto& s : allSteps)
    if (s) eng::Object::Destroy(s->gameObject());
  allSteps.clear();
  for (size_t i = 0; i < dishData.Steps.size(); ++i) {
    DishStep* step = eng::Instantiate(stepTemplate.get(), transform());
    step->gameObject()->set_name(gameObject()->name() + "Portion" + std::to_string(i + 1));
    step->gameObject()->SetActive(false);
    // Indexing by portion holds because the menu loader accepts either no status pictures or
    // exactly one per step.
    const eng::Sprite* picture =
        dishData.FoodStatusSprites.empty() ? nullptr : dishData.FoodStatusSprites[i];
    step->Init(dishData.Steps[i], picture, dishData.IsContinuous);
    allSteps.emplace_back(step);
  }
  InitCurrentStep();
  plateRenderer->gameObject()->SetActive(dishData.plateSprite != nullptr);
  if (dishData.plateSprite) plateRenderer->set_sprite(dishData.plateSprite);
  // InitCurrentStep must have run by now, as a continuous dish is drawn with the current portion's
  // own picture.
  foodRenderer->set_sprite(dishData.IsContinuous && currentStep ? currentStep->step.sprites.back()
                                                                : dishData.FoodSprite);
  set_enabled(true);
}

void Dish::InitCurrentStep() {
  // Dropping the old link first means that only the portion now at the back can report bites to
  // this dish.
  eat_.Disconnect();
  currentStep = allSteps.empty() ? nullptr : allSteps.back().get();
  if (!currentStep) return;
  eng::Log::Info("[RESTAURANT] current step {}", currentStep->gameObject()->name());
  currentStep->SetSprite();
  eat_ = currentStep->EatAction.Connect(this, [this](bool done) { Eat(done); });
}

void Dish::SetCurrentStep(const DishStep* finished) {
  // The dish keeps the look it had while the finished portion was lifted, so the eaten part does
  // not come back.
  if (finished && finished->foodStepSprite) foodRenderer->set_sprite(finished->foodStepSprite);
  InitCurrentStep();
}

void Dish::OnMouseDown() {
  if (enabled()) Scoop(true);
}

void Dish::OnMouseUp() {
  if (enabled()) Scoop(false);
}

void Dish::Scoop(bool value) {
  // A bite has already ended the lift when the finger comes up; going on would switch the
  // character to idle in the middle of its eating.
  if (!value && !isScooping) return;
  if (!currentStep) return;
  currentStep->gameObject()->SetActive(value);
  isScooping = value;
  RestaurantManager* manager = RestaurantManager::Instance();
  if (value) {
    // Kept so that a release without a bite can put the portion back.
    lastFoodSpriteState = foodRenderer->sprite();
    if (currentStep->foodStepSprite) foodRenderer->set_sprite(currentStep->foodStepSprite);
    SetHolderPositionByTouchPosition();
    manager->SetCharacterWaitToEat();
  } else {
    // A continuous portion may have lost pictures during this lift, so it shows what is left
    // instead of the look from before.
    foodRenderer->set_sprite(dishData.IsContinuous && !currentStep->Finished()
                                 ? currentStep->step.sprites.back()
                                 : lastFoodSpriteState);
    // Letting go at the mouth must also stop the timed bites.
    currentStep->iscountinueEating = false;
    manager->SetCharacterIdle();
  }
}

void Dish::Update() {
  if (isScooping) SetHolderPositionByTouchPosition();
}

void Dish::SetHolderPositionByTouchPosition() {
  eng::Camera* camera = eng::Camera::main();
  if (!camera || !currentStep) return;
  const eng::Vector2 pointer = eng::Input::Get().mousePosition();
  eng::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  world.z = 0;
  mousePosition = world;
  // The offset is in world units: a pointer at (1, 2) with offset (0, 0.5, 0) puts the portion at
  // (1, 2.5, 0).
  currentStep->transform()->set_position(world + dishData.FoodStepOffset);
}

// The bite's sound starts with the eating animation (RestaurantManager::SetCharacterEat).
void Dish::Eat(bool isDone) {
  RestaurantManager* manager = RestaurantManager::Instance();
  const EAnimationSkeletonType done = dishData.AnimationType;
  // The callback runs later, so it captures the animation type by value and does not depend on
  // this dish.
  manager->SetCharacterEat([done] {
    RestaurantManager::Instance()->SetEatDone(done);
    Framework::AudioHelper::StopSound(ESound::eating);
  });
  // Makes the coming mouse-up a no-op in Scoop.
  isScooping = false;
  DishStep* finished = currentStep.get();
  if (finished) finished->gameObject()->SetActive(false);
  if (!isDone || allSteps.empty()) return;
  allSteps.pop_back();
  eat_.Disconnect();
  if (allSteps.empty()) {
    currentStep = nullptr;
    // Must come before the question below: a dish still enabled counts as uneaten, and the meal
    // would not end.
    set_enabled(false);
    RestaurantHandler* handler = nullptr;
    if (ServiceLocator::ForSceneOf(this)->TryGet(handler) && handler->IsAllDishesEaten())
      manager->EndMeal();
    return;
  }
  SetCurrentStep(finished);
}

void Dish::ShowWhole() { foodRenderer->set_sprite(dishData.FoodSprite); }

}  // namespace Restaurant
