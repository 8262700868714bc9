#pragma once
#include <functional>
#include <vector>

#include "app/options.h"
#include "engine/core/engine.h"

namespace app {

// Registers scenes on engine.scenes(); the game adds one (RegisterGameScenes) before the run.
using SceneRegistration = std::function<void(eng::Engine&, const AppOptions&)>;

// Scene registrations run at start-up, in the order added, before the first scene loads.
class SceneRegistrations {
 public:
  static void Add(SceneRegistration registration);
  static void Clear();
  static void RunAll(eng::Engine& engine, const AppOptions& options);

 private:
  static std::vector<SceneRegistration>& List();
};

// A small scene that shows the app runs: a camera, a few shapes, a canvas with a button.
constexpr const char* kPlaceholderScene = "Placeholder";
void RegisterPlaceholderScene(eng::Engine& engine);

}  // namespace app
