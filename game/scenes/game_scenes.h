#pragma once
#include <span>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "game/core/loading/scene_names.h"

namespace GameScenes {

struct GameContent;
// What builds a scene from the run's content; null for a scene shown as a placeholder.
using SceneBuild = void (*)(const GameContent& content);

// One scene of the game: its name, the path it is registered under (plus ".unity") and its
// builder. A new scene is one builder and one row of this table.
struct SceneEntry {
  const char* name;
  const char* path;
  SceneBuild build = nullptr;
  // Built on kept-alive services that must already be awake, so a run that starts here goes
  // through the loading screen first (the scene must be one of SceneNames).
  bool startsThroughLoading = false;
};
// Loading first, then every scene that the game changes to.
std::span<const SceneEntry> AllScenes();

// The first scene of a run and where the loading screen goes. A scene that starts through the
// loading screen is reached through it; any other requested scene starts directly; none leaves
// the choice to the runner (the loading scene).
struct StartPlan {
  std::string firstScene;
  SceneNames loadingTarget = SceneNames::Home;
};
StartPlan PlanStart(std::string_view requested);

// Once at application start, before the first scene loads: clears the service locator's
// class-level state, loads the sprites, the configuration assets and the templates, and registers
// every scene by name and by path. Scenes not built yet are placeholders; registering a builder
// under the same name later replaces one.
void RegisterGameScenes(eng::Engine& engine, SceneNames loadingTarget = SceneNames::Home);

}  // namespace GameScenes
