#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/core/loading/loading_screen.h"

// A scene load with activation held back, and the task that completes once the load has reached
// 0.9 (loaded, waiting for activation) or was refused.
struct PendingSceneLoad {
  std::shared_ptr<eng::AsyncOperation> operation;
  eng::Task ready;
};

// Scene changes after the loading screen, and the in-scene fade. Lives on a kept-alive object and
// registers itself on the global locator.
class SceneLoader : public eng::Component {
  ENG_COMPONENT(SceneLoader, "SceneLoader")
 public:
  // Scene data; all hidden at rest.
  eng::Ref<eng::GameObject> _fadeIn;
  eng::Ref<eng::GameObject> _fadeOut;
  eng::Ref<eng::GameObject> _loadingGo;
  eng::Ref<Games::CharacterLoadingSelector> _loadingCharacter;

  // Registers on the global locator and checks its wiring.
  void Awake() override;

  // Changes to the scene at the path (or name): loads it with activation held back and lets it
  // activate once loaded. Shows no overlay. Returns at once. While a scene load is pending the
  // call is ignored, with a warning.
  void FadeIn(std::string_view targetScene);
  PendingSceneLoad LoadScene(std::string_view id);
  // Fade-in overlay; 0.5 s (real time) later onComplete runs under the loading panel; the
  // fade-out overlay follows 0.5 s (game time) later and is gone after 0.5 s more.
  void Translate(std::function<void()> onComplete);
  // Hides the loading panel and character, shows the fade-out overlay for 1 s (real time).
  void FadeOut();

 private:
  eng::Routine TranslateSequence(std::function<void()> onComplete);
  void ShowLoadingPanel(bool show);
};
