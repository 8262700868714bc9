#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/effector2d.h"
#include "engine/physics/rigidbody2d.h"

class b2World;
class b2Contact;

namespace eng {

// Bit masks of layer numbers.
struct LayerMask {
  static constexpr uint32_t kEverything = 0xffffffffu;
  // One layer's bit; layers outside 0..31 (such as -1 for an unknown name) have none.
  static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
  static constexpr bool Contains(uint32_t mask, int layer) { return (mask & Bit(layer)) != 0; }
  // Bits of the named layers; unknown names add nothing.
  static uint32_t GetMask(std::initializer_list<std::string_view> layerNames);
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
};

struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;  // points from the other collider towards the receiver
  float separation = 0;
};

// One side's view of a contact: `collider` is the other one, `otherCollider` the receiver's.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // the other collider's body, if any
  GameObject* gameObject = nullptr;  // the other collider's object
  Transform* transform = nullptr;
  int layer = 0;
  std::string tag;
  std::vector<ContactPoint2D> contacts;  // empty on exit
  // The other body's velocity minus the receiver's (taken before the impact is solved on enter).
  Vector2 relativeVelocity;
};

// Contact and trigger calls, made after each step to every component (enabled or not) of both
// colliders' objects (and of their rigidbodies' objects) that are active and not being destroyed.
// A side hears stay and exit only after its enter. Stay calls pause while both bodies sleep.
// A collider that is disabled, deactivated or destroyed ends its contacts at once: exit calls
// go to the other side, and to its own side too while its object is still active. An object
// marked for destruction gets no further calls.
//
// The stay calls' own bodies note that the handler does not take them, so it hears no more of
// them (most handlers only want enter and exit): an override does not call them.
class ICollisionHandler2D {
 public:
  virtual ~ICollisionHandler2D() = default;
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/);
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

 private:
  friend class Physics2D;
  bool stay_unheard_ = false;
};

class ITriggerHandler2D {
 public:
  virtual ~ITriggerHandler2D() = default;
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/);
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

 private:
  friend class Physics2D;
  bool stay_unheard_ = false;
};

// Primary pointer over a collider, on the collider's object, checked once per frame in the
// Update phase. Down goes to the topmost collider under the pointer (as OverlapPoint orders them)
// on the main camera's culling layers, never on "Ignore Raycast"; drag comes each following frame
// while held and up on release, both to the pressed object wherever the pointer is; up-as-button
// when released over the same collider.
class IMouseHandler2D {
 public:
  virtual ~IMouseHandler2D() = default;
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Transform* transform = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;  // of the cast length (capped at kMaxRayLength)
  explicit operator bool() const { return collider != nullptr; }
};

// The 2D world of the current engine. Steps once per fixed step in the Physics phase: transforms
// moved by code are pushed to their bodies first, simulated poses are written back after, then
// contact calls are made. Pointer calls on colliders run once per frame in the Update phase.
// Queries see colliders made or moved since the last step. Bodies and colliders may go away at
// any time, contact calls included: their Box2D objects are destroyed after the calls.
class Physics2D : public Module {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr float kMaxRayLength = 1e5f;

  Physics2D();
  ~Physics2D() override;
  static Physics2D& Get();

