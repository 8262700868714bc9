#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "game/core/character/animation_skeleton_type.h"
#include "game/core/data/game_data.h"

// The restaurant's dish menu, assets/config/restaurant.json; the live show's gift popup draws its
// gift food from it too.

// One portion of a dish: its pictures, the last being the current look; each bite removes it.
struct FoodStep {
  std::vector<const eng::Sprite*> sprites;
};

struct DishData {
  EAnimationSkeletonType AnimationType = EAnimationSkeletonType::happy;  // after each bite
  bool IsContinuous = false;  // eaten bite after bite while held at the mouth
  const eng::Sprite* plateSprite = nullptr;
  const eng::Sprite* FoodSprite = nullptr;            // the whole dish, also on the belt
  eng::Vector3 FoodStepOffset{};                      // from the finger to the lifted portion
  std::vector<const eng::Sprite*> FoodStatusSprites;  // empty, or the dish per portion
  std::vector<FoodStep> Steps;                        // the portions, eaten last first
};

class DishDataSO : public GameAsset {
  ENG_TYPE_NAME("DishDataSO")
 public:
  std::string Name;
  DishData Data;
};

struct DishOnConveyorData {
  std::shared_ptr<DishDataSO> DataSO;
  int Cost = 0;
};

class DishOnConveyorSO : public GameAsset {
  ENG_TYPE_NAME("DishOnConveyorSO")
 public:
  static constexpr std::string_view kConfigFile = "restaurant.json";

  std::vector<DishOnConveyorData> Dishes;  // in belt order

  // A menu entry at a uniformly drawn index; the menu is never empty once loaded.
  const DishOnConveyorData& GetRandomDish() const;

  // Null when the menu cannot be used: one error line names the file and the field. A dish
  // needs a step, each step a picture, and FoodStatusSprites none or one per step.
  static std::shared_ptr<DishOnConveyorSO> LoadJson(std::string_view text, std::string_view origin);
  static std::shared_ptr<DishOnConveyorSO> LoadFile();
};
