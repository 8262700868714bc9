/*
 * Exercises the spawn and despawn cycle of pooled objects, then level selection and a pool that
 * finds free items by polling. The fixture registers a coin template with PoolManager; spawning
 * places and activates an instance, despawning deactivates it and takes it off its parent, and the
 * next spawn of that type hands the same instance back. Component counters record the notices sent
 * on the way. Delays and deferred destruction show their effect only after the engine has been
 * stepped, so the order of Frame calls and checks matters.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "game/core/pool/pool_manager.h"
#include "game/core/service_locator.h"

using namespace eng;

namespace {

// The counters live on the instance and survive its stay in the pool. A reused coin therefore
// reads 2 on its second spawn, where a new copy would read 1.
class Bubble : public PoolElement {
  ENG_COMPONENT(Bubble, "Tests.Bubble")
 public:
  int spawned = 0, despawned = 0;
  void OnSpawned() override { ++spawned; }
  void OnDespawned() override { ++despawned; }
};

// Leaves the inherited delay as it is; the test that uses it brackets that delay between 10 and 14
// frames.
class Timed : public AutoDespawn {
  ENG_COMPONENT(Timed, "Tests.Timed")
};

struct PoolManagerTest : ::testing::Test {
  Engine engine;
  ScopedLogCapture log;
  PoolManager* manager = nullptr;
  GameObject* coin = nullptr;
  void SetUp() override {
    // Cleared before the manager is created, so that services registered by an earlier test are
    // not found in its place.
    ServiceLocator::ResetStatics();
    engine.scenes().Register("A", "Scenes/A", [] { GameObject::Create("a-root"); });
    engine.scenes().LoadScene("A");
    Frame();
    coin = engine.CreateTemplate("Coin");
    coin->AddComponent<Bubble>();
    manager = GameObject::Create("pools")->AddComponent<PoolManager>();
    // Added after the manager exists, which works because the list is consulted when something is
    // spawned. The firework test relies on the same when it appends its own entry.
    manager->poolAsset.poolDataList.push_back({PoolType::Coin, coin->transform()});
    Frame();
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
};

}  // namespace

TEST_F(PoolManagerTest, ACoinComesBackFromThePoolWithFreshNotices) {
  Transform* parent = GameObject::Create("panel")->transform();
  // The offset separates world from local placement: a coin placed locally at (1, 2, 0) would end
  // up at (101, 2, 0) in the world.
  parent->set_position({100, 0, 0});
  Transform* first = manager->SpawnObject(PoolType::Coin, {1, 2, 0}, {0, 0, 30}, parent);
  ASSERT_NE(first, nullptr);
  auto* bubble = first->GetComponent<Bubble>();
  EXPECT_EQ(first->parent(), parent);
  EXPECT_EQ(first->position(), Vector3(1, 2, 0));  // world placement
  EXPECT_FLOAT_EQ(first->eulerAngles().z, 30);
  EXPECT_EQ(bubble->pool, &InstancePool::Instance());
  EXPECT_EQ(bubble->spawned, 1);

  manager->DespawnObject(first);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_EQ(bubble->despawned, 1);
  EXPECT_NE(first->parent(), parent);

  Transform* again = manager->SpawnObject(PoolType::Coin, {0, 0, 0}, {}, parent);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->gameObject()->activeInHierarchy());
  EXPECT_EQ(bubble->spawned, 2);
  // With the only returned instance in use again, the pool has to make another rather than hand
  // out one object twice.
  EXPECT_NE(manager->SpawnObject(PoolType::Coin, {}, {}, parent), first);  // first is in use
}

TEST_F(PoolManagerTest, MissingTemplatesAreLoggedAndYieldNone) {
  EXPECT_EQ(manager->SpawnObject(PoolType::LanguageItem, {}, {}, nullptr), nullptr);
  EXPECT_TRUE(log.Contains("Missing Prefab of LanguageItem!!!"));
  EXPECT_EQ(manager->SpawnPoolElement(PoolType::Block), nullptr);
  EXPECT_TRUE(log.Contains("Missing Prefab of Block!!!"));
  // The cast selects the overload that takes a template directly. It has its own message, which
  // makes the third error counted below.
  EXPECT_EQ(manager->SpawnObject(static_cast<const Transform*>(nullptr), {}, {}), nullptr);
  EXPECT_TRUE(log.Contains("[error]Cant spawn, Missing prefab"));
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 3);
  // A value without a name is printed as its number.
  EXPECT_EQ(PoolTypeName(static_cast<PoolType>(77)), "77");
}

TEST_F(PoolManagerTest, DespawnSelfDestroysAnElementThatWasNeverSpawned) {
  auto* placed = GameObject::Create("bubble")->AddComponent<Bubble>();
  // A Ref turns false once its object is destroyed, so it can be tested after the frame, when a
  // raw pointer would dangle.
  Ref<GameObject> obj = placed->gameObject();
  placed->DespawnSelf();
  EXPECT_EQ(placed->despawned, 1);
  Frame();
  EXPECT_FALSE(obj);
}

TEST_F(PoolManagerTest, DespawnSelfReturnsASpawnedElementToItsPool) {
  auto* element = manager->SpawnPoolElement(PoolType::Coin);
  ASSERT_NE(element, nullptr);
  auto* bubble = static_cast<Bubble*>(element);
  element->DespawnSelf();
  EXPECT_FALSE(InstancePool::Instance().IsSpawned(element->gameObject()));
  EXPECT_FALSE(element->gameObject()->activeSelf());
  EXPECT_EQ(bubble->despawned, 2);  // once from the pool, once from DespawnSelf
  Frame();
  EXPECT_EQ(manager->SpawnPoolElement(PoolType::Coin), element);  // alive and reused
}

TEST_F(PoolManagerTest, DelayedDespawnRunsOnRealTime) {
  auto* element = manager->SpawnPoolElement(PoolType::Coin);
  // At scale 0 game time stands still, so only real time can end the delay. After 25 frames 0.42 s
  // have passed and the coin is still out; after 35 frames 0.58 s have passed, beyond the 0.5 s
  // asked for.
  Time::set_timeScale(0);
  element->DespawnSelf(0.5f);
  Frame(25);
  EXPECT_TRUE(InstancePool::Instance().IsSpawned(element->gameObject()));
  Frame(10);
  EXPECT_FALSE(InstancePool::Instance().IsSpawned(element->gameObject()));
  Time::set_timeScale(1);
}

TEST_F(PoolManagerTest, DestroyedCoinsAreForgottenAndUnspawnedObjectsOnlyDeactivated) {
  Transform* first = manager->SpawnObject(PoolType::Coin, {}, {}, nullptr);
  Ref<GameObject> firstRef = first->gameObject();
  // Destroyed without going through the pool, so the pool gets no despawn call. The next spawn
  // must still give a live coin and not the dead one.
  Object::Destroy(first->gameObject());  // the coin flight destroys its coins on landing
  Frame();
  ASSERT_FALSE(firstRef);
  Transform* next = manager->SpawnObject(PoolType::Coin, {}, {}, nullptr);
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->gameObject()->activeInHierarchy());

  // This object never came from a pool. Despawning it only switches it off: the frame that follows
  // would carry out a deferred destroy, and the object is still there and without a parent
  // afterwards.
  GameObject* stray = GameObject::Create("stray");
  manager->DespawnObject(stray->transform());
  EXPECT_FALSE(stray->activeSelf());
  Frame();
  EXPECT_EQ(stray->transform()->parent(), nullptr);
}

TEST_F(PoolManagerTest, AutoDespawnReturnsItsObjectAfterEveryActivation) {
  GameObject* fx = engine.CreateTemplate("Fx");
  fx->AddComponent<Timed>();
  manager->poolAsset.poolDataList.push_back({PoolType::FireWork, fx->transform()});
  // The second round shows that the delay starts afresh on activation; a timer started just once
  // in the object's life would leave the reused instance spawned.
  for (int round = 0; round < 2; ++round) {
    Transform* t = manager->SpawnObject(PoolType::FireWork);
    ASSERT_NE(t, nullptr);
    Frame(10);  // 0.17 s
    EXPECT_TRUE(InstancePool::Instance().IsSpawned(t->gameObject())) << round;
    Frame(4);  // 0.23 s
    EXPECT_FALSE(InstancePool::Instance().IsSpawned(t->gameObject())) << round;
  }
}

TEST_F(PoolManagerTest, LevelsWrapAroundTheList) {
  LevelAsset asset;
  std::vector<Level*> levels;
  for (int i = 0; i < 3; ++i) {
    levels.push_back(engine.CreateTemplate("Level" + std::to_string(i))->AddComponent<Level>());
    asset.levelsList.emplace_back(levels.back());
  }
  // Level numbers start at 1 and wrap around: with three levels, 1 gives index 0, 3 gives index 2,
  // and 4 gives (4 - 1) % 3 = 0.
  EXPECT_EQ(asset.GetLevel(1), levels[0]);
  EXPECT_EQ(asset.GetLevel(3), levels[2]);
  EXPECT_EQ(asset.GetLevel(4), levels[0]);

  auto* controller = GameObject::Create("levels")->AddComponent<LevelController>();
  controller->currentMapAsset = &asset;
  controller->OnLevelLoad(2);
  ASSERT_TRUE(controller->level);
  EXPECT_EQ(controller->level->transform()->parent(), controller->transform());
  EXPECT_EQ(controller->level->gameObject()->name(), "Level1");
  // Taken before the next load, because controller->level will then refer to the new level and the
  // old one could no longer be checked.
  Ref<GameObject> loaded = controller->level->gameObject();
  controller->OnLevelLoad(3);
  Frame();
  EXPECT_FALSE(loaded);  // the old level is destroyed
  EXPECT_EQ(controller->level->gameObject()->name(), "Level2");
}

namespace {
class Spark : public Component {
  ENG_COMPONENT(Spark, "Tests.Spark")
 public:
  bool finished = false;
};
class SparkPool : public PoolPolling<Spark> {
 public:
  using PoolPolling::PoolPolling;
  // The pool learns from this alone that an item is free; users set the flag and never hand the
  // item back.
  bool IsActive(Spark* s) override { return !s->finished; }
};
}  // namespace

TEST_F(PoolManagerTest, PollingPoolReusesFinishedItemsOncePerFrame) {
  GameObject* templ = engine.CreateTemplate("Spark");
  SparkPool pool(templ->AddComponent<Spark>());
  Spark* a = pool.Get();
  Spark* b = pool.Get();
  ASSERT_NE(a, b);
  a->finished = true;
  // The search for finished items has already run in this frame, so a third item is made although
  // a is free. After the next step the search runs again and a is returned, active.
  EXPECT_NE(pool.Get(), a);  // checked at most once per frame
  Frame();
  Spark* reused = pool.Get();
  EXPECT_EQ(reused, a);
  EXPECT_TRUE(reused->gameObject()->activeSelf());
}
