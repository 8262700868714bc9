#pragma once
#include <functional>
#include <string>

#include "engine/async/routine.h"

namespace eng {
class Scene;
}

namespace Framework {

// Scene loads as routines for a host component to run (StartRoutine(host, ...)). The engine
// holds one scene at a time: an additive load replaces the scene like a single one, and the
// only scene cannot be unloaded on its own.
struct SceneUtils {
  using SceneCallback = std::function<void(eng::Scene*)>;

  static eng::Routine CRLoadSceneAsync(int sceneBuildIndex, bool isAdditive, bool setActive,
                                       SceneCallback onLoadSceneCompleted);
  // An empty name logs "Invalid sceneName: " and ends without calling back.
  static eng::Routine CRLoadSceneAsync(std::string sceneName, bool isAdditive, bool setActive,
                                       SceneCallback onLoadSceneCompleted);
  // A scene that is not loaded calls back at once.
  static eng::Routine CRUnloadSceneAsync(int sceneBuildIndex,
                                         std::function<void()> onUnloadSceneCompleted);
  static eng::Routine CRUnloadSceneAsync(std::string sceneName,
                                         std::function<void()> onUnloadSceneCompleted);
};

}  // namespace Framework
