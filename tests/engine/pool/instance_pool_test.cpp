/*
 * Tests the pool that hands out copies of a template and takes them back for reuse. Coin
 * components write each hook into a list, so the tests can check the order of enabling, disabling
 * and pool notifications as well as the counts. Spawn places and activates an instance, and
 * Despawn parks it as idle. The rest covers what may happen in between: destruction by the user,
 * scene changes, listeners that throw, and despawns queued for the end of the frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/pool/instance_pool.h"

using namespace eng;

namespace {
// Points at the running test's list and is null outside a test, in which case hooks record
// nothing.
std::vector<std::string>* g_calls = nullptr;

class Coin : public Component, public IPoolListener {
  ENG_COMPONENT(Coin, "Tests.Coin")
 public:
  std::string tag = "coin";
  // The position goes into the record to show that the instance was already placed when it was
  // enabled.
  void OnEnable() override { Note("OnEnable@" + Pos()); }
  void OnDisable() override { Note("OnDisable"); }
  void OnSpawned() override { Note("OnSpawned"); }
  void OnDespawned() override { Note("OnDespawned"); }

 private:
  void Note(const std::string& s) {
    if (g_calls) g_calls->push_back(tag + "." + s);
  }
  std::string Pos() const {
    Vector3 p = transform()->position();
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }
};

class Bad : public Component, public IPoolListener {
  ENG_COMPONENT(Bad, "Tests.Bad")
 public:
  void OnSpawned() override { throw std::runtime_error("spawn failed"); }
};

struct InstancePoolTest : ::testing::Test {
  // Declared before engine, so it is destroyed after it and is still alive while the engine tears
  // its objects down.
  std::vector<std::string> calls;
  Engine engine;
  ScopedLogCapture log;
  GameObject* templ = nullptr;
  InstancePool& pool = InstancePool::Instance();
  void SetUp() override {
    g_calls = &calls;
    engine.scenes().Register("A", "Scenes/A", [] { GameObject::Create("a-root"); });
    engine.scenes().Register("B", "Scenes/B", [] { GameObject::Create("b-root"); });
    engine.scenes().LoadScene("A");
    // A scene load takes effect during the next step, so a frame has to run before scene A is the
    // active one.
    Frame();
    templ = engine.CreateTemplate("Coin");
    templ->AddComponent<Coin>();
    GameObject* child = GameObject::Create("sparkle", templ->transform());
    child->AddComponent<Coin>()->tag = "sparkle";
    // Starting inactive, the child gets the pool's notifications but no OnEnable or OnDisable,
    // which keeps the two kinds of hook apart in the records.
    child->SetActive(false);
  }
  // The engine outlives this call, so hooks that run during its destruction find a null list.
  void TearDown() override { g_calls = nullptr; }
  void Frame() { engine.Step(1.0 / 60); }
};
}  // namespace

TEST_F(InstancePoolTest, SpawnPlacesBeforeEnablingAndNotifiesInactiveChildrenToo) {
  GameObject* parent = GameObject::Create("parent");
  // The offset of 100 separates the two position modes: (5,7) stays (5,7) as a world position, but
  // becomes (105,7) when taken relative to the parent.
  parent->transform()->set_position({100, 0});
  GameObject* a = pool.Spawn(templ, {5, 7}, parent->transform());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->transform()->parent(), parent->transform());
  EXPECT_EQ(a->transform()->position(), Vector3(5, 7));
  EXPECT_EQ(calls,
            (std::vector<std::string>{"coin.OnEnable@5,7", "coin.OnSpawned", "sparkle.OnSpawned"}));
  EXPECT_TRUE(pool.IsSpawned(a));

  GameObject* local = pool.Spawn(templ, {5, 7}, parent->transform(), false);
  EXPECT_EQ(local->transform()->position(), Vector3(105, 7));
}

TEST_F(InstancePoolTest, DespawnedInstanceIsReused) {
  GameObject* a = pool.Spawn(templ, {1, 1});
  calls.clear();
  EXPECT_TRUE(pool.Despawn(a));
  // Listeners hear of the despawn while the object is still active; OnDisable comes last.
  EXPECT_EQ(calls, (std::vector<std::string>{"coin.OnDespawned", "sparkle.OnDespawned",
                                             "coin.OnDisable"}));
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(pool.IsSpawned(a));
  EXPECT_EQ(a->transform()->parent()->gameObject()->name(), "[Pool]");
  EXPECT_EQ(pool.CountIdle(templ), 1);

  calls.clear();
  GameObject* b = pool.Spawn(templ, {3, 4});
  EXPECT_EQ(b, a);
  EXPECT_EQ(b->transform()->parent(), nullptr);
  EXPECT_EQ(b->scene(), engine.scenes().GetActiveScene()) << "back in the played scene";
  EXPECT_EQ(calls,
            (std::vector<std::string>{"coin.OnEnable@3,4", "coin.OnSpawned", "sparkle.OnSpawned"}));
  EXPECT_EQ(pool.CountIdle(templ), 0);

  EXPECT_FALSE(pool.Despawn(GameObject::Create("stranger")));
  EXPECT_TRUE(pool.Despawn(b));
  // A second despawn is refused, so the idle count stays 1 and the same object cannot be handed
  // out twice.
  EXPECT_FALSE(pool.Despawn(b)) << "already idle";
  EXPECT_EQ(pool.CountIdle(templ), 1);
}

TEST_F(InstancePoolTest, InstanceDestroyedByItsUserIsForgotten) {
  GameObject* a = pool.Spawn(templ, {});
  GameObject* b = pool.Spawn(templ, {});
  pool.Despawn(b);
  // A Ref turns false once its object is destroyed, whereas the raw pointers must not be used
  // after the frame.
  Ref<GameObject> ra(a), rb(b);
  Object::Destroy(a);
  Object::Destroy(b);  // even while idle
  Frame();
  ASSERT_FALSE(ra);
  ASSERT_FALSE(rb);
  EXPECT_EQ(pool.CountSpawned(), 0);
  EXPECT_EQ(pool.CountIdle(templ), 0);
  // The destroyed idle instance must not be handed out again, so this one has to be a new, active
  // copy.
  GameObject* c = pool.Spawn(templ, {});
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->activeInHierarchy());
  EXPECT_EQ(pool.CountSpawned(), 1);
}

TEST_F(InstancePoolTest, IdleInstancesSurviveSceneLoadAndSpawnedOnesDoNot) {
  GameObject* idle = pool.Spawn(templ, {});
  GameObject* live = pool.Spawn(templ, {});
  pool.Despawn(idle);
  Ref<GameObject> rIdle(idle), rLive(live);
  engine.scenes().LoadScene("B");
  Frame();
  EXPECT_TRUE(rIdle);
  EXPECT_FALSE(rLive);
  EXPECT_EQ(pool.CountSpawned(), 0);
  GameObject* again = pool.Spawn(templ, {});
  // The parked instance outlived scene A and now joins B, the scene active at the time of the
  // spawn.
  EXPECT_EQ(again, idle);
  EXPECT_EQ(again->scene()->name(), "B");
}

TEST_F(InstancePoolTest, DespawnAllAndThrowingListener) {
  // Added to the template before spawning, so each copy carries the throwing listener. The
  // exception is logged and the spawn still returns an active object.
  templ->AddComponent<Bad>();
  GameObject* a = pool.Spawn(templ, {});
  pool.Spawn(templ, {});
  EXPECT_TRUE(log.Contains("spawn failed"));
  EXPECT_TRUE(a->activeSelf());
  pool.DespawnAll();
  EXPECT_EQ(pool.CountSpawned(), 0);
  EXPECT_EQ(pool.CountIdle(templ), 2);
  EXPECT_EQ(pool.Spawn(nullptr, {}), nullptr);
}

TEST_F(InstancePoolTest, SpawnInsideASceneBuildGetsItsHooksWithTheScene) {
  // Leaves one idle instance ready. The spawn during the scene build does not use it, which is why
  // the idle count is still 1 at the end.
  pool.Despawn(pool.Spawn(templ, {}));
  GameObject* built = nullptr;
  engine.scenes().Register("C", "Scenes/C", [&] { built = pool.Spawn(templ, {2, 2}); });
  engine.scenes().LoadScene("C");
  // The build runs inside the coming frame, not in LoadScene, so clearing here keeps all of its
  // hooks.
  calls.clear();
  Frame();
  ASSERT_NE(built, nullptr);
  EXPECT_TRUE(built->activeInHierarchy());
  EXPECT_EQ(built->scene()->name(), "C");
  EXPECT_EQ(calls,
            (std::vector<std::string>{"coin.OnSpawned", "sparkle.OnSpawned", "coin.OnEnable@2,2"}))
      << "a copy made during the build wakes with the scene";
  EXPECT_EQ(pool.CountIdle(templ), 1);
}

TEST_F(InstancePoolTest, DespawnAtEndOfFrameWaitsForTheFramesEnd) {
  GameObject* a = pool.Spawn(templ, {0, 0, 0});
  GameObject* b = pool.Spawn(templ, {0, 0, 0});
  // The three queued objects reach the frame's end in different states: a is still in use, b has
  // already been despawned, and this one has been destroyed.
  Ref<GameObject> gone = pool.Spawn(templ, {0, 0, 0});
  pool.DespawnAtEndOfFrame(a);
  pool.DespawnAtEndOfFrame(b);
  pool.DespawnAtEndOfFrame(gone.get());
  pool.Despawn(b);  // already put away when the frame ends: nothing more
  Object::Destroy(gone.get());
  calls.clear();
  EXPECT_TRUE(pool.IsSpawned(a));
  EXPECT_TRUE(a->activeSelf());
  Frame();
  EXPECT_FALSE(pool.IsSpawned(a));
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool.CountIdle(templ), 2);
  EXPECT_FALSE(gone);
  // Only a is notified after the records were cleared; the early despawn of b came before that,
  // and its queued one adds nothing.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "coin.OnDespawned"), 1);
  EXPECT_FALSE(log.Contains("not a spawned pool object"));
}
