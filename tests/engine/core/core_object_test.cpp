/*
 * Exercises the object model: lifecycles, references, hierarchy, templates and their copies,
 * signals, clocks, the main-thread queue and scene builds. Probe components note the hooks they
 * receive as "tag.Hook" in a shared list, which the tests compare with the expected order and
 * clear between stages. Hooks come from two sides: directly from calls such as AddComponent and
 * SetActive, and from the engine when a test steps a frame of 1/60 s. Deferred work, such as
 * Destroy and queued callbacks, needs such a step before its effect can be checked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

using namespace eng;

namespace {

// Global because the engine also makes components itself, when it copies a template, and those
// have no link to the test. While it is null, Note does nothing.
std::vector<std::string>* g_calls = nullptr;
void Note(const std::string& s) {
  if (g_calls) g_calls->push_back(s);
}

class Probe : public Component {
  ENG_COMPONENT(Probe, "Tests.Probe")
 public:
  // Read when a hook runs, not when the component is made. On an active object Awake runs inside
  // AddComponent, before a test can change the tag, so it is noted as "p". On an inactive object,
  // or during a build, a tag set right after AddComponent is in time for Awake.
  std::string tag = "p";
  Ref<GameObject> other;
  Ref<Probe> peer;
  void Awake() override { Note(tag + ".Awake"); }
  void OnEnable() override { Note(tag + ".OnEnable"); }
  void Start() override { Note(tag + ".Start"); }
  void Update() override { Note(tag + ".Update"); }
  void LateUpdate() override { Note(tag + ".LateUpdate"); }
  void OnDisable() override { Note(tag + ".OnDisable"); }
  void OnDestroy() override { Note(tag + ".OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(tag + (p ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { Note(tag + ".Quit"); }
};

class Thrower : public Component {
  ENG_COMPONENT(Thrower, "Tests.Thrower")
 public:
  int updates = 0;
  void Update() override {
    // Counted before the throw, so the test can see that the call was made.
    ++updates;
    throw std::runtime_error("boom");
  }
};

struct CoreTest : ::testing::Test {
  // Declared before engine and so destroyed after it. TearDown also resets g_calls, so hooks that
  // run while the engine is destroyed are not noted.
  std::vector<std::string> calls;
  Engine engine;
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
  void Frame() { engine.Step(1.0 / 60); }
};

}  // namespace

TEST_F(CoreTest, RefReadsEmptyAfterDestroyAndThrowsOnDereference) {
  GameObject* go = GameObject::Create("a");
  Ref<GameObject> r = go;
  ASSERT_TRUE(r);
  Object::Destroy(go);
  EXPECT_TRUE(r) << "destroy is deferred to the end of the frame";
  EXPECT_TRUE(go->IsDestroyPending());
  // After this step go points to a destroyed object, so only r may be asked about it.
  Frame();
  EXPECT_FALSE(r);
  EXPECT_EQ(r.get(), nullptr);
  EXPECT_THROW((void)r->name(), NullReferenceError);
}

TEST_F(CoreTest, LifecycleOrderAcrossFrames) {
  GameObject* go = GameObject::Create("a");
  auto* p = go->AddComponent<Probe>();
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  calls.clear();
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate"}));
  calls.clear();
  // The frame stepped while inactive adds no Update, and activating again calls OnEnable without a
  // second Awake.
  go->SetActive(false);
  Frame();
  go->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));
  calls.clear();
  // Disabled first, so OnDisable has already run by the time of the destroy, which adds only
  // OnDestroy.
  p->set_enabled(false);
  Object::Destroy(go);
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
}

TEST_F(CoreTest, InactiveObjectIsNotAwokenUntilActivated) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Probe>();
  Frame();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update",
                                             "p.LateUpdate"}));
}

TEST_F(CoreTest, ExceptionBarrierLogsAndCarriesOn) {
  ScopedLogCapture log;
  GameObject* go = GameObject::Create("t");
  // Added before the Probe, so an exception that escaped from this Update would cost the Probe its
  // own. Having thrown does not disable the component: it is called again in the second frame.
  auto* t = go->AddComponent<Thrower>();
  go->AddComponent<Probe>();
  Frame();
  Frame();
  EXPECT_EQ(t->updates, 2);
  EXPECT_GE(log.sink().Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("Tests.Thrower.Update on 't': boom"));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.Update"), 2);
}

TEST_F(CoreTest, ComponentLookupsAcrossHierarchy) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* b = GameObject::Create("b", a->transform());
  // The deeper Probe is added first, yet the searches from root return pa first: results follow
  // the tree, not the order of adding.
  auto* pb = b->AddComponent<Probe>();
  auto* pa = a->AddComponent<Probe>();
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), pa);
  EXPECT_EQ(b->GetComponentInParent<Probe>(), pb);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(), (std::vector<Probe*>{pa, pb}));
  // b stays active itself but is inactive in the hierarchy through a, so neither Probe is found
  // unless the search is told to include inactive objects.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true), pa);
  EXPECT_EQ(engine.FindObjectOfType<Probe>(true), pa);
  EXPECT_EQ(engine.FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
  EXPECT_EQ(pa->TypeName(), "Tests.Probe");
  EXPECT_EQ(a->GetComponentByName("Tests.Probe"), pa);
}

TEST_F(CoreTest, TransformWorldAndLocalWithKeepWorld) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  parent->transform()->set_position({10, 0, 0});
  parent->transform()->set_localEulerAngles({0, 0, 90});
  parent->transform()->set_localScale({2, 2, 1});
  child->transform()->set_position({10, 4, 0});
  child->transform()->SetParent(parent->transform(), true);
  Vector3 wp = child->transform()->position();
  EXPECT_NEAR(wp.x, 10, 1e-4);
  EXPECT_NEAR(wp.y, 4, 1e-4);
  Vector3 lp = child->transform()->localPosition();
  EXPECT_NEAR(lp.x, 2, 1e-4);  // 4 up in the world is 2 along the rotated, doubled x axis
  EXPECT_NEAR(lp.y, 0, 1e-4);
  EXPECT_NEAR(child->transform()->eulerAngles().z, 0, 1e-4) << "world rotation kept";
  // The world angle of 0 is the parent's 90 plus the local angle, hence -90.
  EXPECT_NEAR(child->transform()->localEulerAngles().z, -90, 1e-4);

  GameObject* other = GameObject::Create("other");
  other->transform()->set_localPosition({1, 1, 0});
  // With false the local values stay as they are, and the object moves in the world instead.
  other->transform()->SetParent(parent->transform(), false);
  EXPECT_EQ(other->transform()->localPosition(), (Vector3{1, 1, 0}));
  EXPECT_EQ(parent->transform()->GetChild(1), other->transform());
  other->transform()->SetAsFirstSibling();
  EXPECT_EQ(other->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(child->transform()->GetSiblingIndex(), 1);
}

TEST_F(CoreTest, InstantiateDeepCopiesAndRepointsInternalRefs) {
  GameObject* outside = GameObject::Create("outside");
  GameObject* tpl = engine.CreateTemplate("Coin");
  GameObject* kid = GameObject::Create("kid", tpl->transform());
  auto* p = tpl->AddComponent<Probe>();
  auto* kp = kid->AddComponent<Probe>();
  // Two references stay inside the template, one to an object and one to a component, and a third
  // leads out of it. The copy must point the first two at its own parts, or using the copy would
  // alter the template.
  p->other = kid;
  p->peer = kp;
  kp->other = outside;
  kid->transform()->set_localPosition({3, 0, 0});
  EXPECT_TRUE(calls.empty()) << "templates get no lifecycle calls";

  GameObject* copy = Instantiate(tpl);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Coin(Clone)");
  auto* cp = copy->GetComponent<Probe>();
  ASSERT_NE(cp, p);
  GameObject* ckid = copy->transform()->Find("kid")->gameObject();
  EXPECT_EQ(cp->other.get(), ckid);
  EXPECT_EQ(cp->peer.get(), ckid->GetComponent<Probe>());
  EXPECT_EQ(ckid->GetComponent<Probe>()->other.get(), outside) << "outside refs stay";
  EXPECT_EQ(ckid->transform()->localPosition().x, 3);
  // Awake for the whole copy before any OnEnable.
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.Awake", "p.OnEnable", "p.OnEnable"}));
}

TEST_F(CoreTest, PauseResumeQuitBroadcast) {
  GameObject::Create("a")->AddComponent<Probe>();
  Frame();
  calls.clear();
  engine.SetPaused(true);
  // Setting the state the engine already has sends nothing, and the second Quit below is silent
  // too.
  engine.SetPaused(true);
  engine.SetPaused(false);
  engine.Quit();
  engine.Quit();
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Pause", "p.Resume", "p.Quit"}));
  EXPECT_TRUE(engine.app().quitRequested);
}

TEST_F(CoreTest, SignalListenerBoundToObjectDisconnectsOnDestroy) {
  Signal<int> sig;
  int heard = 0, free = 0;
  GameObject* go = GameObject::Create("listener");
  sig.Connect(go, [&](int v) { heard += v; });
  auto c = sig.Connect([&](int v) { free += v; });
  // The values 1, 2 and 4 give a different sum for each set of emissions heard: free ends at 1 + 2
  // = 3, and the bound listener at 1.
  sig.Emit(1);
  Object::Destroy(go);
  Frame();
  sig.Emit(2);
  c.Disconnect();
  sig.Emit(4);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(free, 3);
  EXPECT_EQ(sig.listener_count(), 0u);
}

TEST_F(CoreTest, TimeScaleSeparatesGameAndRealClocks) {
  Frame();
  Time::set_timeScale(0.5f);
  Frame();
  EXPECT_NEAR(Time::deltaTime(), 0.5f / 60, 1e-6);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60, 1e-6);
  Time::set_timeScale(0);
  Frame();
  EXPECT_EQ(Time::deltaTime(), 0);
  // Three frames have passed on the real clock, but game time has moved by 1 + 0.5 + 0 = 1.5 of
  // them.
  EXPECT_NEAR(Time::unscaledTime(), 3.0f / 60, 1e-6);
  EXPECT_NEAR(Time::time(), 1.5f / 60, 1e-6);
  EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(CoreTest, MainThreadQueueRunsInArrivalOrderOncePerFrame) {
  std::vector<int> order;
  MainThreadQueue::Enqueue([&] {
    order.push_back(1);
    // Queued while the queue is being run, so it waits for the next frame. If it ran at once, a
    // callback that queues itself again could hold up the frame forever.
    MainThreadQueue::Enqueue([&] { order.push_back(3); });
  });
  MainThreadQueue::Enqueue([&] { order.push_back(2); });
  Frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  Frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(CoreTest, ActivityChangedDuringABuildIsAppliedAfterIt) {
  GameObject* existing = GameObject::Create("existing");
  existing->SetActive(false);
  existing->AddComponent<Probe>()->tag = "e";
  calls.clear();
  engine.BeginBuild(nullptr);
  existing->SetActive(true);
  EXPECT_TRUE(calls.empty());
  engine.EndBuild();
  EXPECT_EQ(calls, (std::vector<std::string>{"e.Awake", "e.OnEnable"}));
}

TEST_F(CoreTest, TemplateMadeDuringABuildLeavesTheBuildTargetAlone) {
  engine.scenes().Register("S", "S.unity", [] {
    // If the template stayed the build target, "after" would miss both its scene and its hooks.
    Engine::Current().CreateTemplate("tpl");
    GameObject::Create("after")->AddComponent<Probe>();
  });
  engine.scenes().LoadScene("S");
  Frame();
  GameObject* after = engine.FindGameObject("after");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->scene(), engine.scenes().GetActiveScene());
  EXPECT_EQ(calls.front(), "p.Awake");
}

namespace {
// A subclass that leaves out ENG_COMPONENT but adds hooks of its own.
class ProbeWithFixedStep : public Probe {
 public:
  void FixedUpdate() override { Note(tag + ".FixedUpdate"); }
};
// Inherits Update from Probe; overrides nothing itself.
class QuietProbe : public Probe {
  ENG_COMPONENT(QuietProbe, "Tests.QuietProbe")
};
}  // namespace

// The frame loop calls only the hooks a class overrides, its bases' included; a class without its
// own ENG_COMPONENT still gets each of its hooks.
TEST_F(CoreTest, EveryOverriddenFrameHookIsCalledWhateverTheClassChain) {
  auto* a = GameObject::Create("a")->AddComponent<ProbeWithFixedStep>();
  auto* b = GameObject::Create("b")->AddComponent<QuietProbe>();
  a->tag = "a";
  b->tag = "b";
  // As long as one stepped frame, so exactly one FixedUpdate is expected in the frame that is
  // counted.
  engine.time().fixedDeltaTime = 1.0f / 60;
  // Gets Awake, Start and the other first calls out of the way before the list is cleared.
  Frame();
  calls.clear();
  Frame();
  auto count = [&](const std::string& s) { return std::count(calls.begin(), calls.end(), s); };
  EXPECT_EQ(count("a.FixedUpdate"), 1);
  EXPECT_EQ(count("a.Update"), 1);
  EXPECT_EQ(count("a.LateUpdate"), 1);
  EXPECT_EQ(count("b.Update"), 1) << "inherited from Probe";
  EXPECT_EQ(count("b.LateUpdate"), 1);
}

// A builder may take back what it made before the build ends: the rest still wakes.
TEST_F(CoreTest, ObjectDestroyedImmediatelyDuringABuildIsLeftOutOfItsHooks) {
  engine.scenes().Register("S", "S.unity", [] {
    GameObject* gone = GameObject::Create("gone");
    gone->AddComponent<Probe>()->tag = "g";
    GameObject::Create("kept")->AddComponent<Probe>()->tag = "k";
    // gone was made first, so its Awake would head the list if it were still woken; "k.Awake" in
    // front shows that it was not.
    Object::DestroyImmediate(gone);
  });
  engine.scenes().LoadScene("S");
  Frame();
  EXPECT_EQ(engine.FindGameObject("gone"), nullptr);
  EXPECT_EQ(calls.front(), "k.Awake");
}
