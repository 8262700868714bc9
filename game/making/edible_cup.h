#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/character/motion_state_machine.h"
#include "game/core/session/draggable.h"
#include "game/making/bite_arbiter.h"

// What the two edible cups of the making games share in the live show: the drag under the
// finger and the bites. Each drag frame that brings the cup closer than MinDistanceBurgerToMouth
// to the mouth, while the cup can eat and no other bite of the show runs, takes one bite (the
// next eat-phase picture) during one eating animation. The last bite clears the show's hit flag,
// marks the cup completed and disables its collider; when that bite's animation ends the done
// callback runs once, before the piece signal's false.
class EdibleCup : public eng::Component, public IDraggable {
 public:
  EdibleCup() = default;
  // A copy keeps the plate and collider references and starts with the default runtime state.
  EdibleCup(const EdibleCup& o)
      : eng::Component(o), _plate(o._plate), _boxCollider2D(o._boxCollider2D) {}

  eng::Ref<eng::Transform> _plate;  // carries the plate picture
  eng::Ref<eng::BoxCollider2D> _boxCollider2D;
  bool IsCompleted = false;

  eng::Transform* Plate() const { return _plate.get(); }
  eng::SpriteRenderer* PlateSr() const;
  void SetActivePlate(bool active);

  int CurrentEatPhase() const { return _currentEatPhase; }
  int MaxEatStep() const { return _maxEatStep; }
  bool CanEat() const { return _canEat; }
  void EnableCollider(bool enable);
  // An unknown layer name changes nothing.
  void SetLayerRecursively(std::string_view layerName);

  void OnMouseDownHandle() override;
  void OnMouseUpHandle() override;
  void OnMouseDragHandle(eng::Vector3 targetPosition) override;

 protected:
  // Keeps the character and the done callback; the cup may eat and its plate picture goes
  // transparent.
  void RegisterEater(Character::MotionStateMachine* characterMotion,
                     std::function<void()> onEatingCompleted);
  // The eat phases (at least one bite: a food without pictures is eaten in one) and the show.
  void SetEatPhases(int maxEatStep, std::vector<const eng::Sprite*> sprites, IBiteArbiter* manager);
  // Picture `phase` of the list, or null past its end.
  const eng::Sprite* PhaseSprite(int phase) const;

  // The food's own part of a bite: the picture of a phase below the last, and the food emptied.
  virtual void ShowEatPhase(int phase) = 0;
  virtual void ClearFood() = 0;
  // The food's piece signal.
  virtual void EmitEatPiece(bool started) = 0;
  virtual ESound BiteSound() const = 0;
  // "OnEatingJellyCompleted": the completion's log line; " 0" follows when the character is happy.
  virtual std::string_view CompletedLog() const = 0;

 private:
  eng::Vector3 PointerWorld();
  void Eating();
  void UpdateAsset();
  void OnBiteEnd();
  void OnEatingCompleted();
  // The show's arbiter while it lives.
  IBiteArbiter* Arbiter() const;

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
