/*
 * Checks that a routine waiting on a tween resumes whether the tween completes, is killed, or
 * completes but stays alive.
 */
#include <gtest/gtest.h>

#include "engine/tween/tween_await.h"
#include "tween_fixture.h"

using namespace eng;

namespace {

class Host : public Component {
  ENG_COMPONENT(Host, "Tests.TweenAwaitHost")
};

// Taken by value, the tween and text live in the coroutine's frame after this call returns; `log`
// must outlive the routine.
Routine AwaitThenNote(Tween t, std::vector<std::string>* log, std::string what) {
  co_await WaitForTween(t);
  log->push_back(what);
}

}  // namespace

TEST_F(TweenTest, RoutinesResumeWhenTheTweenCompletesOrDies) {
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  Tween done = Linear(1, 0.5f);
  Tween killed = Linear(1, 5);
  Tween kept = Linear(1, 0.5f).SetAutoKill(false);
  Routines::Start(host, AwaitThenNote(done, &log, "done"));
  Routines::Start(host, AwaitThenNote(killed, &log, "killed"));
  Routines::Start(host, AwaitThenNote(kept, &log, "kept"));
  Run(0.25);
  EXPECT_TRUE(log.empty());
  killed.Kill();
  Run(0.25);  // the others complete in this frame's tween phase
  // Routines resume before tweens step, so completions are noticed one frame later.
  EXPECT_EQ(log, (std::vector<std::string>{"killed"}));
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"killed", "done", "kept"}));
  EXPECT_TRUE(kept.IsActive());
}
