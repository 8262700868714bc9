#pragma once
#include <algorithm>
#include <concepts>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {

// A stack of reusable items. `create` makes a new one when none is idle (an exception from it
// reaches the caller of Get); the other hooks run behind the exception barrier. An item released
// while `maxSize` items are already idle is destroyed instead. Releasing an item that is already
// idle is logged as an error and ignored (checked for equality-comparable items).
template <typename T>
class ObjectPool {
 public:
  using Hook = std::function<void(T&)>;

  explicit ObjectPool(std::function<T()> create, Hook onGet = {}, Hook onRelease = {},
                      Hook onDestroy = {}, int defaultCapacity = 10, int maxSize = 10000)
      : create_(std::move(create)),
        on_get_(std::move(onGet)),
        on_release_(std::move(onRelease)),
        on_destroy_(std::move(onDestroy)),
        max_size_(std::max(1, maxSize)) {
    idle_.reserve(static_cast<size_t>(std::clamp(defaultCapacity, 0, max_size_)));
  }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  ~ObjectPool() { Clear(); }

  T Get() {
    T item = [&] {
      if (idle_.empty()) {
        T made = create_();
        ++count_all_;
        return made;
      }
      T top = std::move(idle_.back());
      idle_.pop_back();
      return top;
    }();
    Run(on_get_, item, "pool get hook");
    return item;
  }

  void Release(T item) {
    if constexpr (std::equality_comparable<T>) {
      if (std::find(idle_.begin(), idle_.end(), item) != idle_.end()) {
        Log::Error("ObjectPool: an item was released twice; the second release is ignored");
        return;
      }
    }
    Run(on_release_, item, "pool release hook");
    if (static_cast<int>(idle_.size()) < max_size_) {
      idle_.push_back(std::move(item));
    } else {
      Run(on_destroy_, item, "pool destroy hook");
      if (count_all_ > 0) --count_all_;
    }
  }

  // Destroys every idle item. Items out on loan are no longer counted.
  void Clear() {
    std::vector<T> idle = std::move(idle_);
    idle_.clear();
    for (T& item : idle) Run(on_destroy_, item, "pool destroy hook");
    count_all_ = 0;
  }

  int CountAll() const { return count_all_; }
  int CountInactive() const { return static_cast<int>(idle_.size()); }
  int CountActive() const { return std::max(0, count_all_ - CountInactive()); }

 private:
  static void Run(const Hook& hook, T& item, const char* what) {
    if (hook) Guarded(what, [&] { hook(item); });
  }

  std::function<T()> create_;
  Hook on_get_, on_release_, on_destroy_;
  int max_size_;
  int count_all_ = 0;
  std::vector<T> idle_;
};

}  // namespace eng
