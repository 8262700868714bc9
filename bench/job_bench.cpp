// One headless frame of the part-time job during its rounds: the topping orders with the
// countdown bar emptying and the customers walking in and out, with the heap allocations per
// frame. Target: at most 200 us median and no allocation in a steady frame (the frames where a
// round begins or ends draw an order, start tweens and log a line: "alloc_frames" counts them).
#include "bench/support/scene_frame.h"

#include "engine/core/engine.h"
#include "engine/ui/widgets.h"
#include "game/live/job/completed_job_popup.h"
#include "game/live/job/part_time_job_game_controller.h"

namespace {

using namespace JobGame;

eng::Ref<PartTimeJobGameController> g_job;
eng::Ref<CompletedJobPopup> g_popup;

void PressStart(eng::Engine& engine) {
  g_job = engine.FindObjectOfType<PartTimeJobGameController>();
  g_popup = engine.FindObjectOfType<CompletedJobPopup>();
  if (eng::GameObject* start = engine.FindGameObject("StartButton"))
    start->GetComponent<eng::Button>()->onClick.Invoke();
  for (int i = 0; i < 180; ++i) engine.Step(1.0 / 60);  // the words and the first customer
}

// Nobody taps, so the rounds time out one after another; when the seven are over the next game
// starts at once, and every measured frame is a frame of a round.
void NextGameAtTheEnd(eng::Engine&) {
  if (!g_popup || !g_popup->CanvasGroup->blocksRaycasts) return;
  g_popup->PopupBase::OnHide();
  g_job->StartGame();
}

void BM_ToppingJobFrame(benchmark::State& state) {
  bench::SceneFrame(state, {.scene = "JobGame",
                            .start = "JobGame",
                            .settleSeconds = 2,
                            .prepare = PressStart,
                            .everyFrame = NextGameAtTheEnd});
}
BENCHMARK(BM_ToppingJobFrame)->Apply(bench::SceneFrameSettings);

}  // namespace

BENCHMARK_MAIN();
