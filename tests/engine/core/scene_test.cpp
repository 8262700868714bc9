/*
 * Drives scene loads frame by frame and compares the exact order of component callbacks. Each
 * registered scene builds two objects whose Hooked components append their tag and the callback
 * name to the fixture's vector through a global pointer. A load call only makes the request; the
 * scene is built inside Step, so the callback checks come after a Frame().
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

using namespace eng;

namespace {
std::vector<std::string>* g_calls = nullptr;
void Note(const std::string& s) {
  if (g_calls) g_calls->push_back(s);
}
class Hooked : public Component {
  ENG_COMPONENT(Hooked, "Tests.Hooked")
 public:
  std::string tag;
  void Awake() override { Note(tag + ".Awake"); }
  void OnEnable() override { Note(tag + ".OnEnable"); }
  void OnDisable() override { Note(tag + ".OnDisable"); }
  void OnDestroy() override { Note(tag + ".OnDestroy"); }
};

struct SceneTest : ::testing::Test {
  std::vector<std::string> calls;
  Engine engine;
  ScopedLogCapture log;
  void SetUp() override {
    g_calls = &calls;
    auto build = [](std::string prefix) {
      return [prefix] {
        for (int i = 0; i < 2; ++i) {
          auto* h = GameObject::Create(prefix + std::to_string(i))->AddComponent<Hooked>();
          // The tag is set after AddComponent returns, yet the expected log starts with
          // "L0.Awake". Awake must therefore wait until the builder is through; run at once, it
          // would note an empty tag.
          h->tag = prefix + std::to_string(i);
        }
      };
    };
    engine.scenes().Register("Loading", "Assets/Scenes/Loading.unity", build("L"));
    engine.scenes().Register("Home", "Assets/Scenes/Home.unity", build("H"));
  }
  // From here on Note does nothing, so callbacks during the engine's destruction, or in a later
  // test, cannot write through a pointer to this fixture's vector.
  void TearDown() override { g_calls = nullptr; }
  void Frame() { engine.Step(1.0 / 60); }
};
}  // namespace

TEST_F(SceneTest, TwoPhaseBuildAndActivationLog) {
  engine.scenes().LoadScene("Loading");
  Frame();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"L0.Awake", "L1.Awake", "L0.OnEnable", "L1.OnEnable"}));
  EXPECT_TRUE(log.Contains("scene activated: Loading"));
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "Loading");
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  engine.scenes().LoadScene("Loading");
  Frame();
  GameObject* kept = GameObject::Create("kept");
  engine.DontDestroyOnLoad(kept);
  calls.clear();
  auto op = engine.scenes().LoadSceneAsync("Assets/Scenes/Home");  // path without extension
  op->allowSceneActivation = false;
  // Two seconds of game time, far more than the load needs: progress must stop at 0.9, and the old
  // scene must not be touched while permission is withheld.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(calls.empty());
  // One load is still pending, so a second request is rejected at once instead of being queued.
  auto second = engine.scenes().LoadSceneAsync("Loading");
  EXPECT_TRUE(second->rejected());
  EXPECT_TRUE(log.Contains("ignored"));
  op->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(op->isDone());
  // The old scene goes completely, OnDisable for both objects and then OnDestroy for both, before
  // the first Awake of the new one.
  EXPECT_EQ(calls, (std::vector<std::string>{"L0.OnDisable", "L1.OnDisable", "L0.OnDestroy",
                                             "L1.OnDestroy", "H0.Awake", "H1.Awake", "H0.OnEnable",
                                             "H1.OnEnable"}));
  EXPECT_EQ(engine.FindGameObject("kept"), kept) << "kept-alive objects survive";
  EXPECT_EQ(engine.FindGameObject("L0"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithError) {
  auto op = engine.scenes().LoadSceneAsync("Nowhere");
  EXPECT_TRUE(op->rejected());
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
  EXPECT_FALSE(engine.scenes().loadPending());
}
