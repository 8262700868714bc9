/*
 * Builds the pool before taking from it, as Get throws without one, and moves taken items to zero.
 */
#include "game/framework/utilities/pooler.h"

namespace Framework {

void ItemSpawner::Start() {
  InitPool(_itemPrefab.get(), 10, 20, false);
  Item* item = Get();
  if (item) Release(item);
}

void ItemSpawner::GetSetup(Item* obj) {
  PoolerBase<Item>::GetSetup(obj);
  obj->transform()->set_position(eng::Vector3::zero());
}

}  // namespace Framework
