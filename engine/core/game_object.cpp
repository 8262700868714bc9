/*
 * Keeps the tree of transforms and the components each object owns, and answers questions about
 * pose, activity and scene by walking from an object towards its root. World values are worked out
 * on demand from local ones, so a pose change recomputes nothing below it and only stamps the
 * subtree as moved. Reparenting, reordering and swapping a transform edit the parent's child list
 * or the scene's root list and raise the hierarchy version, which tells cached orderings they are
 * stale. Switching or reparenting stores the new state first and then calls the engine, because
 * the activity checks read that stored state.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace eng {

// ---- Component ----

Component::Component(const Component& o)
    : Object(o), walk_tag_(o.walk_tag_), enabled_(o.enabled_) {}
Component::~Component() = default;

// Setting the same value again returns early, so it raises no layout count and makes no engine
// call. A component not yet attached just keeps the flag.
void Component::set_enabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  Transform::NoteLayoutChange();
  if (!game_object_) return;
  if (ShapesSubtree()) game_object_->transform()->InvalidateSubtree();
  game_object_->engine_->ApplyActivity(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && game_object_ && game_object_->activeInHierarchy();
}

// ---- Transform ----

Transform::Transform(const Transform& o)
    : Component(o),
      local_position_(o.local_position_),
      local_euler_(o.local_euler_),
      local_scale_(o.local_scale_) {}

// Tilt about y or x is flattened to 2D as a cosine on the other axis's scale: a y angle of 60
// halves the width, and 180 gives -1, a mirror image.
Affine2 Transform::LocalAffine() const {
  Vector2 s{local_scale_.x * std::cos(local_euler_.y * kDeg2Rad),
            local_scale_.y * std::cos(local_euler_.x * kDeg2Rad)};
  return Affine2::TRS({local_position_.x, local_position_.y}, local_euler_.z, s);
}

Affine2 Transform::localToWorld() const {
  return parent_ ? parent_->localToWorld() * LocalAffine() : LocalAffine();
}

// Depth is a plain sum of local z values, untouched by any ancestor's rotation or scale: 2 on the
// parent and 3 on the child give 5.
static float WorldZ(const Transform* t) {
  float z = 0;
  for (; t; t = t->parent()) z += t->localPosition().z;
  return z;
}

// Only the parent's matrix is applied, since a transform's own rotation and scale do not move its
// origin.
Vector3 Transform::position() const {
  Vector2 p = parent_ ? parent_->localToWorld().Apply({local_position_.x, local_position_.y})
                      : Vector2{local_position_.x, local_position_.y};
  return {p.x, p.y, WorldZ(this)};
}

void Transform::set_position(Vector3 p) {
  if (parent_) {
    Vector2 l = parent_->worldToLocal().Apply({p.x, p.y});
    local_position_ = {l.x, l.y, p.z - WorldZ(parent_)};
  } else {
    local_position_ = p;
  }
  if (is_rect_) NoteLayoutChange();
  NoteMoved();
}

// Angles add up axis by axis along the chain, without wrapping to 0-360. The setter relies on this
// and subtracts the parent's sum: a world z of 90 under ancestors totalling 30 stores 60.
Vector3 Transform::eulerAngles() const {
  Vector3 e;
  for (const Transform* t = this; t; t = t->parent_) e += t->local_euler_;
  return e;
}

void Transform::set_eulerAngles(Vector3 e) {
  local_euler_ = parent_ ? e - parent_->eulerAngles() : e;
  if (is_rect_) NoteLayoutChange();
  NoteMoved();
}

void Transform::SetSimulatedPose(float x, float y, float angleDeg,
                                 const Affine2* flatParentInverse) {
  // The setters below overwrite this stamp while marking the subtree, so it is saved here and put
  // back at the end.
  const uint64_t own = moved_at_;
  if (!parent_) {
    set_localPosition({x, y, local_position_.z});
    Vector3 e = local_euler_;
    e.z = angleDeg;
    set_localEulerAngles(e);
  } else if (flatParentInverse) {
    // What set_position and set_eulerAngles work out when every ancestor adds zeros: each sum
    // over the chain comes down to its first term (0 + own value), and taking a zero away keeps it.
    Vector2 l = flatParentInverse->Apply({x, y});
    // Adding 0.0f is not idle: it turns a negative zero into a positive one, just as the chain
    // walk's running sum would, so both branches store identical bits.
    set_localPosition({l.x, l.y, 0.0f + local_position_.z});
    Vector3 e;
    e += local_euler_;
    e.z = angleDeg;
    set_localEulerAngles(e);
  } else {
    set_position({x, y, position().z});
    Vector3 e = eulerAngles();
    e.z = angleDeg;
    set_eulerAngles(e);
  }
  // Safe to take back: were an ancestor marked in this epoch, this one already was.
  moved_at_ = own;
}

// Marks this transform even if it already carries the current epoch, whereas the children go
// through NoteMoved and stop where they are already marked.
void Transform::MarkSubtreeMoved() {
  moved_at_ = move_epoch_;
  for (Transform* c : children_) c->NoteMoved();
}

Vector3 Transform::lossyScale() const {
  Vector3 s = Vector3::one();
  for (const Transform* t = this; t; t = t->parent_) s = Vector3::Scale(s, t->local_scale_);
  return s;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  Vector2 w = localToWorld().Apply({p.x, p.y});
  return {w.x, w.y, WorldZ(this) + p.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  Vector2 l = worldToLocal().Apply({p.x, p.y});
  return {l.x, l.y, p.z - WorldZ(this)};
}

void Transform::InvalidateSubtree() {
  if (!derived_valid_) return;  // nothing below is valid either
  derived_valid_ = false;
  for (Transform* c : children_) c->InvalidateSubtree();
}

// A transform counts as its own child here, which is how SetParent also refuses to parent an
// object to itself. A null argument gives false.
bool Transform::IsChildOf(const Transform* t) const {
  for (const Transform* c = this; c; c = c->parent_)
    if (c == t) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Takes the first child matching each part and never backtracks: with two children named "a",
// "a/b" fails if only the second has a "b". An empty path returns this transform, and a trailing
// slash is ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto& v = parent_->children_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
  }
  Scene* s = gameObject()->scene();
  if (!s) return 0;
  auto& r = s->roots_;
  return static_cast<int>(std::find(r.begin(), r.end(), gameObject()) - r.begin());
}

void Transform::SetSiblingIndex(int index) {
  gameObject()->engine_->NoteHierarchyChanged();
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    // The index counts positions after removal: moving A to 2 in [A, B, C] first leaves [B, C],
    // then gives [B, C, A]. Clamping lets SetAsLastSibling pass a huge number.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
    return;
  }
  Scene* s = gameObject()->scene();
  if (!s) return;
  auto& r = s->roots_;
  auto it = std::find(r.begin(), r.end(), gameObject());
  if (it == r.end()) return;
  r.erase(it);
  index = std::clamp(index, 0, static_cast<int>(r.size()));
  r.insert(r.begin() + index, gameObject());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("SetParent: '{}' cannot become a child of its own descendant '{}'",
               gameObject()->name(), parent->gameObject()->name());
    return;
  }
  // World pose and scene are both read through the current ancestors, so they must be captured
  // before the link is cut.
  Vector3 wp = position(), we = eulerAngles(), ws = lossyScale();
  GameObject* go = gameObject();
  Scene* oldScene = go->scene();
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
  } else if (go->scene_) {
    auto& r = go->scene_->roots_;
    r.erase(std::remove(r.begin(), r.end(), go), r.end());
  }
  // Only roots hold a scene pointer. A child gets its scene from its root, so the pointer is
  // cleared here and set again only if the object becomes a root, placed last in the scene it was
  // already in.
  go->scene_ = nullptr;
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
  } else if (oldScene) {
    go->scene_ = oldScene;
    oldScene->roots_.push_back(go);
  }
  InvalidateSubtree();
  go->engine_->NoteHierarchyChanged();
  if (worldPositionStays) {
    set_position(wp);
    set_eulerAngles(we);
    Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
    // A zero parent scale cannot be divided out, so the world scale is kept as the local one.
    // Otherwise a world scale of 2 under a parent scale of 4 stores 0.5.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    local_scale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  // Needed even when the local values were kept, because the new ancestors alone change the world
  // pose.
  MarkSubtreeMoved();
  go->engine_->RefreshActivity(go);
}

// ---- GameObject ----

GameObject::GameObject(std::string name, Engine* engine) : engine_(engine) {
  set_name(std::move(name));
  auto t = std::make_unique<Transform>();
  t->game_object_ = this;
  transform_ = t.get();
  // The transform takes slot 0, which ReplaceTransform relies on. It is stored directly, so the
  // engine's attach hook does not run for it.
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().CreateGameObject(std::move(name), parent);
}

Scene* GameObject::scene() const {
  const Transform* t = transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject()->scene_;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject()->active_self_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  Transform::NoteLayoutChange();
  engine_->RefreshActivity(this);
}

// Destroyed components can still sit in the list, so they are skipped.
Component* GameObject::GetComponentByName(std::string_view fullName) const {
  for (auto& c : components_)
    if (!c->destroyed_ && c->TypeName() == fullName) return c.get();
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Transform::NoteLayoutChange();
  AttachRaw(std::move(c));
}

Component* GameObject::AttachRaw(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Owner and list entry are set before the engine is told, so its hook sees a component that is
  // already in place.
  raw->game_object_ = this;
  components_.push_back(std::move(c));
  engine_->OnComponentAttached(raw);
  return raw;
}

// Hands the old transform's parent, children and, on request, local values to the new one, keeping
// its place among its siblings. Neighbours hold raw pointers, so each child's parent link and the
// parent's child entry must be redirected before the old transform is destroyed by the slot 0
// assignment near the end.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> t, bool keepOldValues) {
  Transform* old = transform_;
  t->game_object_ = this;
  t->parent_ = old->parent_;
  t->children_ = std::move(old->children_);
  if (keepOldValues) {
    t->local_position_ = old->local_position_;
    t->local_euler_ = old->local_euler_;
    t->local_scale_ = old->local_scale_;
  }
  for (Transform* c : t->children_) c->parent_ = t.get();
  if (old->parent_)
    std::replace(old->parent_->children_.begin(), old->parent_->children_.end(), old, t.get());
  transform_ = t.get();
  old->KillToken();
  // The children keep valid derived state only under a valid parent.
  for (Transform* c : transform_->children_) c->InvalidateSubtree();
  // A new transform starts with the epoch current at its creation, so NoteMoved could stop at once
  // and leave the children unmarked. Marking directly reaches them.
  transform_->MarkSubtreeMoved();
  components_[0] = std::move(t);
  engine_->NoteHierarchyChanged();
}

}  // namespace eng
