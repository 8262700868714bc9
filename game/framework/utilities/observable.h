#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/signal.h"

namespace Framework {

namespace observable_detail {
// Whether a held value counts as present (absent pointers and optionals never equal anything).
template <typename T>
bool IsPresent(const T& v) {
  if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
    return v != nullptr;
  } else if constexpr (requires { v.has_value(); }) {
    return v.has_value();
  } else if constexpr (requires { v == nullptr; }) {
    return !(v == nullptr);
  } else {
    return true;
  }
}
}  // namespace observable_detail

// A list that reports every change with the current items and the items changed. The list is
// shared: the one given to the constructor or to ForceSetList is used, not copied.
template <typename T>
class ObservableList {
 public:
  using List = std::vector<T>;
  eng::Signal<const List&, const List&> OnListChanged;  // (current items, changed items)

  ObservableList() : _list(std::make_shared<List>()) {}
  explicit ObservableList(std::shared_ptr<List> initList)
      : _list(initList ? std::move(initList) : std::make_shared<List>()) {}

  const T& operator[](size_t index) const { return _list->at(index); }
  // Indexer write: an equal item already there changes nothing.
  void Set(size_t index, T item) {
    T& slot = _list->at(index);
    if (observable_detail::IsPresent(slot) && slot == item) return;
    slot = item;
    Notify([&] { return List{std::move(item)}; });
  }
  int Count() const { return static_cast<int>(_list->size()); }
  const List& ReadOnlyList() const { return *_list; }
  bool Contains(const T& item) const {
    return std::find(_list->begin(), _list->end(), item) != _list->end();
  }
  int IndexOf(const T& item) const {
    auto it = std::find(_list->begin(), _list->end(), item);
    return it == _list->end() ? -1 : static_cast<int>(it - _list->begin());
  }
  void ForEach(const std::function<void(const T&)>& action) const {
    for (const T& item : *_list) action(item);
  }

  void Add(T item) {
    _list->push_back(item);
    Notify([&] { return List{std::move(item)}; });
  }
  void Insert(size_t index, T item) {
    CheckInsertIndex(index);
    _list->insert(_list->begin() + Offset(index), item);
    Notify([&] { return List{std::move(item)}; });
  }
  void AddRange(const List& collection) {
    List added(collection);  // the collection may be this very list
    _list->insert(_list->end(), added.begin(), added.end());
    Notify([&] { return std::move(added); });
  }
  void InsertRange(size_t index, const List& collection) {
    CheckInsertIndex(index);
    List added(collection);
    _list->insert(_list->begin() + Offset(index), added.begin(), added.end());
    Notify([&] { return std::move(added); });
  }
  // Removes the first equal item; notifies with the item even when it was absent.
  void Remmove(const T& item) {
    T copy = item;  // `item` may live in the list
    auto it = std::find(_list->begin(), _list->end(), copy);
    if (it != _list->end()) _list->erase(it);
    Notify([&] { return List{std::move(copy)}; });
  }
  void RemoveAt(size_t index) {
    T removed = std::move(_list->at(index));
    _list->erase(_list->begin() + Offset(index));
    Notify([&] { return List{std::move(removed)}; });
  }
  void RemoveRange(size_t index, size_t count) {
    if (index > _list->size() || count > _list->size() - index)
      throw std::out_of_range("RemoveRange: index and count do not denote a range of items");
    auto first = _list->begin() + Offset(index), last = first + Offset(count);
    List removed(std::make_move_iterator(first), std::make_move_iterator(last));
    _list->erase(first, last);
    Notify([&] { return std::move(removed); });
  }
  void RemoveAll(const std::function<bool(const T&)>& match) {
    List removed;
    for (const T& item : List(*_list))  // the predicate may look at the list
      if (match(item)) removed.push_back(item);
    std::erase_if(*_list, [&](const T& item) { return match(item); });
    Notify([&] { return std::move(removed); });
  }
  void Clear() {
    List former = std::move(*_list);
    _list->clear();
    Notify([&] { return std::move(former); });
  }
  // Replaces the list; the changed items are the former list.
  void ForceSetList(std::shared_ptr<List> list) {
    std::shared_ptr<List> former =
        std::exchange(_list, list ? std::move(list) : std::make_shared<List>());
    Notify([&] { return *former; });
  }
  void SetListWithoutNotify(std::shared_ptr<List> list) {
    _list = list ? std::move(list) : std::make_shared<List>();
  }

 private:
  static std::ptrdiff_t Offset(size_t i) { return static_cast<std::ptrdiff_t>(i); }
  void CheckInsertIndex(size_t index) const {
    if (index > _list->size()) throw std::out_of_range("Insert: index is past the end of the list");
  }
  template <typename MakeChanged>
  void Notify(MakeChanged&& makeChanged) {
    if (OnListChanged.listener_count() == 0) return;  // no list is built for nobody
    List changed = makeChanged();
    OnListChanged.Emit(*_list, changed);
  }
  std::shared_ptr<List> _list;
};

// A value that reports writes of a different value.
template <typename T>
class ObservableValue {
 public:
  eng::Signal<const T&> OnValueChanged;

  ObservableValue() = default;
  explicit ObservableValue(T initValue) : _value(std::move(initValue)) {}

  const T& Value() const { return _value; }
  // An equal value already held changes nothing.
  void SetValue(T value) {
    if (observable_detail::IsPresent(_value) && _value == value) return;
    ForceSet(std::move(value));
  }
  void ForceSet(T value) {
    _value = std::move(value);
    if (OnValueChanged.listener_count() > 0) OnValueChanged.Emit(_value);
  }
  void SetWithoutNotify(T value) { _value = std::move(value); }

 private:
  T _value{};
};

}  // namespace Framework
