#pragma once
#include <memory>
#include <string>

#include "engine/async/routine.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "game/core/loading/scene_names.h"

// The loading screen: plays the home music, loads the target scene with activation held back
// while a counter and a bar run, offers an app-open ad, then lets the target scene replace it.
class LoadingControl : public eng::Component {
  ENG_COMPONENT(LoadingControl, "LoadingControl")
 public:
  static constexpr float kMusicVolume = 0.6f;

  // Scene data.
  float _loadingDuration = 3;
  SceneNames _targetScene = SceneNames::Home;
  eng::Ref<eng::Text> _loadingText;
  eng::Ref<eng::Image> _loadingFillImage;  // filled horizontally from 0 to 1

  std::shared_ptr<eng::AsyncOperation> async;  // the pending scene load

  void Awake() override;  // checks the wiring
  void Start() override;
  // The loading sequence from its first wait, for another scene and duration.
  void LoadScene(const std::string& id, float time);

 private:
  eng::Routine Sequence(std::string id, float duration);
  // Writes "Loading N%" and logs each new value once.
  void ShowProgress(int percent);
  int _shownPercent = -1;
};
