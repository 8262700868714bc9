#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace async_test {

class Host : public eng::Component {
  ENG_COMPONENT(Host, "Tests.AsyncHost")
};

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameGuard {
  bool* destroyed;
  ~FrameGuard() { *destroyed = true; }
};

struct AsyncTest : ::testing::Test {
  eng::ScopedLogCapture log;
  eng::Engine engine;
  eng::GameObject* go = nullptr;
  Host* host = nullptr;

  void SetUp() override {
    go = eng::GameObject::Create("host");
    host = go->AddComponent<Host>();
    Frame();  // start from a stepped frame, as game code does
  }
  void Frame(double dt = 1.0 / 60) { engine.Step(dt); }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  int64_t frame() { return engine.time().frameCount; }
  int errors() { return log.sink().Count(eng::LogLevel::Error); }
  int warnings() { return log.sink().Count(eng::LogLevel::Warning); }
};

}  // namespace async_test
