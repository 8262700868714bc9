#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "sdk/sdks.h"
#include "sdk/settings.h"
#include "sdk/sim_clock.h"
#include "sdk/sim_config.h"

// A fresh engine, default simulation and fresh SDK instances per test.
class SdkTest : public ::testing::Test {
 protected:
  SdkTest() {
    eng::MainThreadQueue::Clear();
    sdk::SimConfig::ResetToDefaults();
    sdk::Sdks::Reset();
  }
  ~SdkTest() override {
    sdk::Sdks::Reset();
    sdk::SimConfig::ResetToDefaults();
    eng::MainThreadQueue::Clear();
  }

  void Frame() { engine.Step(kDt); }
  // Steps whole frames until `seconds` of real time have passed.
  void Run(double seconds) {
    const double end = engine.time().unscaledTime + seconds - 1e-9;
    while (engine.time().unscaledTime < end) Frame();
  }
  double Now() const { return const_cast<eng::Engine&>(engine).time().unscaledTime; }

  static constexpr double kDt = 1.0 / 60;
  eng::Engine engine;
};
