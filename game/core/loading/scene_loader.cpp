#include "game/core/loading/scene_loader.h"

#include "engine/async/delayed.h"
#include "engine/core/engine.h"
#include "game/core/loading/loading_screen.h"
#include "game/core/service_locator.h"
#include "uikit/wiring.h"

namespace {

eng::Task WaitLoaded(std::shared_ptr<eng::AsyncOperation> op) {
  // Named: a capturing lambda built inside a co_await expression is destroyed twice by GCC 12.
  eng::WaitUntil loaded([op] { return op->isDone() || op->progress() >= 0.9f; });
  co_await loaded;
}

}  // namespace

void SceneLoader::Awake() {
  GameScenes::CheckWired(TypeName(), {{"FadeIn", _fadeIn},
                                         {"FadeOut", _fadeOut},
                                         {"LoadingPanel", _loadingGo},
                                         {"LoadingCharacter", _loadingCharacter}});
  ServiceLocator::Global()->Register<SceneLoader>(this);
}

void SceneLoader::FadeIn(std::string_view targetScene) {
  // One scene change at a time: a request made while a load is pending (a double tap, two
  // buttons in one frame, a button during the loading screen) is dropped with a warning and the
  // pending change goes on.
  if (eng::Engine::Current().scenes().loadPending()) {
    eng::Log::Warning("SceneLoader.FadeIn: '{}' ignored, a scene is still loading", targetScene);
    return;
  }
  PendingSceneLoad load = LoadScene(targetScene);
  if (load.operation->rejected()) return;
  load.ready.OnCompleted([op = load.operation] { op->allowSceneActivation = true; });
}

PendingSceneLoad SceneLoader::LoadScene(std::string_view id) {
  auto op = eng::Engine::Current().scenes().LoadSceneAsync(id);
  op->allowSceneActivation = false;
  return {op, eng::RunTask(this, WaitLoaded(op))};
}

void SceneLoader::ShowLoadingPanel(bool show) {
  _loadingGo->SetActive(show);
  _loadingCharacter->gameObject()->SetActive(show);
}

void SceneLoader::Translate(std::function<void()> onComplete) {
  eng::StartRoutine(this, TranslateSequence(std::move(onComplete)));
}

eng::Routine SceneLoader::TranslateSequence(std::function<void()> onComplete) {
  _fadeIn->SetActive(true);
  co_await eng::WaitForSecondsRealtime(0.5);
  if (onComplete) eng::Guarded("SceneLoader.Translate", onComplete);
  _fadeIn->SetActive(false);
  ShowLoadingPanel(true);
  co_await eng::WaitForSeconds(0.5);
  ShowLoadingPanel(false);
  _fadeOut->SetActive(true);
  co_await eng::WaitForSeconds(0.5);
  _fadeOut->SetActive(false);
}

void SceneLoader::FadeOut() {
  ShowLoadingPanel(false);
  _fadeOut->SetActive(true);
  eng::Delayed::CallRealtime(this, 1, [this] { _fadeOut->SetActive(false); });
}
