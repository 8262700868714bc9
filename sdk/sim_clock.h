#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/inline_function.h"

namespace sdk {

enum class TimeBase {
  Real,  // unscaled time: runs on while the game's time scale is 0 (network, ad playback)
  Game,  // scaled game time
};

// The simulated SDKs' clock: work due after some seconds runs at the next frame boundary (the
// Input phase, after the main-thread queue) once that time has passed. Items posted while the
// boundary is being processed wait for the next one, so an answer is never given inside the
// call that asked for it. Items run in due order, ties in posting order, behind the exception
// barrier.
class SimClock : public eng::Module {
 public:
  // The current engine's clock.
  static SimClock& Get();

  // Runs `fn` once `seconds` of `base` time have passed (<= 0: at the next frame boundary).
  // With an `owner` token, the item is dropped when the token has expired. Returns an id.
  // Work that captures little is kept without an allocation (eng::InlineFunction).
  using Work = eng::InlineFunction<void()>;
  uint64_t After(double seconds, Work fn, TimeBase base = TimeBase::Real,
                 std::weak_ptr<int> owner = {});
  // At the next frame boundary.
  uint64_t Post(Work fn, std::weak_ptr<int> owner = {}) {
    return After(0, std::move(fn), TimeBase::Real, std::move(owner));
  }
  // As a real SDK calling from its own thread would: through eng::MainThreadQueue, run at the
  // start of the next frame.
  static void PostFromThread(std::function<void()> fn, std::weak_ptr<int> owner = {});

  void Cancel(uint64_t id);
  size_t pending() const { return items_.size(); }

  void OnPhase(eng::Phase phase) override;

 private:
  struct Item {
    uint64_t id;
    TimeBase base;
    double due;
    uint64_t postedFrame;
    Work fn;
    std::weak_ptr<int> owner;
    bool owned;
  };
  std::vector<Item> items_;
  std::vector<Item> ready_;  // the batch of a boundary; kept for its storage
  std::vector<uint64_t> cancelled_;
  uint64_t next_id_ = 1;
};

}  // namespace sdk
