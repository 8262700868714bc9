#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace eng {

class Object;
class Component;

// Thrown when an empty Ref is dereferenced; callers may catch it like any error.
class NullReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Alive while its Object lives; Refs watch it through weak pointers.
struct LifeToken {};

// Full type name of a type that declares one ("Decor.DataDecor").
template <typename T>
constexpr std::string_view TypeNameOf() {
  return T::kTypeName;
}

// Declares a type's full name. Use in every Object subclass that is looked up or saved.
#define ENG_TYPE_NAME(FullName)                                    \
 public:                                                           \
  static constexpr std::string_view kTypeName = FullName;          \
  std::string_view TypeName() const override { return kTypeName; } \
                                                                   \
 private:

class Object {
 public:
  Object();
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  static constexpr std::string_view kTypeName = "Object";
  virtual std::string_view TypeName() const { return kTypeName; }

  uint64_t GetInstanceID() const { return id_; }
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }

  // True once Destroy was asked for; the object goes away at the end of the frame.
  bool IsDestroyPending() const { return destroy_pending_; }
  std::weak_ptr<LifeToken> life_token() const { return token_; }

  // Deferred destruction (end of frame) of a GameObject or a Component.
  static void Destroy(Object* obj);
  static void Destroy(Object* obj, float delaySeconds);
  static void DestroyImmediate(Object* obj);

 protected:
  friend class Engine;
  friend class GameObject;
  void KillToken() { token_.reset(); }
  bool destroy_pending_ = false;

 private:
  uint64_t id_;
  std::string name_;
  std::shared_ptr<LifeToken> token_;
};

// Collects the Refs copied while a hierarchy is cloned so they can be re-pointed into the copy.
class CloneContext {
 public:
  using Fixup = void (*)(void* ref, const std::unordered_map<const Object*, Object*>& map);
  static CloneContext* active();
  static void Note(void* ref, Fixup fix);
  void Begin();    // Refs copied from now on are noted
  void Suspend();  // stop noting (engine code runs in between)
  void Finish(const std::unordered_map<const Object*, Object*>& map);

 private:
  std::vector<std::pair<void*, Fixup>> pending_;
  CloneContext* previous_ = nullptr;
};

// Weak reference to an Object (or an interface implemented by one). Reads as empty once the
// target is destroyed; dereferencing an empty Ref throws NullReferenceError.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}   // NOLINT
  Ref(T* p) { Reset(p); }  // NOLINT
  template <typename U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) {  // NOLINT
    Reset(o.get());
  }
  // noexcept so callables holding a Ref stay inside an InlineFunction (no heap); noting during a
  // clone fails only when memory runs out.
  Ref(const Ref& o) noexcept : ptr_(o.ptr_), obj_(o.obj_), tok_(o.tok_) {
    if (CloneContext::active()) CloneContext::Note(this, &Ref::Fix);
  }
  Ref& operator=(const Ref& o) {
    ptr_ = o.ptr_;
    obj_ = o.obj_;
    tok_ = o.tok_;
    return *this;
  }
  Ref& operator=(T* p) {
    Reset(p);
    return *this;
  }

  T* get() const { return (obj_ && !tok_.expired()) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }
  // The target the Ref was set to, even after it died (identity comparisons only).
  const Object* target_identity() const { return obj_; }

 private:
  T* Checked() const {
    T* p = get();
    if (!p) throw NullReferenceError("Object reference not set to an instance of an object.");
    return p;
  }
  void Reset(T* p) {
    ptr_ = p;
    if constexpr (std::is_base_of_v<Object, T>) {
      obj_ = p;
    } else {
      obj_ = p ? dynamic_cast<Object*>(p) : nullptr;
    }
    tok_ = obj_ ? obj_->life_token() : std::weak_ptr<LifeToken>();
  }
  static void Fix(void* self, const std::unordered_map<const Object*, Object*>& map) {
    auto* r = static_cast<Ref*>(self);
    auto it = map.find(r->obj_);
    if (it == map.end()) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      r->Reset(static_cast<T*>(it->second));
    } else {
      r->Reset(dynamic_cast<T*>(it->second));
    }
  }

  T* ptr_ = nullptr;
  Object* obj_ = nullptr;
  std::weak_ptr<LifeToken> tok_;
};

static_assert(std::is_nothrow_move_constructible_v<Ref<Object>>,
              "tween callbacks holding a Ref must fit an InlineFunction");

// Runs f behind the exception barrier: an error is logged and play goes on.
template <typename F>
void Guarded(std::string_view what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("{}: {}", what, e.what());
  } catch (...) {
    Log::Error("{}: unknown error", what);
  }
}

}  // namespace eng
