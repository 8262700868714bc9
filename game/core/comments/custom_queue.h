#pragma once
#include <list>
#include <stdexcept>
#include <utility>

// First-in first-out queue that can also put an item in front. Removed items keep their node
// (and the storage inside the item) for later ones, so a steady flow allocates nothing.
template <typename T>
class CustomQueue {
 public:
  void Enqueue(T item) { EnqueueSlot() = std::move(item); }
  // A place at the back holding an earlier item's leftovers, for the caller to fill in full.
  T& EnqueueSlot() {
    if (spare_.empty())
      list.emplace_back();
    else
      list.splice(list.end(), spare_, spare_.begin());
    return list.back();
  }
  void EnqueueFirst(T item) { list.push_front(std::move(item)); }
  // These throw std::logic_error("Queue is empty") on an empty queue.
  T Dequeue() {
    T item = std::move(Front());
    Drop();
    return item;
  }
  // Removes the front item.
  void Drop() {
    Front();
    spare_.splice(spare_.begin(), list, list.begin());
  }
  const T& Peek() { return Front(); }
  void Clear() { spare_.splice(spare_.end(), list); }
  int Count() const { return static_cast<int>(list.size()); }

  std::list<T> list;

 private:
  std::list<T> spare_;

  T& Front() {
    if (list.empty()) throw std::logic_error("Queue is empty");
    return list.front();
  }
};
