/*
 * Runs the loading screen: it starts the music, loads the target scene in the background and opens
 * it from the app-open ad's callback. The bar and the percent text run on a fixed duration, not on
 * the real load progress. Awake checks the wiring first because the sequence dereferences both
 * widgets.
 */
#include "game/core/loading/loading_control.h"

#include <fmt/format.h>

#include "engine/tween/tween.h"
#include "engine/tween/tween_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/services/ads_bridge.h"
#include "uikit/wiring.h"

void LoadingControl::Awake() {
  GameScenes::CheckWired(TypeName(),
                         {{"LoadingText", _loadingText}, {"LoadingFill", _loadingFillImage}});
}

void LoadingControl::Start() {
  Framework::AudioManager::Instance()->PlayMusic(EMusic::BGM_noel, kMusicVolume);
  LoadScene(std::string(SceneNamesName(_targetScene)), _loadingDuration);
}

void LoadingControl::LoadScene(const std::string& id, float time) {
  eng::StartRoutine(this, Sequence(id, time));
}

eng::Routine LoadingControl::Sequence(std::string id, float duration) {
  co_await eng::WaitForSeconds(1);
  async = eng::Engine::Current().scenes().LoadSceneAsync(id);
  if (async->rejected()) co_return;  // the scene manager has said why
  // Holds the loaded scene back until the ad callback below allows it in.
  async->allowSceneActivation = false;

  // No real percent equals -1, so ShowProgress(0) is not dropped as a repeat.
  _shownPercent = -1;
  ShowProgress(0);
  eng::Tweens::To([] { return 0; }, [this](int percent) { ShowProgress(percent); }, 100, duration)
      .SetTarget(this);
  eng::DOFillAmount(_loadingFillImage.get(), 1, duration).SetEase(eng::Ease::Linear);

  std::shared_ptr<eng::AsyncOperation> op = async;
  // Named: a capturing lambda built inside a co_await expression is destroyed twice by GCC 12.
  eng::WaitUntil loaded([op] { return op->progress() >= 0.9f; });
  co_await loaded;
  // The bar is full before the scene may take over.
  co_await eng::WaitForSeconds(duration);

  // The callback holds its own share of `op` and does not use `this`, so it does not depend on
  // this control still existing.
  AdServices::AppOpen().ShowAdIfAvailable([op] {
    op->allowSceneActivation = true;
    AdServices::AppOpen().SetIsStart(false);
    AdServices::Banner().ShowBanner();
  });
}

void LoadingControl::ShowProgress(int percent) {
  if (percent == _shownPercent) return;
  _shownPercent = percent;
  std::string text = fmt::format("Loading {}%", percent);
  _loadingText->text = text;
  eng::Log::Info("{}", text);
}
