#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class GameObject;
class Transform;
class Scene;
class Engine;

// Declares the full type name and the copy used by Instantiate, and tells the frame loop which
// per-frame hooks the class overrides (only those are called). Every concrete component uses it;
// a subclass without it has every hook called.
#define ENG_COMPONENT(Class, FullName)                                                           \
 public:                                                                                         \
  static constexpr std::string_view kTypeName = FullName;                                        \
  std::string_view TypeName() const override { return kTypeName; }                               \
  std::unique_ptr<::eng::Component> CloneComponent() const override {                            \
    return std::make_unique<Class>(*this);                                                       \
  }                                                                                              \
  uint8_t FrameHooks() const override {                                                          \
    return ::eng::detail::FrameHookMask<decltype(&Class::Update), decltype(&Class::FixedUpdate), \
                                        decltype(&Class::LateUpdate)>();                         \
  }                                                                                              \
  const std::type_info& FrameHooksClass() const override { return typeid(Class); }               \
                                                                                                 \
 private:

// Base of everything attached to a GameObject. Lifecycle hooks are called by the engine behind
// the exception barrier: Awake once when first active, OnEnable/OnDisable on each change of
// effective activity, Start before the first Update, OnDestroy when removed.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o);
  ~Component() override;

  static constexpr std::string_view kTypeName = "Component";
  std::string_view TypeName() const override { return kTypeName; }
  virtual std::unique_ptr<Component> CloneComponent() const = 0;

  GameObject* gameObject() const { return game_object_; }
  Transform* transform() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool e);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;

  // Lifecycle (override what you need).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Receives no per-frame calls (transforms, plain data components); still gets pause and quit.
  virtual bool IsPassive() const { return false; }
  // Its settings shape what the objects below derive from their ancestors (canvas groups):
  // adding, removing or switching one marks that derived state stale for its subtree.
  virtual bool ShapesSubtree() const { return false; }
  // Which of Update, FixedUpdate and LateUpdate the class overrides (FrameHook bits), and the
  // class that answered (ENG_COMPONENT fills both in).
  virtual uint8_t FrameHooks() const { return 0xff; }
  virtual const std::type_info& FrameHooksClass() const { return typeid(Component); }
  // A subsystem's mark for the kinds of component its per-frame walks look for, set by those
  // components' constructors, so a walk over every component needs no cast to tell them apart.
  uint8_t walkTag() const { return walk_tag_; }
  bool isDestroyed() const { return destroyed_; }

 protected:
  uint8_t walk_tag_ = 0;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* game_object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enable_called_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool start_queued_ = false;
  bool destroyed_ = false;
  int hook_index_[3] = {-1, -1, -1};  // in the engine's Update, FixedUpdate, LateUpdate lists
};

enum FrameHook : uint8_t { kHookUpdate = 1, kHookFixedUpdate = 2, kHookLateUpdate = 4 };

namespace detail {
// A hook the class does not override still has Component's type: &Class::Update names it.
template <typename U, typename F, typename L>
constexpr uint8_t FrameHookMask() {
  using Base = void (Component::*)();
  return (std::is_same_v<U, Base> ? 0 : kHookUpdate) |
         (std::is_same_v<F, Base> ? 0 : kHookFixedUpdate) |
         (std::is_same_v<L, Base> ? 0 : kHookLateUpdate);
}
}  // namespace detail

class Transform : public Component {
  ENG_COMPONENT(Transform, "Transform")
 public:
  Transform() = default;
  Transform(const Transform& o);
  bool IsPassive() const override { return true; }

  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  Transform* root();
  Transform* Find(std::string_view childName) const;  // direct children, "a/b" paths
  bool IsChildOf(const Transform* t) const;

  Vector3 localPosition() const { return local_position_; }
  void set_localPosition(Vector3 p) {
    if (is_rect_ && !(p == local_position_)) NoteLayoutChange();
    local_position_ = p;
    NoteMoved();
  }
  Vector3 localEulerAngles() const { return local_euler_; }
  void set_localEulerAngles(Vector3 e) {
    if (is_rect_ && !(e == local_euler_)) NoteLayoutChange();
    local_euler_ = e;
    NoteMoved();
  }
  Vector3 localScale() const { return local_scale_; }
  void set_localScale(Vector3 s) {
    if (is_rect_ && !(s == local_scale_)) NoteLayoutChange();
    local_scale_ = s;
    NoteMoved();
  }

  Vector3 position() const;
  void set_position(Vector3 p);
  Vector3 eulerAngles() const;
  void set_eulerAngles(Vector3 e);
  Vector3 lossyScale() const;

  // World affine of this transform (2D; rotation about z, x/y tilt flattens the scale).
  Affine2 localToWorld() const;
  Affine2 worldToLocal() const { return localToWorld().Inverse(); }
  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;

