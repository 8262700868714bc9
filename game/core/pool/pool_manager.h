#pragma once
#include <cstdint>
#include <deque>
#include <list>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/pool/instance_pool.h"
#include "engine/render/particles.h"
#include "game/core/mono_singleton.h"

// Pool type ids of the pool table.
enum class PoolType : int {
  Piece = 0,
  BubbleTeaItemUI = 1,
  BurgerItemUI = 2,
  QuestionItem = 3,
  AnswerMask = 4,
  Coin = 5,
  CategoryItem = 6,
  OptionItem = 7,
  ItemGift = 8,
  LanguageItem = 9,
  JellyItemUI = 10,
  DalgonaItemUI = 11,
  Block = 50,
  MoneyBlock = 51,
  GoldCollect = 100,
  FireWork = 101,
  CutWoodFx = 102,
  SortWoodFx = 103,
};
// The member's name ("Coin"); the number as text for an id that is not a member.
std::string PoolTypeName(PoolType type);

// One row of the pool table.
struct PoolData {
  PoolType poolType = PoolType::Piece;
  eng::Ref<eng::Transform> prefab;
};

// The pool table: the template of each pool type (scene data).
struct PoolAsset {
  std::vector<PoolData> poolDataList;
  // The template of the first row of that type, or null.
  eng::Transform* GetPoolElement(PoolType type) const;
};

// Base of pooled objects: hears when its pool hands it out and takes it back.
class PoolElement : public eng::Component, public eng::IPoolListener {
  ENG_COMPONENT(PoolElement, "PoolElement")
 public:
  // The pool that handed it out; null for an object placed in a scene.
  eng::InstancePool* pool = nullptr;

  void OnSpawned() override {}
  void OnDespawned() override {}
  virtual void SetPosition(eng::Vector3 position);
  virtual void SetRotation(eng::Vector3 eulerAngles);
  virtual void SetScale(eng::Vector3 scale);
  virtual void SetEulerAngles(eng::Vector3 eulerAngles);

  void AssignSelf(eng::InstancePool* p) { pool = p; }
  // Back to the pool when spawned from one, else destroyed; then OnDespawned.
  void DespawnSelf();
  // After `delay` seconds of real time (0 or less: now).
  void DespawnSelf(float delay);
  // At the end of this frame, where a destroyed object would go (it is still drawn this frame):
  // back to its pool, or destroyed when it came from none.
  void DespawnSelfAtEndOfFrame();
};

// The game's front of the object pools. Spawns copies of templates, by template or by pool type
// (looked up in poolAsset, which the scene fills), and takes them back.
class PoolManager : public MonoSingleton<PoolManager> {
  ENG_COMPONENT(PoolManager, "PoolManager")
 public:
  PoolAsset poolAsset;
  // The scene pool (every spawn of the game) and the pool of objects kept across scenes; both
  // are the engine's instance pool unless the scene sets others.
  eng::InstancePool* poolDestroy = nullptr;
  eng::InstancePool* poolDontDestroy = nullptr;

  void Initiate() override;

  // World position and rotation, then the parent.
  eng::Transform* SpawnObject(const eng::Transform* prefab, eng::Vector3 position,
                              eng::Vector3 eulerAngles, eng::Transform* parent);
  eng::Transform* SpawnObject(PoolType type, eng::Vector3 position, eng::Vector3 eulerAngles,
                              eng::Transform* parent);
  eng::Transform* SpawnObject(const eng::Transform* prefab, eng::Vector3 position,
                              eng::Vector3 eulerAngles);
  // The template's own placement, at the scene root.
  eng::Transform* SpawnObject(const eng::Transform* prefab);
  eng::Transform* SpawnObject(PoolType type);
  PoolElement* SpawnPoolElement(PoolType type);
  PoolElement* SpawnPoolElement(PoolType type, eng::Vector3 position, eng::Vector3 eulerAngles,
                                eng::Transform* parent);
  eng::Transform* SpawnDontDestroy(const eng::Transform* prefab);

  // Back to the scene pool when it handed the object out; otherwise only deactivated.
  void DespawnObject(eng::Transform* instance);
  void DeSpawnAll();

 private:
  eng::InstancePool& ScenePool();
  eng::Transform* Spawn(eng::InstancePool& p, const eng::Transform* prefab, eng::Vector3 position,
                        const eng::Vector3* eulerAngles, eng::Transform* parent);
  eng::Transform* PrefabOf(PoolType type) const;
  static eng::Transform* AssignPool(eng::Transform* instance, eng::InstancePool* p);
};

// Returns its object to the pool timeLife seconds after every activation.
class AutoDespawn : public PoolElement {
  ENG_COMPONENT(AutoDespawn, "AutoDespawn")
 public:
  float timeLife = 0.2f;
  void OnEnable() override;
};

// Tints a set of particle systems at once.
class ColoredParticleSystem : public PoolElement {
  ENG_COMPONENT(ColoredParticleSystem, "ColoredParticleSystem")
 public:
  std::vector<eng::Ref<eng::ParticleSystem>> splash_PSList;
  void SetColor(eng::Color color);
};

// Reuses copies of a template, taking back those that IsActive reports finished (checked at most
// once per frame, on Get).
template <typename T>
class PoolPolling {
 public:
  explicit PoolPolling(T* prefab) : prefab_(prefab) {}
  virtual ~PoolPolling() = default;

  T* Get() {
    int64_t frame = eng::Time::frameCount();
    if (frame != lastCheckFrame) {
      lastCheckFrame = frame;
      for (auto it = inuse.begin(); it != inuse.end();) {
        T* item = it->get();
        if (item && IsActive(item)) {
          ++it;
          continue;
        }
        if (item) {
          item->gameObject()->SetActive(false);
          pool.push_back(*it);
        }
        auto dead = it++;
        nodePool.splice(nodePool.end(), inuse, dead);
      }
    }
    T* item = nullptr;
    while (!pool.empty() && !item) {
      item = pool.front().get();
      pool.pop_front();
    }
    if (!item) item = eng::Instantiate(prefab_.get());
    if (!item) return nullptr;
    if (nodePool.empty()) {
      inuse.emplace_back(item);
    } else {
      nodePool.front() = item;
      inuse.splice(inuse.end(), nodePool, nodePool.begin());
    }
    item->gameObject()->SetActive(true);
    return item;
  }

 protected:
  virtual bool IsActive(T* item) = 0;

  eng::Ref<T> prefab_;
  std::deque<eng::Ref<T>> pool;
  std::list<eng::Ref<T>> inuse;
  std::list<eng::Ref<T>> nodePool;  // spare list nodes
  int64_t lastCheckFrame = -1;
};

// Level scaffolding that no game code drives.
class Level : public PoolElement {
  ENG_COMPONENT(Level, "Level")
 public:
  virtual void OnInit() {}
  virtual void Clear() {}
};

struct LevelAsset {
  std::vector<eng::Ref<Level>> levelsList;
  // For 1-based level numbers, wrapping around the list.
  Level* GetLevel(int levelIndex) const;
};

class LevelController : public eng::Component {
  ENG_COMPONENT(LevelController, "LevelController")
 public:
  eng::Ref<Level> level;
  LevelAsset* currentMapAsset = nullptr;

  void OnLevelLoad(int levelId);
  void OnLevelStart() {}
  void DestroyCurrentLevel();
};

class Player : public eng::Component {
  ENG_COMPONENT(Player, "Player")
 public:
  void OnInit() {}
  void OnLoadLevel() {}
  void StartLevel() {}
};
