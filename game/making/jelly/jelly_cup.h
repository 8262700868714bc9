#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/character/motion_state_machine.h"
#include "game/core/session/game_session.h"
#include "game/home/order/catalogue.h"
#include "game/making/bite_arbiter.h"
#include "game/making/jelly/props/blink_bottle.h"
#include "game/making/jelly/props/liquid_bottle.h"
#include "game/making/jelly/props/mold.h"
#include "game/making/jelly/props/mold_jelly.h"
#include "game/making/jelly/props/topping.h"

// The jelly on its plate. The making game's steps place a mold, a flavour bottle, the jelly, a
// topping and a glitter bottle on it; the game then strips the making props and hands the cup to
// the session. In the live show a copy is eaten bite by bite: each drag frame that brings it
// closer than MinDistanceBurgerToMouth to the mouth, while the cup can eat and no other bite of
// the show runs, takes one bite (the next eat-phase picture) during one eating animation. The
// last bite clears the show's hit flag, marks the cup completed and disables its collider; when
// that bite's animation ends the done callback runs once, before OnEatJellyPiece(false).
// A copy (Instantiate) keeps the scene-set references, remapped into the copy, and starts with
// the default runtime state.
class JellyCup : public eng::Component, public IDraggable, public IJellyCup {
  ENG_COMPONENT(JellyCup, "JellyCup")
 public:
  static constexpr float kEatingScale = 0.45f;
  static constexpr float kCleanDuration = 0.35f;

  JellyCup() = default;
  JellyCup(const JellyCup& o);

  // Scene-set references.
  eng::Ref<eng::Transform> _moldHolder, _liquidHolder, _plate, _jellyHolder, _blinkHolder;
  eng::Ref<eng::BoxCollider2D> _boxCollider2D;
  eng::Ref<Jelly::LiquidMoldAsset> _liquidMoldAsset;

  // True when a bite starts, false when it ends.
  eng::Signal<bool> OnEatJellyPiece;
  bool IsCompleted = false;

  eng::Transform* Plate() const { return _plate.get(); }
  eng::Transform* MoldHolder() const { return _moldHolder.get(); }
  eng::Transform* LiquidHolder() const { return _liquidHolder.get(); }
  eng::Transform* JellyHolder() const { return _jellyHolder.get(); }
  eng::Transform* BlinkHolder() const { return _blinkHolder.get(); }
  Jelly::Mold* Mold() const { return _currentMold.get(); }
  Jelly::LiquidBottle* LiquidBottle() const { return _currentLiquidBottle.get(); }
  Jelly::MoldJelly* Jelly() const { return _currentJelly.get(); }
  Jelly::Topping* Topping() const { return _currentTopping.get(); }
  Jelly::BlinkBottle* BlinkBottle() const { return _currentBlinkBottle.get(); }
  eng::SpriteRenderer* PlateSr() const;
  int MoldId() const { return _moldId; }
  Jelly::EntityColor JellyColor() const { return _jellyColor; }
  int CurrentEatPhase() const { return _currentEatPhase; }
  int MaxEatStep() const { return _maxEatStep; }
  bool CanEat() const { return _canEat; }

  // Building (the making game). Each placement returns the previous prop of its kind to its pool.
  void SetMold(Jelly::Mold* mold);
  void SetLiquidBottle(Jelly::LiquidBottle* bottle);
  void SetMoldJelly(Jelly::MoldJelly* jelly);
  void SetTopping(Jelly::Topping* topping);
  // None only removes the current bottle.
  void SetBlinkBottle(Jelly::BlinkBottle* bottle);
  // Destroys the mold, liquid and glitter holders; the plate slides to its origin.
  void CleanJelly();
  // An unknown layer name changes nothing.
  void SetLayerRecursively(std::string_view layerName);

  // Eating mode (the live show), in this order.
  JellyCup* Register(Character::MotionStateMachine* characterMotion,
                     std::function<void()> onEatingCompleted);
  void SetActivePlate(bool active);
  void EnableCollider(bool enable);
  void InitDataEatingMode(int moldId, Jelly::EntityColor jellyColor, IBiteArbiter* manager);
  // Whole again (phase picture 0, topping, glitter) at the container's origin, eating scale; the
  // eat phase, IsCompleted, eating and the collider stay as they are.
  void Refresh();

  void OnMouseDownHandle() override;
  void OnMouseUpHandle() override;
  void OnMouseDragHandle(eng::Vector3 targetPosition) override;

 private:
  void ReturnToPool(PoolElement* prop);
  eng::Vector3 PointerWorld();
  void EatingJelly();
  void UpdateAsset();
  void OnBiteEnd();
  void OnEatingJellyCompleted();
  void SetJellyPicture(int phase);
  // The show's arbiter while it lives.
  IBiteArbiter* Arbiter() const;

  eng::Ref<Jelly::Mold> _currentMold;
  eng::Ref<Jelly::LiquidBottle> _currentLiquidBottle;
  eng::Ref<Jelly::MoldJelly> _currentJelly;
  eng::Ref<Jelly::Topping> _currentTopping;
  eng::Ref<Jelly::BlinkBottle> _currentBlinkBottle;
  int _moldId = 0;
  Jelly::EntityColor _jellyColor = Jelly::EntityColor::apple;
  eng::Ref<eng::Camera> _cameraMain;
  std::function<void()> _onEatingCompleted;
  eng::Ref<Character::MotionStateMachine> _characterMotion;
  IBiteArbiter* _livestreamGameManager = nullptr;
  eng::Ref<eng::Object> _managerLife;  // when the manager is an object: read only while it lives
  bool _managerTracked = false;
  bool _canEat = false;
  bool _isDragging = false;
  eng::Vector3 _offsetDrag;
  int _maxEatStep = 0;
  int _currentEatPhase = 0;
  std::vector<const eng::Sprite*> _eatPhaseSprites;
};
