/*
 * Drives a character's motion states in a running engine and checks which skeleton animation plays
 * and which callbacks run, and when. The fixture builds one template; tests spawn copies of it,
 * step the engine in sixtieth-second frames and read track 0 back by name. Callbacks append a word
 * to one shared list, so its order and length show what ran. A test that spawns a character steps
 * 0.1 s before it changes anything, so the copy is already idling. Waits are chosen to fall just
 * before or just after an animation's end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/platform/random.h"
#include "game/core/character/bite.h"
#include "game/core/character/motion_state_machine.h"
#include "game/core/service_locator.h"

using namespace eng;
using Character::MotionStateMachine;
using T = EAnimationSkeletonType;

namespace {

struct CharacterTest : ::testing::Test {
  Engine engine;
  ScopedLogCapture log;
  // Source of the copies Spawn makes. A change made here before Spawn reaches the copy, as the
  // test with the emptied food list needs.
  GameObject* templ = nullptr;
  std::vector<std::string> calls;

  // The fixed seed makes the random draws repeat from run to run, so tests that count distinct or
  // repeated animations don't flicker. The statics are reset before the template is built, so
  // services left by an earlier test don't reach it.
  void SetUp() override {
    ServiceLocator::ResetStatics();
    Random::SetSeed(7);
    templ = Character::BuildCharacterTemplate("Hero", "character", "girl/default");
  }
  MotionStateMachine* Spawn() { return Instantiate(templ)->GetComponent<MotionStateMachine>(); }
  void Run(double seconds) {
    // Rounding keeps a product that lands just under a whole number from losing a frame: 1.4 s is
    // 84 steps.
    for (long i = 0, n = std::lround(seconds * 60); i < n; ++i) engine.Step(1.0 / 60);
  }
  static TrackEntry* Current(MotionStateMachine* m) {
    return m->Animator()->Skeleton()->state().GetCurrent(0);
  }
  // Gives "-" for an empty track, so a comparison fails with a readable name instead of
  // dereferencing null.
  static std::string Playing(MotionStateMachine* m) {
    TrackEntry* e = Current(m);
    return e ? e->animationName() : "-";
  }
  // The word is captured by value because the callback runs frames later, after the argument is
  // gone. The captured fixture must outlive the callback.
  std::function<void()> Note(std::string what) {
    return [this, what] { calls.push_back(what); };
  }
};

}  // namespace

TEST(AnimationSkeletonType, NamesMatchTheSkeletonData) {
  EXPECT_EQ(AnimationName(T::eat), "eat");
  EXPECT_EQ(AnimationName(T::idle), "idle");
  EXPECT_EQ(AnimationName(T::suprise2), "suprise2");
  EXPECT_EQ(AnimationName(T::drink), "drink");
  EXPECT_EQ(AnimationName(T::eat10), "eat10");
  // A value outside the named types gives an empty string. The loop further down looks every table
  // entry up in the skeleton data, so a respelled name such as "suprise2" would fail there.
  EXPECT_EQ(AnimationName(static_cast<T>(22)), "");
  Engine engine;
  const SkeletonData& data = SkeletonLibrary::Instance().Get("character");
  for (auto name : kAnimationSkeletonNames)
    EXPECT_NE(data.FindAnimation(name), nullptr) << "character.json lacks " << name;
}

TEST_F(CharacterTest, TemplateCopyIdlesOnLoopWithItsOwnStates) {
  MotionStateMachine* a = Spawn();
  MotionStateMachine* b = Spawn();
  Run(0.1);
  EXPECT_EQ(Playing(a), "idle");
  ASSERT_TRUE(Current(a));
  EXPECT_TRUE(Current(a)->loop);
  ASSERT_NE(a->CharacterMouth(), nullptr);
  EXPECT_TRUE(a->CharacterMouth()->IsChildOf(a->transform()));

  // Each copy's states drive its own skeleton, not the template's or the other copy's.
  a->ChangeState(a->HappyState, false);
  Run(0.1);
  EXPECT_EQ(Playing(a), "happy");
  EXPECT_EQ(Playing(b), "idle");
  EXPECT_EQ(a->HappyState.Animator.get(), a->Animator());
}

// The first callback comes soon after the change, the second when the animation ends. Happy
// replaces the wait pose 0.3 s in, so "b" would have come due at 1.0 s, in the middle of happy.
// "d" is still absent 1.4 s into happy and present at 1.6 s, either side of its 1.5 s length.
TEST_F(CharacterTest, NewerChangeDropsTheOlderCallbacks) {
  MotionStateMachine* m = Spawn();
  Run(0.1);
  m->ChangeState(m->WaitState, false, Note("a"), Note("b"));
  Run(0.3);  // ready_to_eat lasts 1.0 s
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  m->ChangeState(m->HappyState, false, Note("c"), Note("d"));
  Run(1.4);  // happy lasts 1.5 s
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
  Run(0.2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "d"}));
  Run(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "d"})) << "b never runs";
}

TEST_F(CharacterTest, LoopingStateCompletesOnceAtTheEndOfTheFirstLoop) {
  MotionStateMachine* m = Spawn();
  Run(0.1);
  m->ChangeState(m->IdleState, true, nullptr, Note("done"));
  Run(1.9);  // idle lasts 2.0 s
  EXPECT_TRUE(calls.empty());
  Run(0.2);
  EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
  // Takes the total to 6.5 s, past the loop ends at 4.0 s and 6.0 s, where a callback kept after
  // the first loop would run again.
  Run(4.5);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(Playing(m), "idle") << "still looping";
}

TEST_F(CharacterTest, ExitFreezesAndTheNextStatePlays) {
  MotionStateMachine* m = Spawn();
  Run(0.1);
  // Idle is playing by now, yet no state is current until the first ChangeState.
  EXPECT_EQ(m->GetCurrentState(), nullptr);
  m->ChangeState(m->SpicyState, false);
  EXPECT_EQ(m->GetCurrentState(), &m->SpicyState);
  Run(0.5);
  m->ChangeState(m->SourState, false);
  EXPECT_EQ(Playing(m), "sour");
  // Leaving a state freezes the animation. A zero scale left over from spicy would hold sour on
  // its first frame, so both the track's and the handler's scales must be back at 1. No frame is
  // stepped in between: the change takes effect within the call.
  EXPECT_FLOAT_EQ(Current(m)->timeScale, 1);
  EXPECT_FLOAT_EQ(m->Animator()->StateTimeScale(), 1);
}

TEST_F(CharacterTest, EatingIsOnlyTheDalgonaState) {
  MotionStateMachine* m = Spawn();
  Run(0.1);
  EXPECT_FALSE(m->IsEating());
  m->ChangeState(m->EatDalgonaState, false);
  EXPECT_TRUE(m->IsEating());
  // The food state plays eat animations too, but doesn't count as eating.
  m->ChangeState(m->EatFoodState, false);
  EXPECT_FALSE(m->IsEating());
  m->ChangeState(m->EatDalgonaState, false);
  m->ChangeState(m->IdleState, true);
  EXPECT_FALSE(m->IsEating());
}

TEST_F(CharacterTest, DalgonaEatingDrawsAnewAtEveryEntry) {
  MotionStateMachine* m = Spawn();
  Run(0.1);
  const std::set<std::string> ten = {"eat",  "eat10", "eat2", "eat3", "eat4",
                                     "eat5", "eat6",  "eat7", "eat8", "eat9"};
  std::set<std::string> seen;
  bool repeated = false;
  std::string last;
  for (int i = 0; i < 60; ++i) {
    m->ChangeState(m->EatDalgonaState, false);
    std::string now = Playing(m);
    EXPECT_TRUE(ten.count(now)) << now;
    // The empty starting value matches no animation, so the first round can't count as a repeat.
    // With even draws from ten, 59 neighbouring pairs without a repeat have a chance of about 0.2
    // percent.
    repeated |= now == last;
    last = now;
    seen.insert(now);
  }
  EXPECT_GE(seen.size(), 8u);
  EXPECT_TRUE(repeated) << "the same animation may come twice in a row";
  EXPECT_EQ(m->EatDalgonaState.AnimationTypes().size(), 10u);
}

TEST_F(CharacterTest, EatFoodPlaysOneBiteThatCompletes) {
  MotionStateMachine* m = Spawn();
  Run(0.1);
  m->ChangeState(m->EatFoodState, false, nullptr, Note("bite"));
  std::string anim = Playing(m);
  // A search that may start only at position 0 is a prefix test: "eat3" gives 0, while
  // "ready_to_eat" gives npos.
  EXPECT_EQ(anim.rfind("eat", 0), 0u) << anim;
  Run(1.4);  // the bites last at most 1.3 s
  EXPECT_EQ(calls, (std::vector<std::string>{"bite"}));
  for (int i = 0; i < 20; ++i) {
    T t = m->GetRandomEatFoodAnim();
    EXPECT_NE(std::find(m->_eatFoodAnims.begin(), m->_eatFoodAnims.end(), t),
              m->_eatFoodAnims.end());
  }
}

TEST_F(CharacterTest, EatStateWithoutAnimationsIdlesAndStillCompletes) {
  // Emptied on the template before the copy is made, so the spawned character starts with no food
  // animations.
  templ->GetComponent<MotionStateMachine>()->_eatFoodAnims.clear();
  MotionStateMachine* m = Spawn();
  Run(0.1);
  log.sink().Clear();
  m->ChangeState(m->EatFoodState, false, nullptr, Note("end"));
  EXPECT_EQ(Playing(m), "idle");
  // Entering again replaces the first entry's callback, so a single "end" is expected once idle's
  // 2.0 s have passed. This second entry and the second random draw would each add a warning if
  // the warnings weren't given once per list.
  m->ChangeState(m->EatFoodState, false, nullptr, Note("end"));
  EXPECT_EQ(m->GetRandomEatFoodAnim(), T::idle);
  EXPECT_EQ(m->GetRandomEatFoodAnim(), T::idle);
  Run(2.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
  EXPECT_EQ(log.sink().Count(LogLevel::Warning), 2) << "one per list, once each";
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
}

TEST_F(CharacterTest, EatDoneTakesTheTypeItsUserSets) {
  MotionStateMachine* m = Spawn();
  Run(0.1);
  m->EatDoneState.SetAnimationType(T::happy2);
  m->ChangeState(m->EatDoneState, false);
  EXPECT_EQ(Playing(m), "happy2");
  EXPECT_EQ(m->EatDoneState.GetAnimationSkeletonType(), T::happy2);
}

TEST_F(CharacterTest, SetAnimationPosesFrozenUntilPlayed) {
  MotionStateMachine* m = Spawn();
  SkeletonAnimationHandler* h = m->Animator();
  Run(0.1);
  h->SetAnimation(T::happy, false, Note("first"));
  h->SetAnimation(T::happy, false, Note("second"));
  // Longer than happy's 1.5 s, so a track that was running would have finished and called back by
  // now.
  Run(2);
  EXPECT_EQ(Playing(m), "happy");
  EXPECT_FLOAT_EQ(Current(m)->trackTime, 0) << "frozen on the first frame";
  EXPECT_TRUE(calls.empty());
  h->PlayAnimation();
  Run(1.0);
  EXPECT_GT(Current(m)->trackTime, 0.9f);
  // Makes 1.6 s of play in all, just past the end of happy, where both callbacks run in the order
  // they were given.
  Run(0.6);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})) << "combined, not replaced";
}

TEST_F(CharacterTest, StopWhenCompletePausesAtTheNextEnd) {
  MotionStateMachine* m = Spawn();
  SkeletonAnimationHandler* h = m->Animator();
  Run(0.1);
  h->PlayAnimation(T::idle, true);
  h->StopWhenCompleteAnimation();
  // Idle loops, so the stop waits for the loop end at 2.0 s. After that the time scale is 0 and
  // the track time must hold still for another second.
  Run(2.1);
  EXPECT_FLOAT_EQ(h->StateTimeScale(), 0);
  float frozen = Current(m)->trackTime;
  Run(1);
  EXPECT_FLOAT_EQ(Current(m)->trackTime, frozen);
}

TEST_F(CharacterTest, ClearCallbackDropsThePendingCompletion) {
  MotionStateMachine* m = Spawn();
  Run(0.1);
  m->ChangeState(m->SurpriseState, false, nullptr, Note("end"));
  // Called after the change, so the completion is already registered when it is dropped.
  m->Animator()->ClearCallback();
  Run(1.5);
  EXPECT_TRUE(calls.empty());
}

TEST_F(CharacterTest, LengthsSkinsAndSettings) {
  MotionStateMachine* m = Spawn();
  SkeletonAnimationHandler* h = m->Animator();
  Run(0.1);
  EXPECT_FLOAT_EQ(h->GetAnimationLength(T::eat), 1.2f);
  EXPECT_FLOAT_EQ(h->GetAnimationLength(T::idle), 2.0f);

  h->SetSkin("boy/chef");
  EXPECT_EQ(h->Skeleton()->skinName(), "boy/chef");
  h->SetSkin("boy/astronaut");
  EXPECT_EQ(h->Skeleton()->skinName(), "boy/chef") << "unknown skin keeps the old one";

  h->set_TimeScale(2);
  EXPECT_FLOAT_EQ(h->Skeleton()->timeScale, 2);
  h->set_SortingOrder(5);
  EXPECT_EQ(h->SortingOrder(), 5);
  h->set_MaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  EXPECT_EQ(h->MaskInteraction(), SpriteMaskInteraction::VisibleInsideMask);

  // Cleared so that the names found below come from this call and not from the skin warning or
  // start-up.
  log.sink().Clear();
  h->GetAllAnimationName();
  EXPECT_TRUE(log.Contains("idle,") && log.Contains("eat10,") && log.Contains("suprise2,"))
      << "names each followed by a comma";
}

TEST_F(CharacterTest, MissingAnimationHasNoLength) {
  GameObject* cat = GameObject::Create("Cat");
  cat->AddComponent<SkeletonAnimation>()->skeletonDataName = "cat";
  auto* h = cat->AddComponent<SkeletonAnimationHandler>();
  EXPECT_FLOAT_EQ(h->GetAnimationLength(T::ready_to_eat), 0);
  EXPECT_FLOAT_EQ(h->GetAnimationLength(T::eat), 0.8f);
}

// The shared bite: the wait pose while held out, the bite, then the pose the hand asks for as its
// continuation runs; a finished food's reaction plays once and the character idles after it.
// Without a character each step's continuation runs at once, and the ending reports it ran none.
TEST_F(CharacterTest, BiteRoutineRunsItsStepsInOrder) {
  namespace Bite = Character::Bite;
  MotionStateMachine* m = Spawn();
  Run(0.1);
  Bite::Await(m);
  Run(0.1);
  EXPECT_EQ(Playing(m), "ready_to_eat");
  Bite::Take(m, ESound::eating, [&] {
    calls.push_back("bitten");
    // Settling inside the bite's continuation, with the food still held, brings back the waiting
    // pose instead of idle.
    Bite::Settle(m, true, Note("settled"));
  });
  Run(0.1);
  EXPECT_TRUE(m->IsEating());
  Bite::Await(m);  // a press during a bite leaves it running
  Bite::LetGo(m);
  EXPECT_TRUE(m->IsEating());
  Run(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"bitten", "settled"}));
  EXPECT_EQ(Playing(m), "ready_to_eat") << "still held";
  // The reaction is passed as a pointer to member, so it selects that state on the character
  // given. The result tells the caller whether the callback will run.
  EXPECT_TRUE(Bite::HappyEnding(m, Note("ended"), &MotionStateMachine::SourState));
  Run(0.1);
  EXPECT_EQ(m->GetCurrentState(), &m->SourState);
  Run(4);
  EXPECT_EQ(calls.back(), "ended");
  EXPECT_EQ(Playing(m), "idle");

  calls.clear();
  Bite::Take(nullptr, ESound::eating, [&] { Bite::Settle(nullptr, false, Note("at once")); });
  EXPECT_EQ(calls, (std::vector<std::string>{"at once"}));
  // With no character the callback is dropped, not run at once as Settle does, so the caller has
  // to act on the false result. The list still holds one word afterwards.
  EXPECT_FALSE(Bite::HappyEnding(nullptr, Note("never")));
  EXPECT_EQ(calls.size(), 1u);
}
