// One headless frame of either part-time job during its rounds, with the heap allocations per
// frame: the topping orders (the countdown bar emptying, customers walking in and out) and the
// picture quiz (cards answered, copies of the answers flying, customers walking). Target: at most
// 200 us median and no allocation in a steady frame (the frames where a round begins or ends draw
// an order, start tweens and log a line: "alloc_frames" counts them).
#include "bench/support/scene_frame.h"

#include "engine/core/engine.h"
#include "engine/ui/widgets.h"
#include "game/core/config/scene_layout.h"
#include "game/live/job/completed_job_popup.h"
#include "game/live/job/job_game_controller.h"
#include "game/live/job/part_time_job_game_controller.h"
#include "game/live/job/popup_completed.h"
#include "game/live/job/quiz_screen.h"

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

eng::Ref<JobGameController> g_quiz;
eng::Ref<JobGame::ScreenInGame> g_quizScreen;
eng::Ref<PopupCompleted> g_quizDone;
int g_frame = 0;

void PressQuizStart(eng::Engine& engine) {
  g_quiz = JobGameController::Instance();
  g_quizScreen = engine.FindObjectOfType<JobGame::ScreenInGame>();
  g_quizDone = engine.FindObjectOfType<PopupCompleted>();
  if (eng::GameObject* start = engine.FindGameObject("StartButton"))
    start->GetComponent<eng::Button>()->onClick.Invoke();
  for (int i = 0; i < 300; ++i) engine.Step(1.0 / 60);  // the words and the first customer
}

// A right answer every third of a second keeps copies flying and the rounds going; the next game
// starts when one ends.
void AnswerNow(eng::Engine&) {
  if (++g_frame % 20 != 0 || !g_quiz || !g_quizScreen) return;
  if (g_quizDone && g_quizDone->CanvasGroup->blocksRaycasts) {
    g_quizDone->PopupBase::OnHide();
    g_quizScreen->SetActiveButtonBack(true);
    g_quiz->StartGame();
    return;
  }
  QuestionItem* card = g_quizScreen->_questionPanel->GetQuestionItem(g_quiz->CurrentQuestion());
  if (!card) return;
  for (auto& answer : g_quizScreen->_answerPanel->_answerItems)
    if (answer->Id() == card->_id && answer->_btnAnswer->interactable)
      return answer->_btnAnswer->onClick.Invoke();
}

void BM_QuizJobFrame(benchmark::State& state) {
  Games::SceneLayout quiz = Games::SceneLayout::Current();
  quiz.job = Games::JobKind::Quiz;
  Games::SceneLayout::SetCurrent(quiz);
  bench::SceneFrame(state, {.scene = "JobGame",
                            .start = "JobGame",
                            .settleSeconds = 2,
                            .prepare = PressQuizStart,
                            .everyFrame = AnswerNow});
}
BENCHMARK(BM_QuizJobFrame)->Apply(bench::SceneFrameSettings);

}  // namespace

BENCHMARK_MAIN();
