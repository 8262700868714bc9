#pragma once
#include <string>

#include "engine/core/engine.h"

// A component on a new object whose fields are set before its creation hook runs, as scene
// data would set them.
template <typename T, typename F = void (*)(T*)>
T* MakeConfigured(
    eng::Engine& engine, const std::string& name, F setup = [](T*) {}) {
  eng::GameObject* go = engine.CreateGameObject(name);
  go->SetActive(false);
  T* c = go->AddComponent<T>();
  setup(c);
  go->SetActive(true);
  return c;
}
