#include <gtest/gtest.h>

#include "tests/game/cooking/drink_rig.h"

#include "engine/tween/tween.h"
#include "game/cooking/bubbletea/bubble_tea_game_config.h"

using namespace BubbleTeaGame;

namespace {

struct Calls {
  int resumed = 0, paused = 0, completed = 0;
};

BubbleTeaCup* Register(DrinkRig& rig, Calls& calls) {
  return rig.drink->RegisterDrink([&] { ++calls.resumed; }, [&] { ++calls.paused; },
                                  [&] { ++calls.completed; });
}

// The drinking flag starts set: the first frame outside the mouth's reach reports a pause even
// though nothing drank, and a drag that starts at the mouth drinks only once it left and came
// back.
TEST(DrinkingTest, TheFlagStartsSetSoTheFirstFrameAwayReportsAPause) {
  DrinkRig rig({.bubbles = 2});
  Calls calls;
  Register(rig, calls)->SetEnableCollider(true);
  EXPECT_TRUE(rig.drink->IsDrinking());
  rig.drink->OnMouseDownHandle();
  rig.drink->OnMouseDragHandle(rig.Mouth());  // at the mouth from the start: nothing
  EXPECT_EQ(calls.resumed, 0);
  rig.run.Step(1);
  EXPECT_FLOAT_EQ(rig.Tea(), 2.6f);
  rig.drink->OnMouseDragHandle(DrinkRig::Far());
  EXPECT_EQ(calls.paused, 1);
  rig.drink->OnMouseDragHandle(DrinkRig::Far());
  EXPECT_EQ(calls.paused, 1);  // once per leaving
  rig.drink->OnMouseDragHandle(rig.Mouth());
  EXPECT_EQ(calls.resumed, 1);
  rig.run.Step(0.5);
  EXPECT_LT(rig.Tea(), 2.6f);
}

// Four pearls leave at 0, 0.75, 1.5 and 2.25 s of contact; the tea drains over 6 s of contact;
// time away from the mouth does not count.
TEST(DrinkingTest, TimelineWithAnInterruption) {
  DrinkRig rig({.bubbles = 4});
  Calls calls;
  Register(rig, calls)->SetEnableCollider(true);
  rig.drink->OnMouseDownHandle();
  rig.drink->OnMouseDragHandle(DrinkRig::Far());
  rig.drink->OnMouseDragHandle(rig.Mouth());
  rig.run.Step(0.1);
  EXPECT_EQ(rig.BubblesLeft(), 3);
  rig.run.Step(0.9);  // 1 s of contact
  EXPECT_EQ(rig.BubblesLeft(), 2);
  float tea = rig.Tea();
  rig.drink->OnMouseDragHandle(DrinkRig::Far());
  rig.run.Step(3);  // away: nothing moves
  EXPECT_EQ(rig.BubblesLeft(), 2);
  EXPECT_FLOAT_EQ(rig.Tea(), tea);
  rig.drink->OnMouseDragHandle(rig.Mouth());
  rig.run.Step(0.4);  // 1.4 s
  EXPECT_EQ(rig.BubblesLeft(), 2);
  rig.run.Step(0.2);  // 1.6 s
  EXPECT_EQ(rig.BubblesLeft(), 1);
  rig.run.Step(0.75);  // 2.35 s
  EXPECT_EQ(rig.BubblesLeft(), 0);
  EXPECT_EQ(calls.completed, 0);
  rig.run.Step(3.55);  // 5.9 s
  EXPECT_EQ(calls.completed, 0);
  EXPECT_GT(rig.Tea(), 0);
  rig.run.Step(0.2);  // past 6 s
  EXPECT_EQ(calls.completed, 1);
  EXPECT_TRUE(rig.drink->IsEmptyTeaInCup());
  EXPECT_FALSE(rig.drink->_collider->enabled());
  EXPECT_EQ(rig.drink->transform()->localPosition(), eng::Vector3::zero());
  // Leaving with an empty cup clears the flag without a pause.
  int paused = calls.paused;
  rig.drink->OnMouseDragHandle(DrinkRig::Far());
  EXPECT_EQ(calls.paused, paused);
  EXPECT_FALSE(rig.drink->IsDrinking());
}

TEST(DrinkingTest, ReleaseAndRefresh) {
  DrinkRig rig({.bubbles = 1});
  Calls calls;
  Register(rig, calls);
  rig.drink->OnMouseDownHandle();
  rig.drink->OnMouseDragHandle(DrinkRig::Far());
  rig.drink->OnMouseDragHandle(rig.Mouth());
  rig.run.Step(1);
  rig.drink->OnMouseUpHandle();
  EXPECT_EQ(calls.paused, 2);
  EXPECT_FALSE(rig.drink->IsDrinking());
  EXPECT_EQ(rig.drink->transform()->localPosition(), eng::Vector3::zero());
  // Refresh fills to the fixed height at once and ends the drain until a new registration.
  rig.drink->Refresh();
  EXPECT_FLOAT_EQ(rig.Tea(), BubbleTeaCup::kRefillHeight);
  EXPECT_FALSE(rig.drink->DrinkTween().IsActive());
  rig.drink->OnMouseDragHandle(DrinkRig::Far());
  rig.drink->OnMouseDragHandle(rig.Mouth());
  rig.run.Step(1);
  EXPECT_FLOAT_EQ(rig.Tea(), BubbleTeaCup::kRefillHeight);
}

TEST(DrinkingTest, OnceThePearlsAreGonePausingAndResumingKillTheRemovals) {
  DrinkRig rig({.bubbles = 1});
  Calls calls;
  Register(rig, calls);
  rig.drink->OnMouseDragHandle(DrinkRig::Far());
  rig.drink->OnMouseDragHandle(rig.Mouth());
  rig.run.Step(0.2);
  ASSERT_EQ(rig.BubblesLeft(), 0);
  EXPECT_TRUE(rig.drink->DespawnSequence().IsActive());
  rig.drink->PauseDrink();
  EXPECT_FALSE(rig.drink->DespawnSequence().IsActive());
}

// Mend: a new removal sequence replaces the old one whether that one plays or waits paused.
TEST(DrinkingTest, ANewRemovalSequenceKillsTheOldOnePlayingOrNot) {
  for (bool playing : {false, true}) {
    SCOPED_TRACE(playing ? "old one playing" : "old one paused");
    DrinkRig rig({.bubbles = 3});
    rig.drink->RegisterDespawnBubble(3);
    eng::Sequence old = rig.drink->DespawnSequence();
    if (playing) old.Play();
    rig.run.Step(0.1);
    int left = rig.BubblesLeft();
    rig.drink->RegisterDespawnBubble(3);
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(rig.drink->DespawnSequence().IsPlaying());
    rig.run.Step(3);
    EXPECT_EQ(rig.BubblesLeft(), left);  // nothing removes pearls until drinking resumes
  }
}

TEST(DrinkingTest, AMissingCupOrStrawIsSkipped) {
  DrinkRig rig({.cup = false, .straw = false, .bubbles = 2});
  Calls calls;
  Register(rig, calls);
  EXPECT_FALSE(rig.drink->DrinkTween().IsActive());  // nothing to drain, never completes
  EXPECT_TRUE(rig.drink->IsEmptyTeaInCup());
  rig.drink->OnMouseDownHandle();
  rig.drink->OnMouseDragHandle({0, 0, 0});  // no straw: never at the mouth
  EXPECT_EQ(calls.resumed, 0);
  rig.drink->Refresh();  // a release only
  EXPECT_EQ(calls.completed, 0);
  // The pearls still leave once drinking resumes.
  rig.drink->ResumeDrink();
  rig.run.Step(2);
  EXPECT_EQ(rig.BubblesLeft(), 0);
}

// The newest pearls shake: one with two or fewer, one to four of the newest with more.
TEST(DrinkingTest, BubbleVibratingShakesTheNewestPearls) {
  struct Case {
    int bubbles, least, most;
  };
  for (Case c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{2, 1, 1}, Case{10, 1, 4}}) {
    SCOPED_TRACE(c.bubbles);
    DrinkRig rig({.bubbles = c.bubbles});
    for (int round = 0; round < 20; ++round) {
      eng::Tweens::KillAll();
      rig.drink->BubbleVibrating();
      int shaken = 0, newest = 0;
      bool run = true;
      for (int i = c.bubbles - 1; i >= 0; --i) {
        bool s = eng::Tweens::IsTweening(rig.bubbles[static_cast<size_t>(i)]->transform());
        shaken += s;
        if (s && run)
          ++newest;
        else
          run = false;
      }
      EXPECT_GE(shaken, c.least);
      EXPECT_LE(shaken, c.most);
      EXPECT_EQ(newest, shaken);  // the newest ones, without gaps
    }
  }
}

}  // namespace
