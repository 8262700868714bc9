#include <gtest/gtest.h>

#include "engine/anim/skeleton.h"
#include "engine/async/routine.h"
#include "engine/core/engine.h"
#include "engine/tween/tween.h"

// The frame phase order is the contract every game Part is built on; this pins it end to end.
using namespace eng;

namespace {

std::vector<std::string>* g_log = nullptr;
void Note(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

class Recorder : public Component {
  ENG_COMPONENT(Recorder, "Tests.Recorder")
 public:
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
};

// Notes where the engine's own modules act, by watching the phases around them.
struct Watcher : Module {
  void OnPhase(Phase p) override {
    if (p == Phase::Render) Note("Render");
  }
};

Routine EveryFrame() {
  for (;;) {
    co_await NextFrame();
    Note("Routine");
  }
}
Routine EndOfFrames() {
  for (;;) {
    co_await WaitForEndOfFrame();
    Note("EndOfFrame");
  }
}

}  // namespace

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
  std::vector<std::string> log;
  g_log = &log;
  {
    Engine engine;
    engine.time().fixedDeltaTime = 1.0f / 60;
    GameObject* go = GameObject::Create("rec");
    auto* rec = go->AddComponent<Recorder>();
    auto* skel = go->AddComponent<SkeletonAnimation>();
    skel->skeletonDataName = "cat";
    engine.GetModule<Watcher>();
    engine.Step(1.0 / 60);  // Start runs; routines start afterwards
    StartRoutine(rec, EveryFrame());
    StartRoutine(rec, EndOfFrames());
    float v = 0;
    Tweens::To([&] { return v; },
               [&](float x) {
                 v = x;
                 Note("Tween");
               },
               1.0f, 10.0f);
    ASSERT_NE(skel->state().SetAnimation(0, "eat", true), nullptr);
    skel->state().Event.Connect([](TrackEntry*, const SkeletonEvent&) { Note("Animation"); });
    engine.Step(1.0 / 60);  // settle: first resumes
    log.clear();
    for (int i = 0; i < 40; ++i) engine.Step(1.0 / 60);  // a bite event falls in here
    // Take one frame that has an animation event in it.
    auto frameStart = log.begin();
    for (auto it = log.begin(); it != log.end(); ++it) {
      if (*it == "FixedUpdate") frameStart = it;
      if (*it == "Animation") break;
    }
    std::vector<std::string> frame;
    for (auto it = frameStart; it != log.end(); ++it) {
      frame.push_back(*it);
      if (*it == "EndOfFrame") break;
    }
    EXPECT_EQ(frame, (std::vector<std::string>{"FixedUpdate", "Update", "Routine", "Tween",
                                               "LateUpdate", "Animation", "Render", "EndOfFrame"}));
  }
  g_log = nullptr;
}
