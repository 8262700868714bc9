/*
 * Moves a character's motion state machine through waiting, biting, settling and reacting, with
 * the eating sounds. Without a machine, Take and Settle run their follow-up at once so the
 * caller's flow goes on, while HappyEnding returns false and does not run it.
 */
#include "game/core/character/bite.h"

namespace Character::Bite {

using Framework::AudioHelper;

void Await(MotionStateMachine* m) {
  if (m && !m->IsEating()) m->ChangeState(m->WaitState, true);
}

void LetGo(MotionStateMachine* m) {
  AudioHelper::StopSound(ESound::eating);
  if (m && !m->IsEating()) m->ChangeState(m->IdleState, true);
}

void Take(MotionStateMachine* m, ESound sound, std::function<void()> then, Eat eat) {
  if (!m) {
    if (then) then();
    return;
  }
  m->ChangeState(
      m->*eat, false,
      [sound] {
        // Stopped first so that a quick second bite restarts the sound instead of overlapping it.
        AudioHelper::StopSound(sound);
        AudioHelper::PlaySound(sound);
      },
      std::move(then));
}

void Settle(MotionStateMachine* m, bool held, std::function<void()> then) {
  if (!m) {
    if (then) then();
    return;
  }
  m->ChangeState(held ? static_cast<IState&>(m->WaitState) : static_cast<IState&>(m->IdleState),
                 true, std::move(then), nullptr);
}

bool HappyEnding(MotionStateMachine* m, std::function<void()> then, Pose reaction) {
  if (!m) return false;
  eng::Ref<MotionStateMachine> ref = m;
  m->ChangeState(m->*reaction, false, nullptr, [ref, then = std::move(then)] {
    if (then) then();
    // Looked up again through the Ref, as the machine may be gone by now, perhaps through the
    // follow-up itself.
    if (MotionStateMachine* mm = ref.get()) mm->ChangeState(mm->IdleState, true);
  });
  return true;
}

}  // namespace Character::Bite
