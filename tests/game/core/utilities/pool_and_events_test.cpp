/*
 * Covers the parts of the framework that depend on engine frames: component pooling, the event
 * dispatcher and scene loading. Each fixture owns its own engine and log capture, and tests
 * advance time by stepping that engine. Start calls, destruction and scene loads take effect
 * during those steps, so many checks are valid only after a frame has run. Misuse is checked
 * through the captured log or the exception it raises.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/framework/utilities/event_dispatcher.h"
#include "game/framework/utilities/pooler.h"
#include "game/framework/utilities/scene_utils.h"

using namespace Framework;

namespace {

// Adds nothing to the base but a concrete component type, which lets a test call InitPool itself
// with the limits it wants.
class TestPooler : public PoolerBase<Item> {
  ENG_COMPONENT(TestPooler, "Tests.TestPooler")
};

// Members are built in the order they are declared, and each one needs those before it: the
// template comes from the engine and the prefab from the template. Reordering them would use an
// engine that does not exist yet.
struct UtilitiesPool : ::testing::Test {
  eng::Engine engine;
  eng::ScopedLogCapture log;
  eng::GameObject* templ = engine.CreateTemplate("Coin");
  Item* prefab = templ->AddComponent<Item>();

  ItemSpawner* Spawner() {
    eng::GameObject* go = eng::GameObject::Create("Spawner");
    auto* s = go->AddComponent<ItemSpawner>();
    // The prefab is set after the component is added but before the next frame, in time for Start.
    s->_itemPrefab = prefab;
    return s;
  }
  TestPooler* Pooler() { return eng::GameObject::Create("Pooler")->AddComponent<TestPooler>(); }
  void Frame() { engine.Step(1.0 / 60); }
};

TEST_F(UtilitiesPool, SpawnerCyclesOneItemThroughItsPool) {
  ItemSpawner* spawner = Spawner();
  Frame();  // Start
  // One idle item already exists before the first Get, so the pool is filled ahead of use.
  ASSERT_EQ(spawner->Pool().CountAll(), 1);
  EXPECT_EQ(spawner->Pool().CountInactive(), 1);

  Item* item = spawner->Get();
  ASSERT_NE(item, nullptr);
  // The pool hands out copies, and the prefab itself must stay out of circulation.
  EXPECT_NE(item, prefab);
  EXPECT_TRUE(item->gameObject()->activeSelf());
  EXPECT_EQ(item->transform()->position(), eng::Vector3::zero());
  EXPECT_EQ(spawner->Pool().CountActive(), 1);

  // Moving the item away first gives the later position check something to prove: the reset
  // happens when the item is handed out again.
  item->transform()->set_position({5, 5, 0});
  spawner->Release(item);
  EXPECT_FALSE(item->gameObject()->activeSelf());
  EXPECT_EQ(spawner->Get(), item);  // the same item again, back at the origin
  EXPECT_EQ(item->transform()->position(), eng::Vector3::zero());
}

// Asking for the pool too early throws and does not return an empty one, and the message tells the
// caller which call is missing.
TEST_F(UtilitiesPool, PoolBeforeInitIsAnInvalidOperation) {
  ItemSpawner* spawner = Spawner();  // Start has not run yet
  try {
    spawner->Pool();
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "You need to call InitPool before using it.");
  }
}

TEST_F(UtilitiesPool, ReleasesBeyondTheMaximumDestroyTheComponent) {
  TestPooler* spawner = Pooler();
  // The limit of 2 applies to idle items, not to items in use: three Gets succeed, and only the
  // third release finds the pool full.
  spawner->InitPool(prefab, 1, 2);
  std::vector<Item*> items{spawner->Get(), spawner->Get(), spawner->Get()};
  // The object is remembered before the release, because afterwards the component pointer may no
  // longer be used to reach it.
  eng::GameObject* third = items[2]->gameObject();
  for (Item* i : items) spawner->Release(i);
  // Destruction is carried out during the frame, so the component is looked up only after this
  // step.
  Frame();
  EXPECT_EQ(spawner->Pool().CountInactive(), 2);
  EXPECT_EQ(third->GetComponent<Item>(), nullptr);  // the component went, its object stays
  spawner->Release(items[0]);                       // twice: logged and ignored
  EXPECT_TRUE(log.Contains("released twice"));
  EXPECT_EQ(spawner->Pool().CountInactive(), 2);
}

TEST_F(UtilitiesPool, AnIdleItemDestroyedElsewhereIsNotHandedOut) {
  TestPooler* spawner = Pooler();
  spawner->InitPool(prefab);
  Item* a = spawner->Get();
  Item* b = spawner->Get();
  spawner->Release(a);
  spawner->Release(b);
  eng::Object::Destroy(b->gameObject());
  Frame();
  // Two idle items went in and one was destroyed, so the pool has to pass over the dead entry and
  // return a. The next Get must still produce a live item.
  EXPECT_EQ(spawner->Get(), a);
  Item* fresh = spawner->Get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, a);
}

// The test framework builds a new fixture for each test, so each one starts with its own engine
// and is expected to find no dispatcher left from the one before.
struct UtilitiesEvents : ::testing::Test {
  eng::Engine engine;
  eng::ScopedLogCapture log;
  void Frame() { engine.Step(1.0 / 60); }
};

TEST_F(UtilitiesEvents, InstanceIsCreatedOnDemandOnce) {
  EXPECT_FALSE(EventDispatcher::HasInstance());
  EventDispatcher* d = EventDispatcher::Instance();
  EXPECT_TRUE(EventDispatcher::HasInstance());
  EXPECT_EQ(d->gameObject()->name(), "Singleton - EventDispatcher");
  EXPECT_EQ(EventDispatcher::Instance(), d);

  // A second dispatcher gives way to the live one.
  eng::GameObject* other = eng::GameObject::Create("Other");
  other->AddComponent<EventDispatcher>();
  Frame();
  // The frame gives the surplus dispatcher time to go, after which the first one is still the
  // instance.
  EXPECT_EQ(engine.FindObjectsOfType<EventDispatcher>().size(), 1u);
  EXPECT_EQ(EventDispatcher::Instance(), d);
}

TEST_F(UtilitiesEvents, PostReachesTheListenersWithItsParameter) {
  EventDispatcher* d = EventDispatcher::Instance();
  std::vector<std::string> heard;
  // The returned handle is what RemoveListener needs later to take out this one listener.
  auto first = d->RegisterListener(EventID::RefeshTopping, [&](const std::any& p) {
    heard.push_back("first:" + std::to_string(std::any_cast<int>(p)));
  });
  d->RegisterListener(EventID::RefeshTopping, [&](const std::any& p) {
    heard.push_back(p.has_value() ? "second" : "second:none");
  });
  // A throwing listener must not break the post: its error is logged and PostEvent returns
  // normally to the caller.
  d->RegisterListener(EventID::RefeshTopping,
                      [](const std::any&) { throw std::runtime_error("x"); });
  d->PostEvent(EventID::RefeshTopping, 3);
  // This listener has to go before the next post, which carries no parameter, because
  // any_cast<int> on an empty value would throw.
  d->RemoveListener(EventID::RefeshTopping, first);
  d->PostEvent(EventID::RefeshTopping);
  d->PostEvent(EventID::None, 1);  // no entry: nothing
  EXPECT_EQ(heard, (std::vector<std::string>{"first:3", "second", "second:none"}));
  EXPECT_EQ(log.sink().Count(eng::LogLevel::Error), 2);  // the throwing listener, twice
}

TEST_F(UtilitiesEvents, ListenersLeaveWithTheirComponentAndEmptyEntriesGo) {
  eng::GameObject* go = eng::GameObject::Create("Listener");
  auto* listener = go->AddComponent<Item>();
  int calls = 0;
  // Registering through the component ties the listener to that component's life, so no explicit
  // removal is needed.
  EventDispatcherExtension::RegisterListener(listener, EventID::RefeshTopping,
                                             [&](const std::any&) { ++calls; });
  EventDispatcherExtension::PostEvent(listener, EventID::RefeshTopping);
  eng::Object::Destroy(go);
  Frame();
  EventDispatcher* d = EventDispatcher::Instance();
  // Destroying the component removes its listener but not the event's entry, which stays until the
  // next post finds it empty.
  EXPECT_TRUE(d->HasEntry(EventID::RefeshTopping));
  d->PostEvent(EventID::RefeshTopping);  // the chain is empty now: the entry goes
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(d->HasEntry(EventID::RefeshTopping));
}

TEST_F(UtilitiesEvents, DestroyingTheInstanceClearsEverything) {
  EventDispatcher* d = EventDispatcher::Instance();
  int calls = 0;
  d->RegisterListener(EventID::RefeshTopping, [&](const std::any&) { ++calls; });
  eng::Object::Destroy(d->gameObject());
  Frame();
  EXPECT_FALSE(EventDispatcher::HasInstance());
  // Instance creates a new dispatcher here. It must not inherit the old listeners, so the counter
  // stays at 0.
  EventDispatcher::Instance()->PostEvent(EventID::RefeshTopping);
  EXPECT_EQ(calls, 0);
}

TEST_F(UtilitiesEvents, ListenerMayClearTheBusWhilePosting) {
  EventDispatcher* d = EventDispatcher::Instance();
  int later = 0;
  // This listener removes its own registration while it is running, so PostEvent must not depend
  // on the entry still being there when the call returns.
  d->RegisterListener(EventID::RefeshTopping, [d](const std::any&) { d->ClearAllListener(); });
  d->RegisterListener(EventID::RefeshTopping, [&](const std::any&) { ++later; });
  d->PostEvent(EventID::RefeshTopping);
  EXPECT_FALSE(d->HasEntry(EventID::RefeshTopping));
  EXPECT_EQ(later, 0);  // cleared listeners hear nothing more
}

struct UtilitiesScenes : ::testing::Test {
  eng::Engine engine;
  eng::ScopedLogCapture log;
  eng::Component* host = nullptr;
  UtilitiesScenes() {
    engine.scenes().Register("First", "Scenes/First.scene", [] { eng::GameObject::Create("a"); });
    engine.scenes().Register("Second", "Scenes/Second.scene", [] { eng::GameObject::Create("b"); });
    eng::GameObject* go = eng::GameObject::Create("Host");
    // Loading a scene replaces the current one. The host carries the running routines, so it has
    // to outlive the switch or the callback would never come.
    engine.DontDestroyOnLoad(go);
    host = go->AddComponent<Item>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
};

TEST_F(UtilitiesScenes, LoadCallsBackWithTheLoadedScene) {
  std::string loaded;
  eng::StartRoutine(host, SceneUtils::CRLoadSceneAsync("Second", false, true,
                                                       [&](eng::Scene* s) { loaded = s->name(); }));
  // Loading is asynchronous. Sixty steps of 1/60 give it one simulated second to finish.
  Frames(60);
  EXPECT_EQ(loaded, "Second");
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "Second");

  // By build index: the loaded scene's own index reloads it.
  int index = engine.scenes().GetActiveScene()->buildIndex();
  // Cleared so that the second check cannot pass on the name left from the first load.
  loaded.clear();
  eng::StartRoutine(host, SceneUtils::CRLoadSceneAsync(index, false, true,
                                                       [&](eng::Scene* s) { loaded = s->name(); }));
  Frames(60);
  EXPECT_EQ(loaded, "Second");
}

// An empty name is an error: each routine logs one and ends without its callback, so callers must
// not wait for that callback as a sign of completion.
TEST_F(UtilitiesScenes, EmptyNamesEndWithoutCallingBack) {
  bool called = false;
  eng::StartRoutine(
      host, SceneUtils::CRLoadSceneAsync("", false, true, [&](eng::Scene*) { called = true; }));
  eng::StartRoutine(host, SceneUtils::CRUnloadSceneAsync("", [&] { called = true; }));
  Frames(30);
  EXPECT_FALSE(called);
  EXPECT_EQ(log.sink().Count(eng::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("Invalid sceneName: "));
}

TEST_F(UtilitiesScenes, UnloadOfASceneThatIsNotLoadedCallsBackAtOnce) {
  int calls = 0;
  eng::StartRoutine(host, SceneUtils::CRUnloadSceneAsync("Second", [&] { ++calls; }));
  eng::StartRoutine(host, SceneUtils::CRUnloadSceneAsync(7, [&] { ++calls; }));
  // No frame is stepped before this check, so both routines must call back while they are being
  // started. An index with no registered scene behaves like a scene that is not loaded: for the
  // caller the work is already done.
  EXPECT_EQ(calls, 2);
}

}  // namespace
