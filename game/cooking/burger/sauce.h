#pragma once
#include <functional>
#include <vector>

#include "engine/anim/skeleton.h"
#include "game/core/pool/pool_manager.h"

namespace BurgerGame {

// The sauce bottle: skin k + 1 squeezes the sauce at position k of the sauce catalogue.
class Sauce : public PoolElement {
  ENG_COMPONENT(Sauce, "BurgerGame.Sauce")
 public:
  eng::Ref<eng::SkeletonAnimation> _sauceAnimation;  // scene data

  void Awake() override;
  void OnDestroy() override;
  void SetActive(bool isActive) { gameObject()->SetActive(isActive); }
  // Runs whenever an animation entry of the bottle completes.
  void AddCallback(std::function<void()> callback);
  void ChangeSkinByIndex(int skinIndex);

 private:
  std::vector<eng::Connection> _connections;
};

}  // namespace BurgerGame
