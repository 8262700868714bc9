#pragma once
#include "engine/async/routine.h"
#include "engine/core/engine.h"
#include "sdk/analytics.h"

// First link of the online start-up chain: checks the analytics service's dependencies once a
// second (game time) until one check succeeds or maxTime checks have been started, then hands
// over to the remote configuration. Kept alive; the first one created wins.
class AnalyticsServiceManager : public eng::Component {
  ENG_COMPONENT(AnalyticsServiceManager, "AnalyticsServiceManager")
 public:
  static inline eng::Ref<AnalyticsServiceManager> instance;

  sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;
  bool isInitialized = false;
  float callRate = 1.0f;  // seconds between checks
  float maxTime = 60.0f;  // number of checks
  float time = 0;         // checks started so far

  void Awake() override;
  void OnEnable() override;

  void OnDependencyResult(sdk::DependencyStatus status);

 private:
  eng::Routine CheckDependencies();
  bool started_ = false;
};

// Starts the social SDK when first enabled and tells it the app was activated.
class SocialSdkMgr : public eng::Component {
  ENG_COMPONENT(SocialSdkMgr, "SocialSdkMgr")
 public:
  void OnEnable() override;
  void InitCallback();
  // The SDK's screen hides the game (false) or gives it back (true): time stands still meanwhile.
  void OnHideGame(bool isGameShown);

 private:
  bool started_ = false;
};
