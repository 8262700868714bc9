#pragma once
#include <memory>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/pool/object_pool.h"

namespace Framework {

// A scene component that pools copies of a template component. Pooled items are held weakly:
// one destroyed by someone else is skipped instead of being handed out or destroyed again.
template <typename T>
class PoolerBase : public eng::Component {
 public:
  PoolerBase() = default;
  PoolerBase(const PoolerBase& o) : eng::Component(o), _prefab(o._prefab) {}  // not the pool
  ~PoolerBase() override { _hooksLive = false; }  // idle items outlive the pooler

  eng::ObjectPool<eng::Ref<T>>& Pool() {
    if (!_pool) throw std::logic_error("You need to call InitPool before using it.");
    return *_pool;
  }

  void InitPool(T* prefab, int initial = 10, int max = 20, bool /*collectionChecks*/ = false) {
    _prefab = prefab;
    // Double releases are always caught by the pool; the switch has nothing left to turn on.
    _pool = std::make_unique<eng::ObjectPool<eng::Ref<T>>>(
        [this] { return eng::Ref<T>(CreateSetup()); },
        [this](eng::Ref<T>& r) { Hook(r, &PoolerBase::GetSetup); },
        [this](eng::Ref<T>& r) { Hook(r, &PoolerBase::ReleaseSetup); },
        [this](eng::Ref<T>& r) { Hook(r, &PoolerBase::DestroySetup); }, initial, max);
  }

  // An idle item skipped because it was destroyed meanwhile is dropped, and another is taken.
  T* Get() {
    auto& pool = Pool();
    for (;;) {
      eng::Ref<T> r = pool.Get();
      if (T* obj = r.get()) return obj;
      if (pool.CountInactive() == 0) return pool.Get().get();
    }
  }
  void Release(T* obj) { Pool().Release(eng::Ref<T>(obj)); }

 protected:
  virtual T* CreateSetup() { return _prefab ? eng::Instantiate(_prefab.get()) : nullptr; }
  virtual void GetSetup(T* obj) { obj->gameObject()->SetActive(true); }
  virtual void ReleaseSetup(T* obj) { obj->gameObject()->SetActive(false); }
  // Destroys the pooled component (its object stays).
  virtual void DestroySetup(T* obj) { eng::Object::Destroy(obj); }

  eng::Ref<T> _prefab;

 private:
  void Hook(eng::Ref<T>& r, void (PoolerBase::*setup)(T*)) {
    if (T* obj = r.get(); obj && _hooksLive) (this->*setup)(obj);
  }
  std::unique_ptr<eng::ObjectPool<eng::Ref<T>>> _pool;
  bool _hooksLive = true;
};

class Item : public eng::Component {
  ENG_COMPONENT(Item, "Framework.Item")
 public:
  bool IsPassive() const override { return true; }
};

// Shows the pooler at work: fills a pool from the template and cycles one item through it.
class ItemSpawner : public PoolerBase<Item> {
  ENG_COMPONENT(ItemSpawner, "Framework.ItemSpawner")
 public:
  eng::Ref<Item> _itemPrefab;
  void Start() override;

 protected:
  void GetSetup(Item* obj) override;
};

}  // namespace Framework
