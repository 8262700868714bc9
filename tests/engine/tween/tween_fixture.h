#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

// An engine driven in exact binary steps, a float to tween and a call log.
struct TweenTest : ::testing::Test {
  // Declared before the engine: tearing it down may still run OnKill callbacks that log.
  float value = 0;
  std::vector<std::string> log;
  eng::Engine engine;

  TweenTest() { engine.time().maximumDeltaTime = 1000; }
  ~TweenTest() override { eng::Tweens::defaultEase = eng::Ease::OutQuad; }

  void Step(double dt = 0.25) { engine.Step(dt); }
  // Steps until `seconds` of game time have passed, in `dt` steps.
  void Run(double seconds, double dt = 0.25) {
    for (double t = 0; t < seconds - 1e-9; t += dt) engine.Step(dt);
  }
  eng::Tween Linear(float end, float duration) {
    return eng::Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
        .SetEase(eng::Ease::Linear);
  }
  std::function<void()> Note(std::string s) {
    return [this, s] { log.push_back(s); };
  }
};
