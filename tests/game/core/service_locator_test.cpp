/*
 * Checks how services are found: a lookup starts at a scene's locator, passes on to the global
 * one, and throws when both lack the type. The fixture resets the locator's static state, then
 * registers scene A, which has its own locator, and scene B, which has none. Tests load these
 * scenes and register components at the global locator. The last test covers the singleton base,
 * which makes its own object when no instance exists.
 */
#include <gtest/gtest.h>

#include "game/core/mono_singleton.h"
#include "game/core/service_locator.h"

using namespace eng;

namespace {

// The quoted name is the one that lookups report: a miss on FakeDecorController below reads
// 'Decor.DecorController', not the C++ class name.
class FakeSession : public Component {
  ENG_COMPONENT(FakeSession, "GameSession")
};
namespace Decor {
class FakeDecorController : public Component {
  ENG_COMPONENT(FakeDecorController, "Decor.DecorController")
};
}  // namespace Decor
class Nobody : public Component {
  ENG_COMPONENT(Nobody, "Home.Nobody")
};

class Solo : public MonoSingleton<Solo> {
  ENG_COMPONENT(Solo, "Tests.Solo")
 public:
  int initiated = 0;
  // Counts the calls, so a second initiation of the same instance would show as 2.
  void Initiate() override { ++initiated; }
};

struct LocatorTest : ::testing::Test {
  Engine engine;
  ScopedLogCapture log;
  void SetUp() override {
    ServiceLocator::ResetStatics();
    engine.scenes().Register("A", "Scenes/A.unity", [] {
      auto* go = GameObject::Create("SceneLocator");
      go->AddComponent<ServiceLocator>();
      go->AddComponent<ServiceLocatorScene>();
      GameObject::Create("Worker")->AddComponent<Nobody>();
    });
    engine.scenes().Register("B", "Scenes/B.unity", [] { GameObject::Create("Plain"); });
  }
  // Runs one frame after the request, so that the tests go on with the scene's objects in place.
  void Load(const char* s) {
    engine.scenes().LoadScene(s);
    engine.Step(1.0 / 60);
  }
};

}  // namespace

TEST_F(LocatorTest, SceneLookupFallsBackToGlobal) {
  Load("A");
  auto* session = GameObject::Create("Session")->AddComponent<FakeSession>();
  // Registered at the global locator only, so the Get on the scene's locator can succeed only by
  // passing the request on.
  ServiceLocator::Global()->Register<FakeSession>(session);
  auto* worker = engine.FindObjectOfType<Nobody>();
  ServiceLocator* scene = ServiceLocator::ForSceneOf(worker);
  EXPECT_NE(scene, ServiceLocator::Global());
  EXPECT_EQ(scene->Get<FakeSession>(), session);
}

TEST_F(LocatorTest, GlobalIsMadeOnDemandAndSurvivesSceneChange) {
  Load("B");
  ServiceLocator* g = ServiceLocator::Global();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->gameObject()->name(), "ServiceLocator [Global]");
  Load("A");
  EXPECT_EQ(ServiceLocator::Global(), g);
  EXPECT_EQ(g->gameObject()->scene(), &engine.keptAliveScene());
}

TEST_F(LocatorTest, ReRegistrationReplacesSilently) {
  Load("B");
  auto* first = GameObject::Create("d1")->AddComponent<Decor::FakeDecorController>();
  auto* second = GameObject::Create("d2")->AddComponent<Decor::FakeDecorController>();
  // The service type is deduced from the pointer. Both pointers have the same type, so the second
  // call takes over the first one's entry.
  ServiceLocator::Global()->Register(first);
  ServiceLocator::Global()->Register(second);
  EXPECT_EQ(ServiceLocator::Global()->Get<Decor::FakeDecorController>(), second);
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
}

TEST_F(LocatorTest, MissAfterWholeChainRaisesWithFullName) {
  Load("A");
  auto* worker = engine.FindObjectOfType<Nobody>();
  try {
    ServiceLocator::ForSceneOf(worker)->Get<Decor::FakeDecorController>();
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Could not resolve type 'Decor.DecorController'.");
  }
}

TEST_F(LocatorTest, DestroyedServiceReadsAsMissing) {
  Load("B");
  auto* d = GameObject::Create("d")->AddComponent<Decor::FakeDecorController>();
  ServiceLocator::Global()->Register(d);
  Load("A");  // the home object went with its scene
  // The global locator itself outlives the scene change, so the throw comes from the service being
  // gone, not from a lost locator.
  EXPECT_THROW(ServiceLocator::Global()->Get<Decor::FakeDecorController>(), std::invalid_argument);
}

TEST_F(LocatorTest, SceneWithoutLocatorUsesGlobalAndSecondGlobalIsRefused) {
  Load("B");
  auto* plain = GameObject::Create("x")->AddComponent<Nobody>();
  EXPECT_EQ(ServiceLocator::ForSceneOf(plain), ServiceLocator::Global());
  auto* go = GameObject::Create("Another");
  go->AddComponent<ServiceLocator>();
  // Global() was already reached above, so this one comes second: it logs and leaves the existing
  // global locator in place.
  go->AddComponent<ServiceLocatorGlobal>();
  EXPECT_TRUE(log.Contains(
      "ServiceLocator.ConfigureAsGlobal: Another ServiceLocator is already configured as global"));
  EXPECT_NE(ServiceLocator::Global(), go->GetComponent<ServiceLocator>());
}

TEST_F(LocatorTest, SingletonMakesTemporaryInstanceOnceAndInitiates) {
  Load("B");
  Solo* s = Solo::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject()->name(), "Temp Instance of Tests.Solo");
  EXPECT_TRUE(log.Contains("No instance of Tests.Solo, a temporary one is created."));
  EXPECT_EQ(s->initiated, 1) << "the creation hook and Instance() together initiate once";
  EXPECT_EQ(Solo::Instance(), s);
  EXPECT_EQ(s->initiated, 1) << "a live instance is returned without initiating again";
}
