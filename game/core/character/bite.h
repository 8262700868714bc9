#pragma once
#include <functional>

#include "game/core/audio/audio_manager.h"
#include "game/core/character/motion_state_machine.h"

// The bite routine of every food the shows feed the streamer, in its steps: the wait pose while
// a food is held out, the bite (an eating animation with the food's sound as it starts), the
// pose after it, the chewing sound stopped with the idle pose when the food is let go, and the
// happy ending of a finished food (a reaction once, then idle). Each step is one change of the
// character's state; a step without a character runs its continuation at once.
namespace Character::Bite {

// One of the character's single-animation poses (happy, sour, spicy, surprised, eat-done).
using Pose = SingleAnimationState MotionStateMachine::*;
// One of its eating animations (the bite or the chew of a food).
using Eat = RandomAnimationState MotionStateMachine::*;

// The wait pose while a food is held out; none while a bite runs.
void Await(MotionStateMachine* m);
// The chewing sound stopped and the idle pose; none while a bite runs.
void LetGo(MotionStateMachine* m);
// One bite: the eating animation `eat` with `sound` (started afresh) as it starts; `then` when
// the animation ends.
void Take(MotionStateMachine* m, ESound sound, std::function<void()> then = {},
          Eat eat = &MotionStateMachine::EatDalgonaState);
// After a bite: the wait pose while the food is still held, else idle; `then` as it starts.
void Settle(MotionStateMachine* m, bool held, std::function<void()> then = {});
// A finished food: `reaction` once; when it ends, `then` and the idle pose. False, and nothing
// runs, without a character.
bool HappyEnding(MotionStateMachine* m, std::function<void()> then = {},
                 Pose reaction = &MotionStateMachine::HappyState);

}  // namespace Character::Bite
