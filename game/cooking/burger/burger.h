#pragma once
#include <functional>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/signal.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/core/session/game_session.h"

namespace BurgerGame {

// The burger being built, and the burger eaten in the live show: each bite shows the next bite
// mask, one bite per approach to the mouth, at most one every 1.4 s.
class Burger : public eng::Component, public IBurger {
  ENG_COMPONENT(Burger, "BurgerGame.Burger")
 public:
  static constexpr float kBiteTime = 1.2f;
  static constexpr float kBiteRest = 0.2f;

  // Scene data.
  eng::Ref<eng::Collider2D> _collider;
  std::vector<eng::Ref<eng::GameObject>> _maskList;  // in bite order

  Burger() = default;
  Burger(const Burger& o) : eng::Component(o), _collider(o._collider), _maskList(o._maskList) {}

  void OnEnable() override;
  void OnDisable() override;

  IBurger* Register(Character::MotionStateMachine* characterMotion,
                    std::function<void()> onEatBurgerComplete) override;
  IBurger* SetEnableCollider(bool enable) override;
  void Refresh() override;
  void OnMouseDownHandle() override;
  void OnMouseUpHandle() override;
  void OnMouseDragHandle(eng::Vector3 targetPosition) override;

  void SetMask(int index, bool isActive);
  void EatingBurger();
  eng::Task OnEatingBurgerTrigger();
  void OnEatingBurgerCompleted();

  void BurgerControllerOnGameCompleted();
  eng::Sequence ShowComplete();
  void StartCompletedAnim();
  void StopCompletedAnim();
  static void SetLayer(eng::GameObject* object, int layer);

  bool CanEat() const { return _canEat; }
  int CurrentMaskIndex() const { return _currentMaskIndex; }
  int MaskCount() const { return static_cast<int>(_maskList.size()); }

 private:
  eng::Vector3 PointerWorld();
  int _currentMaskIndex = 0;
  eng::Vector3 _offsetDrag;
  std::function<void()> _onEatingCompleted;
  Character::MotionStateMachine* _characterMotion = nullptr;
  bool _canEat = false;
  eng::Connection _completedConnection;
};

}  // namespace BurgerGame