  // State a transform derives from its ancestors (the UI's canvas-group state) is cached per
  // transform while this is set. It is cleared for a whole subtree when the subtree moves to
  // another parent or a component that ShapesSubtree comes, goes or is switched, and by
  // InvalidateSubtree. Whoever caches sets it, ancestors first: a valid transform has valid
  // ancestors, so an invalid one has nothing valid below it.
  bool derivedStateValid() const { return derived_valid_; }
  void MarkDerivedStateValid() const { derived_valid_ = true; }
  void InvalidateSubtree();
  // A RectTransform (set by its constructor): lets the UI tell rectangles apart without a cast.
  bool isRect() const { return is_rect_; }
  // Grows with every change that can move or show a UI rectangle: a rectangle's layout values,
  // an object's activation, a component switched, added or removed. What is worked out from the
  // UI tree (the hit test's list) stays good while it and the hierarchy version hold.
  static uint64_t layoutChangeCount() { return layout_changes_; }
  static void NoteLayoutChange() { ++layout_changes_; }

  // Move stamps, so a world pose worked out from a transform's chain is redone only when the
  // chain changed. A transform carries the move epoch of the latest change to its own local
  // values, to those of an ancestor, or to its place in the hierarchy (new transforms count as
  // moved). Stamp() opens a new epoch: what is worked out after it stays good while movedAt() is
  // below the stamp. A RectTransform's layout (anchors, its parent's rectangle) is not tracked.
  uint64_t movedAt() const { return moved_at_; }
  static uint64_t Stamp() { return ++move_epoch_; }
  // Writes a simulated pose back: x, y and the z rotation, in world terms (local ones at the
  // root), as set_position and set_eulerAngles (set_localPosition and set_localEulerAngles at
  // the root) set them. Only what lies below is stamped as moved; this transform's own stamp
  // stays as it was, for the simulation keeps what it works out from this pose itself.
  // `flatParentInverse`, when given, is the parent's worldToLocal() and says no ancestor has a
  // rotation or a z offset, so the same values come without walking the chain.
  void SetSimulatedPose(float x, float y, float angleDeg,
                        const Affine2* flatParentInverse = nullptr);

 protected:
  virtual Affine2 LocalAffine() const;
  friend class GameObject;
  friend class Engine;
  bool is_rect_ = false;
  mutable bool derived_valid_ = false;
  static inline uint64_t layout_changes_ = 0;
  // Marking stops at a transform already marked in this epoch: its subtree is marked too.
  void NoteMoved() {
    if (moved_at_ != move_epoch_) MarkSubtreeMoved();
  }
  void MarkSubtreeMoved();
  static inline uint64_t move_epoch_ = 1;
  uint64_t moved_at_ = move_epoch_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 local_position_;
  Vector3 local_euler_;
  Vector3 local_scale_ = Vector3::one();
};

class GameObject : public Object {
  ENG_TYPE_NAME("GameObject")
 public:
  // Creates an object in the scene being built, or the active scene.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  ~GameObject() override;

  Transform* transform() const { return transform_; }
  Scene* scene() const;

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  int layer() const { return layer_; }
  void set_layer(int l) { layer_ = l; }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
      ReplaceTransform(std::move(c));
    } else {
      Attach(std::move(c));
    }
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const;
  // Components by exact full type name.
  Component* GetComponentByName(std::string_view fullName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  GameObject(std::string name, Engine* engine);
  // Engine plumbing (Instantiate, AddComponent): attach a built component; swap the transform,
  // keeping the hierarchy and, when asked, the old local position, rotation and scale.
  Component* AttachRaw(std::unique_ptr<Component> c);
  void ReplaceTransform(std::unique_ptr<Transform> t, bool keepOldValues = true);

 private:
  friend class Engine;
  friend class Component;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c);

  Engine* engine_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_self_ = true;
  int layer_ = 0;
  std::string tag_ = "Untagged";
  Scene* scene_ = nullptr;  // for roots; children follow their root
  bool is_template_ = false;
};

inline Transform* Component::transform() const {
  return game_object_ ? game_object_->transform() : nullptr;
}

template <typename T>
T* Component::GetComponent() const {
  return game_object_ ? game_object_->GetComponent<T>() : nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* c = GetComponent<T>()) return c;
  for (Transform* ch : transform_->children())
    if (auto* c = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  // Depth-first in sibling order, as the hierarchy reads.
  std::function<void(const GameObject*)> walk = [&](const GameObject* g) {
    if (!includeInactive && !g->activeInHierarchy()) return;
    for (T* c : g->GetComponents<T>()) out.push_back(c);
    for (Transform* ch : g->transform()->children()) walk(ch->gameObject());
  };
  walk(this);
  return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (Transform* t = transform_; t; t = t->parent()) {
    GameObject* g = t->gameObject();
    if (!includeInactive && !g->activeInHierarchy()) continue;
    if (auto* c = g->GetComponent<T>()) return c;
  }
  return nullptr;
}

// Deep copy of a template or a live hierarchy; Refs inside the copy point into the copy.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Transform* parent = nullptr);
template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* originalComponent,
                                                        Transform* parent = nullptr) {
  GameObject* copy = Instantiate(originalComponent->gameObject(), parent);
  return copy ? copy->template GetComponent<T>() : nullptr;
}

}  // namespace eng
