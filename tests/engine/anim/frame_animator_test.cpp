/*
 * Drives a FrameAnimator with three small states and records each sprite name it hands to
 * spriteSetter. Tests set triggers or call Play, step the engine in 0.05 s frames and compare the
 * current state and the recorded names. At 10 sprites a second, two steps make one sprite.
 */
#include <gtest/gtest.h>

#include "engine/anim/frame_animator.h"
#include "engine/core/engine.h"

using namespace eng;

namespace {
struct FrameAnimatorTest : ::testing::Test {
  Engine engine;
  ScopedLogCapture log;
  FrameAnimator* anim = nullptr;
  std::vector<std::string> shown;
  void SetUp() override {
    auto* go = GameObject::Create("chef");
    // Kept inactive until states, transitions and the setter are in place, so that the animator
    // starts with idle and its first sprite is recorded too.
    go->SetActive(false);
    anim = go->AddComponent<FrameAnimator>();
    anim->AddState({"idle", {"idle0", "idle1"}, 10, true, ""});
    anim->AddState({"hit", {"hit0", "hit1", "hit2"}, 10, false, "idle"});
    anim->AddState({"dead", {"dead0"}, 10, false, ""});
    // The parts are source state, trigger and target; the star matches whatever state is current.
    anim->AddTransition({"*", "hit", "hit"});
    anim->AddTransition({"hit", "die", "dead"});
    anim->spriteSetter = [this](GameObject&, const std::string& s) { shown.push_back(s); };
    go->SetActive(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.05);
  }
};
}  // namespace

TEST_F(FrameAnimatorTest, LoopsFramesAndHandsEachNewSpriteToTheSetter) {
  EXPECT_EQ(anim->currentStateName(), "idle");
  Frames(4);  // 0.2 s at 10 fps: idle1, then idle0 again
  // Four steps give three entries, as the setter is called on a change of sprite, not on each
  // step.
  EXPECT_EQ(shown, (std::vector<std::string>{"idle0", "idle1", "idle0"}));
}

TEST_F(FrameAnimatorTest, TriggerTakesATransitionOnceAndAOneShotStateGoesOnToItsNext) {
  anim->SetTrigger("hit");
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "hit");
  EXPECT_FALSE(anim->GetTrigger("hit"));  // used up
  Frames(6);                              // 0.3 s of three frames, then back to idle
  EXPECT_EQ(anim->currentStateName(), "idle");
  // idle1 is missing because the trigger is taken in the first step, before 0.1 s have passed.
  EXPECT_EQ(shown, (std::vector<std::string>{"idle0", "hit0", "hit1", "hit2", "idle0"}));
}

TEST_F(FrameAnimatorTest, TriggerWithoutATransitionFromHereWaitsUntilResetOrUsable) {
  anim->SetTrigger("die");  // only leaves "hit"
  Frames(2);
  EXPECT_EQ(anim->currentStateName(), "idle");
  EXPECT_TRUE(anim->GetTrigger("die"));
  anim->SetTrigger("hit");
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "hit");
  // The waiting die trigger is taken one step after hit was entered: a step takes one transition,
  // not both.
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "dead");
  anim->Play("idle");
  anim->SetTrigger("die");
  anim->ResetTrigger("die");
  anim->SetTrigger("hit");
  // Two steps are 0.1 s, less than the 0.3 s of hit. A die trigger still waiting would have led on
  // to dead by now.
  Frames(2);
  EXPECT_EQ(anim->currentStateName(), "hit");
}

TEST_F(FrameAnimatorTest, PlayUnknownStateLogsAndKeepsTheCurrentOne) {
  anim->Play("dance");
  EXPECT_EQ(anim->currentStateName(), "idle");
  EXPECT_TRUE(log.Contains("no state 'dance'"));
  anim->SetInt("coins", 3);
  anim->SetBool("angry", true);
  EXPECT_EQ(anim->GetInt("coins"), 3);
  EXPECT_TRUE(anim->GetBool("angry"));
  EXPECT_FLOAT_EQ(anim->GetFloat("unset"), 0);
}
