#pragma once
#include <functional>

#include "engine/physics/physics2d.h"
#include "game/core/pool/pool_manager.h"

namespace BubbleTeaGame {

// A pooled physics part of the drink: its body and collider, placed by Setup under its holder.
// Parts that react to touches also take the contact calls (the pearls do not: the physics step
// then makes no calls for the pile of them).
class ItemBase : public PoolElement {
 public:
  static constexpr std::string_view kTypeName = "BubbleTeaGame.ItemBase";
  std::string_view TypeName() const override { return kTypeName; }

  // Scene data (the part's template).
  eng::Ref<eng::Rigidbody2D> Rb;
  eng::Ref<eng::Collider2D> ItemCollider;

  void Awake() override;
  // Local position = spawnPos.
  virtual void Setup(eng::Vector3 spawnPos);
  // Dynamic, simulated and colliding when active; static, out of the simulation and without its
  // collider when not.
  void SetActiveCollider(bool isActive);
  // Destroys the body and the collider: the part becomes a still picture.
  virtual void RemoveCollider();

 protected:
  static bool IsCupLayer(const eng::Collision2D& c);
};

// A tapioca pearl: dropped in with a random tilt and a late plop sound.
class Bubble : public ItemBase {
  ENG_COMPONENT(Bubble, "BubbleTeaGame.Bubble")
 public:
  static constexpr float kShakeDuration = 0.03f;
  static constexpr float kShakeStrength = 0.05f;

  void Setup(eng::Vector3 spawnPos) override;
  // Plays the drop sound after 0.8 to 1 s, unless it dropped already.
  void PlaySound();
  void SetIsDropped(bool isDropped) { _isDropped = isDropped; }
  bool IsDropped() const { return _isDropped; }
  // A short fading shake of its position.
  void Vibrating();

 private:
  bool _isDropped = false;
};

// The lid: grows in, then falls; on touching the cup it stops there and stops colliding.
class Lid : public ItemBase, public eng::ICollisionHandler2D {
  ENG_COMPONENT(Lid, "BubbleTeaGame.Lid")
 public:
  static constexpr float kGrowDuration = 0.36f;

  eng::Ref<eng::Collider2D> _secondCollider;

  void Awake() override;
  void OnDespawned() override;
  void Setup(eng::Vector3 spawnPos) override;
  void RemoveCollider() override;
  void SetDefaultScale();
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;

 private:
  eng::Vector3 _initialScale = eng::Vector3::one();
};

// The straw: falls in upright at the drink's centre line; every touch of the cup snaps it back
// to the centre and shakes the newest bubbles.
class Straw : public ItemBase, public eng::ICollisionHandler2D {
  ENG_COMPONENT(Straw, "BubbleTeaGame.Straw")
 public:
  eng::Ref<eng::Transform> Tip;  // the drinking end

  void Awake() override;
  void Setup(eng::Vector3 spawnPos) override;
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;
};

// Passes the first touch of its object to a part, then removes itself: a part that needs only
// that one costs the physics step no contact calls once it has settled.
class FirstTouch : public eng::Component, public eng::ICollisionHandler2D {
  ENG_COMPONENT(FirstTouch, "BubbleTeaGame.FirstTouch")
 public:
  std::function<void(const eng::Collision2D&)> onTouch;  // not copied: a copy waits for its own
  FirstTouch() = default;
  FirstTouch(const FirstTouch& o) : eng::Component(o) {}
  bool IsPassive() const override { return true; }
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;
};

// The topping: its first touch of anything after Setup plays the drop sound.
class Topping : public ItemBase {
  ENG_COMPONENT(Topping, "BubbleTeaGame.Topping")
 public:
  void Setup(eng::Vector3 spawnPos) override;
  void OnCollisionEnter2D(const eng::Collision2D& collision);
  bool IsDropped() const { return _isDropped; }

 private:
  bool _isDropped = false;
};

// The sticker on the cup's front.
class Label : public PoolElement {
  ENG_COMPONENT(Label, "BubbleTeaGame.Label")
};

}  // namespace BubbleTeaGame
