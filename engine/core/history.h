#pragma once
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace eng {

// Drops the oldest entries of a kept history beyond the latest `keep`: once full, a history holds
// the same number of entries however long the game runs. On a deque this moves nothing; on a
// vector it moves every kept entry, so keep vectors to short histories.
template <typename List>
void KeepLatest(List& list, size_t keep) {
  if (list.size() > keep)
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - keep));
}

// The latest N entries, oldest first, in one block taken at the first entry: once full, a new
// entry overwrites the oldest in place (keeping its strings' storage), so recording allocates
// nothing however long the game runs.
template <typename T, size_t N>
class History {
  static_assert(N > 0);

 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    Iterator() = default;
    Iterator(const History* h, size_t i) : h_(h), i_(i) {}
    const T& operator*() const { return (*h_)[i_]; }
    const T* operator->() const { return &(*h_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator was = *this;
      ++i_;
      return was;
    }
    bool operator==(const Iterator& o) const { return i_ == o.i_; }

   private:
    const History* h_ = nullptr;
    size_t i_ = 0;
  };

  // The slot of a new latest entry, to be filled in: a fresh one until N are kept, then the
  // oldest, as it was.
  T& PushSlot() {
    if (items_.size() < N) {
      if (items_.capacity() == 0) items_.reserve(N);
      if (spare_.empty()) return items_.emplace_back();
      items_.push_back(std::move(spare_.back()));  // a prepared entry, with its storage
      spare_.pop_back();
      return items_.back();
    }
    T& slot = items_[head_];
    head_ = (head_ + 1) % N;
    return slot;
  }
  void push_back(T v) { PushSlot() = std::move(v); }

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // The i-th kept entry, oldest first.
  const T& operator[](size_t i) const { return items_[(head_ + i) % items_.size()]; }
  const T& front() const { return (*this)[0]; }
  const T& back() const { return (*this)[size() - 1]; }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }
  void clear() {
    items_.clear();
    head_ = 0;
  }
  // Makes the entries still to come now, each readied by `ready` (room reserved for its strings),
  // so that filling the history later allocates nothing. A fresh slot is then a readied entry,
  // not a default one.
  template <typename F>
  void Prepare(F&& ready) {
    spare_.reserve(N);
    while (items_.size() + spare_.size() < N) ready(spare_.emplace_back());
  }

 private:
  std::vector<T> items_;
  std::vector<T> spare_;  // prepared entries not used yet
  size_t head_ = 0;       // the oldest entry once full
};

}  // namespace eng
