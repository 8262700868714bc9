/*
 * Gives the ad tests a common base that isolates one test from the next and drives the engine by
 * hand. Global state such as service statics, preferences and the clock is put back both before
 * and after a test, because it outlives the fixture object. Tests then build components with Make,
 * advance time with Run or Frames, and read the outcome from the captured log or the SDK
 * recorders.
 */
#pragma once
#include <gtest/gtest.h>
#include "tests/support/make_component.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/culture.h"
#include "engine/platform/prefs.h"
#include "game/ads/ads_manager.h"
#include "game/ads/app_open/app_open_ad_manager.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"
#include "sdk/sdks.h"
#include "sdk/sim_config.h"

namespace online_test {

// An engine over fresh simulated SDKs, an empty preferences store and a fixed clock. Frames are
// 1/60 s of real time.
class OnlineTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  OnlineTest() {
    ServiceLocator::ResetStatics();
    AdsManager::ResetStatics();
    AppOpenAdManager::ResetStatics();
    AdServices::Reset();
    eng::MainThreadQueue::Clear();
    sdk::SimConfig::ResetToDefaults();
    sdk::Sdks::Reset();
    eng::PlayerPrefs::DeleteAll();
    eng::Clock::SetFixed({2026, 3, 11, 10, 30, 0});
  }
  // The body runs before the engine member is destroyed, so statics are cleared while the engine's
  // objects still exist.
  ~OnlineTest() override {
    AdsManager::ResetStatics();
    AppOpenAdManager::ResetStatics();
    AdServices::Reset();
    eng::MainThreadQueue::Clear();
    sdk::Sdks::Reset();
    sdk::SimConfig::ResetToDefaults();
    eng::PlayerPrefs::DeleteAll();
    eng::Clock::UseSystem();
  }

  template <typename T, typename F = void (*)(T*)>
  T* Make(
      const std::string& name, F setup = [](T*) {}) {
    return MakeConfigured<T>(engine, name, setup);
  }

  // Seconds are rounded to the nearest whole frame: 0.25 s gives 15 steps and 0.05 s gives 3.
  void Run(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  double RealNow() { return engine.time().unscaledTime; }

  static size_t Calls(const sdk::SdkBase& s, std::string_view name) {
    return s.recorder().Count(name);
  }

  eng::Engine engine;
  eng::ScopedLogCapture log;
};

}  // namespace online_test
