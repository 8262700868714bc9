/*
 * Holds delayed work in one list and runs what has come due each time the Input phase arrives.
 * After appends an item; OnPhase moves the due ones into a local batch before running the first,
 * so a running item can post or cancel without disturbing the loop. PostFromThread bypasses the
 * list and goes through the main-thread queue.
 */
#include "sdk/sim_clock.h"

#include <algorithm>

#include "engine/core/object.h"

namespace sdk {
namespace {

// Sums of frame steps drift below the exact value (60 x 1/60 < 1).
constexpr double kEpsilon = 1e-6;

double Now(TimeBase base) {
  const eng::TimeState& t = eng::Engine::Current().time();
  return base == TimeBase::Real ? t.unscaledTime : t.time;
}

}  // namespace

SimClock& SimClock::Get() { return eng::Engine::Current().GetModule<SimClock>(); }

uint64_t SimClock::After(double seconds, Work fn, TimeBase base, std::weak_ptr<int> owner) {
  // An empty weak_ptr also reads as expired, so this flag keeps work posted without an owner from
  // being dropped later.
  const bool owned = !owner.expired();
  uint64_t id = next_id_++;
  items_.push_back({id, base, Now(base) + std::max(0.0, seconds),
                    static_cast<uint64_t>(eng::Engine::Current().time().frameCount), std::move(fn),
                    std::move(owner), owned});
  return id;
}

void SimClock::PostFromThread(std::function<void()> fn, std::weak_ptr<int> owner) {
  const bool owned = !owner.expired();
  eng::MainThreadQueue::Enqueue([fn = std::move(fn), owner = std::move(owner), owned] {
    if (owned && owner.expired()) return;
    eng::Guarded("sdk callback", fn);
  });
}

void SimClock::Cancel(uint64_t id) {
  std::erase_if(items_, [id](const Item& i) { return i.id == id; });
  cancelled_.push_back(id);  // it may be in the batch running now
}

void SimClock::OnPhase(eng::Phase phase) {
  if (phase != eng::Phase::Input) return;
  cancelled_.clear();
  if (items_.empty()) return;
  const auto frame = static_cast<uint64_t>(eng::Engine::Current().time().frameCount);
  std::vector<Item> ready;
  ready.swap(ready_);  // a boundary run from inside an item (a nested step) gets its own
  std::erase_if(items_, [&](Item& i) {
    // The frame test holds back even zero-delay work: posted in frame 10, it runs in frame 11 at
    // the earliest.
    if (i.postedFrame >= frame || i.due > Now(i.base) + kEpsilon) return false;
    ready.push_back(std::move(i));
    return true;
  });
  std::sort(ready.begin(), ready.end(), [](const Item& a, const Item& b) {
    return a.due != b.due ? a.due < b.due : a.id < b.id;
  });
  for (Item& i : ready) {
    if (i.owned && i.owner.expired()) continue;
    if (std::find(cancelled_.begin(), cancelled_.end(), i.id) != cancelled_.end()) continue;
    eng::Guarded("sdk callback", i.fn);
  }
  ready.clear();
  // A nested boundary may have left its own buffer in ready_; the larger of the two is kept.
  if (ready.capacity() > ready_.capacity()) ready.swap(ready_);
  cancelled_.clear();
}

}  // namespace sdk
