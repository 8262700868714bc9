/*
 * Holds one process-wide list of callbacks that RunAll calls in turn with the engine and options.
 */
#include "app/scene_registrations.h"

namespace app {

std::vector<SceneRegistration>& SceneRegistrations::List() {
  // Created on first use, so Add works even during static initialization.
  static std::vector<SceneRegistration> list;
  return list;
}
void SceneRegistrations::Add(SceneRegistration registration) {
  List().push_back(std::move(registration));
}
void SceneRegistrations::Clear() { List().clear(); }
void SceneRegistrations::RunAll(eng::Engine& engine, const AppOptions& options) {
  for (auto& r : List()) r(engine, options);
}

}  // namespace app