  static Vector2 gravity();
  static void set_gravity(Vector2 g);
  // Queries report trigger colliders (default true).
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool hit);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // Closest hit along the ray. A ray starting inside a collider hits it at distance 0; a zero
  // direction is a point query at the origin.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              uint32_t layerMask = LayerMask::kEverything);
  // Every collider on the ray once, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                              float distance = kInfinity,
                                              uint32_t layerMask = LayerMask::kEverything);
  // Colliders containing the point, topmost first: lowest world z (nearest the camera), then the
  // most recently created.
  static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = LayerMask::kEverything);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                  uint32_t layerMask = LayerMask::kEverything);
  static Collider2D* OverlapCircle(Vector2 center, float radius,
                                   uint32_t layerMask = LayerMask::kEverything);

  // While it returns true a press does not reach colliders (the pointer is over UI). It is asked
  // only when the press starts.
  static void SetPointerBlocker(std::function<bool()> blocker);

  void OnPhase(Phase phase) override;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class BuoyancyEffector2D;
  friend class ICollisionHandler2D;
  friend class ITriggerHandler2D;
  class Listener;
  struct PairKey {
    uint64_t a, b;
    auto operator<=>(const PairKey&) const = default;
  };
  // Two colliders in contact. Events share it, so calls made after it ended still see it.
  struct Pair {
    PairKey key;
    Ref<Collider2D> a, b;  // a has the lower id
    std::vector<b2Contact*> contacts;
    bool trigger = false;
    uint64_t began = 0;             // the step it began in: no stay call in that one
    bool cut = false;               // a collider left: no more enter or stay calls
    bool told[2] = {false, false};  // sides that had their enter call (and are owed an exit)
    // Whether either side has a handler that may take stay calls, as of the listener version.
    bool heard = false;
    uint64_t heardAt = ~uint64_t{0};
  };
  using PairPtr = std::shared_ptr<Pair>;
  using PairMap = std::map<PairKey, PairPtr>;
  struct Event {
    enum Kind { None, Enter, Exit } kind;
    PairPtr pair;
    Vector2 va, vb;  // body velocities when it began
  };
  enum class Call { Enter, Stay, Exit };

  void Register(Collider2D* c);
  void Unregister(Collider2D* c);
  void Register(Rigidbody2D* rb);
  void Unregister(Rigidbody2D* rb);
  void Register(BuoyancyEffector2D* e) { effectors_.push_back(e); }
  void Unregister(BuoyancyEffector2D* e) { std::erase(effectors_, e); }

  void Flush();
  void Prepare();  // flush and sync, ahead of a step or a query
  void SyncFromTransforms();
  // The body's parent frame, brought up to date; null at the root or under a RectTransform.
  const detail::ParentFrame* FrameOf(Rigidbody2D* rb);
  detail::Pose2D BodyPose(Rigidbody2D* rb);
  void CreateBody(Rigidbody2D* rb);
  void Build(Collider2D* c);
  void Release(Collider2D* c);  // drop fixtures, keeping contact pairs until the next step
  Rigidbody2D* ResolveBody(const Collider2D* c) const;
  void PreStep(float dt);
  void PostStep();
  void ApplyBuoyancy(BuoyancyEffector2D* e);
  void Dispatch();
  // Listeners change only when components come or go, or a collider is rebuilt.
  uint64_t ListenerVersion() const;
  bool Heard(Pair& p);
  bool AnyListener();
  void DrainEvents();
  void Deliver(const PairPtr& pair, Call call, const Event* ev);
  void MakeCollision(Collision2D& col, const Pair& pair, int side, Call call, const Event* ev);
  static b2Body* BodyOf(const Collider2D* c);
  static const detail::HandlerCache& Handlers(const GameObject* go, detail::HandlerCache& h);
  // With `stay`, only an object with a handler that may take stay calls.
  static GameObject* Receiver(Collider2D* c, int k, bool trigger, bool stay = false);
  void EndPairsOf(Collider2D* c);
  PairMap::iterator ErasePair(PairMap::iterator it);
  void RecyclePairs();
  void Refilter();
  void UpdatePointer();
  std::vector<Collider2D*> PointHits(Vector2 p, uint32_t mask);
  bool Accepts(const Collider2D* c, uint32_t mask) const;

  // Box2D callbacks.
  void BeginContact(b2Contact* contact);
  void EndContact(b2Contact* contact);
  bool ShouldCollide(const Collider2D* a, const Collider2D* b) const;

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<BuoyancyEffector2D*> effectors_;
  std::vector<b2Fixture*> dead_fixtures_;
  std::vector<b2Body*> dead_bodies_;
  PairMap pairs_;
  // Ended pairs with their map nodes, taken again by pairs that begin (so steady contacts
  // allocate nothing) once no event or call holds them any more.
  std::vector<PairMap::node_type> ended_, spare_;
  std::vector<Event> events_;
  // Within a step: positions held by constraints, velocities to restore after MovePosition.
  std::vector<std::pair<Rigidbody2D*, Vector2>> held_, moved_;
  // Kept for their storage, so steady contact calls allocate nothing.
  std::vector<PairPtr> stay_;
  std::vector<std::unique_ptr<Collision2D>> collisions_;  // one per nested delivery
  size_t deliver_depth_ = 0;
  std::vector<b2Body*> buoyant_;    // bodies pushed by the effector being applied
  detail::ParentFrame last_frame_;  // the one worked out last, for its siblings
  uint64_t step_ = 0;
  uint64_t builds_ = 0;
  uint64_t any_listener_at_ = ~uint64_t{0};
  static uint64_t unheard_;  // handlers found to take no stay calls
  bool any_listener_ = false;
  Engine& engine_;
  size_t event_cursor_ = 0;
  bool dispatching_ = false;
  bool bodies_pending_ = false, colliders_dirty_ = false, attach_check_ = false;
  bool stale_pairs_ = false;
  bool queries_hit_triggers_ = true;
  uint32_t ignore_[32] = {};
  std::function<bool()> pointer_blocker_;
  Ref<Collider2D> pressed_;
};

}  // namespace eng
