#pragma once
#include <list>
#include <stdexcept>
#include <utility>

// First-in first-out queue that can also put an item in front.
template <typename T>
class CustomQueue {
 public:
  void Enqueue(T item) { list.push_back(std::move(item)); }
  void EnqueueFirst(T item) { list.push_front(std::move(item)); }
  // Both throw std::logic_error("Queue is empty") on an empty queue.
  T Dequeue() {
    T item = std::move(Front());
    list.pop_front();
    return item;
  }
  const T& Peek() { return Front(); }
  void Clear() { list.clear(); }
  int Count() const { return static_cast<int>(list.size()); }

  std::list<T> list;

 private:
  T& Front() {
    if (list.empty()) throw std::logic_error("Queue is empty");
    return list.front();
  }
};
