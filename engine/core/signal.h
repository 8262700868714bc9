#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace eng {

namespace detail {
struct SlotState {
  bool connected = true;
};
}  // namespace detail

// Handle to one listener of a Signal.
class Connection {
 public:
  Connection() = default;
  explicit Connection(std::weak_ptr<detail::SlotState> s) : state_(std::move(s)) {}
  void Disconnect() {
    if (auto s = state_.lock()) s->connected = false;
  }
  bool connected() const {
    auto s = state_.lock();
    return s && s->connected;
  }

 private:
  std::weak_ptr<detail::SlotState> state_;
};

// Disconnects when it goes out of scope.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : c_(std::move(c)) {}  // NOLINT
  ScopedConnection(ScopedConnection&& o) noexcept : c_(std::move(o.c_)) { o.c_ = {}; }
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      c_.Disconnect();
      c_ = std::move(o.c_);
      o.c_ = {};
    }
    return *this;
  }
  ~ScopedConnection() { c_.Disconnect(); }

 private:
  Connection c_;
};

// Multicast event. Listeners bound to an Object are dropped once it is destroyed (at the next
// emit or connect). Each handler runs behind the exception barrier; listeners added during Emit
// hear the next one.
template <typename... A>
class Signal {
 public:
  using Fn = std::function<void(A...)>;

  Connection Connect(Fn fn) { return Add(std::move(fn), nullptr); }
  Connection Connect(const Object* owner, Fn fn) { return Add(std::move(fn), owner); }

  void Emit(A... args) {
    Prune();
    // The listeners as they are now: a handler may connect or disconnect some, or destroy the
    // signal itself. A few fit on the stack, so an emit allocates nothing.
    constexpr size_t kOnStack = 4;
    std::array<std::shared_ptr<Slot>, kOnStack> first;
    std::vector<std::shared_ptr<Slot>> more;
    const size_t n = slots_.size();
    for (size_t i = 0; i < n; ++i) {
      if (i < kOnStack)
        first[i] = slots_[i];
      else
        more.push_back(slots_[i]);
    }
    for (size_t i = 0; i < n; ++i) {
      const Slot& s = *(i < kOnStack ? first[i] : more[i - kOnStack]);
      if (!s.state->connected) continue;
      if (s.owned && s.owner.expired()) continue;
      Guarded("event handler", [&] { s.fn(args...); });
    }
  }
  void operator()(A... args) { Emit(args...); }

  void DisconnectAll() {
    for (auto& s : slots_) s->state->connected = false;
    slots_.clear();
  }
  size_t listener_count() {
    Prune();
    return slots_.size();
  }

 private:
  struct Slot {
    Fn fn;
    std::shared_ptr<detail::SlotState> state;
    std::weak_ptr<LifeToken> owner;
    bool owned = false;
  };
  Connection Add(Fn fn, const Object* owner) {
    // A signal that is seldom emitted still drops its dead listeners, so objects that come and go
    // (a scene built again each visit) do not pile up behind it.
    Prune();
    auto s = std::make_shared<Slot>(
        Slot{std::move(fn), std::make_shared<detail::SlotState>(), {}, owner != nullptr});
    if (owner) s->owner = owner->life_token();
    Connection c(s->state);
    slots_.push_back(std::move(s));
    return c;
  }
  void Prune() {
    std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) {
      return !s->state->connected || (s->owned && s->owner.expired());
    });
  }
  // Shared, so an emit copies pointers, not the handlers.
  std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace eng
