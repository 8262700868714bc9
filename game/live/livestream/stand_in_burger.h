#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/async/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "game/core/character/motion_state_machine.h"
#include "game/core/session/game_session.h"

namespace Livestream {

// The session's own two burgers of the first game (its tutorial and ads burgers), which must be
// eatable before any burger game exists: a picture with bite masks, eaten as the burger is, one
// mask per bite dragged within MinDistanceBurgerToMouth of the mouth, at most one bite every
// 1.4 s, and the done callback once after the last.
class StandInBurger : public eng::Component, public IBurger {
  ENG_COMPONENT(StandInBurger, "Livestream.StandInBurger")
 public:
  static constexpr float kChewSeconds = 1.2f;
  static constexpr float kRestSeconds = 0.2f;

  StandInBurger() = default;
  // A copy keeps its parts (remapped) and starts uneaten and not eatable.
  StandInBurger(const StandInBurger& o)
      : eng::Component(o), _collider(o._collider), _maskList(o._maskList) {}

  eng::Ref<eng::Collider2D> _collider;
  std::vector<eng::Ref<eng::GameObject>> _maskList;  // in bite order; a shown mask hides a bite

  // A hidden burger of `bites` bites under `parent`.
  static StandInBurger* Build(eng::Transform* parent, const std::string& name, int bites = 3);

  StandInBurger* SetEnableCollider(bool enable) override;
  StandInBurger* Register(Character::MotionStateMachine* characterMotion,
                          std::function<void()> onEatingCompleted) override;
  void Refresh() override;
  void OnMouseDownHandle() override;
  void OnMouseUpHandle() override;
  void OnMouseDragHandle(eng::Vector3 targetPosition) override;

  int BitesTaken() const { return _currentMaskIndex; }
  bool CanEat() const { return _canEat; }

 private:
  eng::Vector3 PointerWorld();
  eng::Routine EatingBurger();
  void OnEatingBurgerCompleted();

  int _currentMaskIndex = 0;
  eng::Ref<eng::Camera> _cameraMain;
  eng::Vector3 _offsetDrag;
  std::function<void()> _onEatingCompleted;
  eng::Ref<Character::MotionStateMachine> _characterMotion;
  bool _canEat = false;
};

}  // namespace Livestream
