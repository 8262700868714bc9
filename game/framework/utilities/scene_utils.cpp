#include "game/framework/utilities/scene_utils.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace Framework {

namespace {

eng::Scene* LoadedScene(const std::function<bool(const eng::Scene&)>& match) {
  for (eng::Scene* s : eng::Engine::Current().scenes().LoadedScenes())
    if (s && s->isLoaded() && match(*s)) return s;
  return nullptr;
}

eng::Routine LoadAndWait(std::string sceneName, bool isAdditive,
                         SceneUtils::SceneCallback onLoadSceneCompleted) {
  if (isAdditive)
    eng::Log::Warning("Scene '{}' replaces the current one: scenes are loaded one at a time",
                      sceneName);
  std::shared_ptr<eng::AsyncOperation> op =
      eng::Engine::Current().scenes().LoadSceneAsync(sceneName);
  if (op->rejected()) co_return;  // logged by the scene manager
  // Polled without a capturing wait: the operation stays owned by this frame alone.
  while (!op->isDone()) co_await eng::NextFrame();
  // The loaded scene is the active one already.
  if (onLoadSceneCompleted) onLoadSceneCompleted(eng::Engine::Current().scenes().GetActiveScene());
}

// The engine cannot unload its only scene; a loaded scene is reported and left in place.
eng::Routine Unload(eng::Scene* scene, std::function<void()> onUnloadSceneCompleted) {
  if (scene)
    eng::Log::Warning("Scene '{}' stays loaded: the last loaded scene cannot be unloaded",
                      scene->name());
  if (onUnloadSceneCompleted) onUnloadSceneCompleted();
  co_return;
}

}  // namespace

eng::Routine SceneUtils::CRLoadSceneAsync(int sceneBuildIndex, bool isAdditive, bool setActive,
                                          SceneCallback onLoadSceneCompleted) {
  // Build indices resolve only for a scene that is loaded (a reload of it).
  eng::Scene* s =
      LoadedScene([&](const eng::Scene& sc) { return sc.buildIndex() == sceneBuildIndex; });
  if (!s) {
    eng::Log::Error("Invalid sceneBuildIndex: {}", sceneBuildIndex);
    return {};
  }
  return CRLoadSceneAsync(s->name(), isAdditive, setActive, std::move(onLoadSceneCompleted));
}

eng::Routine SceneUtils::CRLoadSceneAsync(std::string sceneName, bool isAdditive,
                                          bool /*setActive*/, SceneCallback onLoadSceneCompleted) {
  if (sceneName.empty()) {
    eng::Log::Error("Invalid sceneName: {}", sceneName);
    return {};
  }
  return LoadAndWait(std::move(sceneName), isAdditive, std::move(onLoadSceneCompleted));
}

eng::Routine SceneUtils::CRUnloadSceneAsync(int sceneBuildIndex,
                                            std::function<void()> onUnloadSceneCompleted) {
  return Unload(LoadedScene([&](const eng::Scene& s) { return s.buildIndex() == sceneBuildIndex; }),
                std::move(onUnloadSceneCompleted));
}

eng::Routine SceneUtils::CRUnloadSceneAsync(std::string sceneName,
                                            std::function<void()> onUnloadSceneCompleted) {
  if (sceneName.empty()) {
    eng::Log::Error("Invalid sceneName: {}", sceneName);
    return {};
  }
  return Unload(LoadedScene([&](const eng::Scene& s) { return s.name() == sceneName; }),
                std::move(onUnloadSceneCompleted));
}

}  // namespace Framework
