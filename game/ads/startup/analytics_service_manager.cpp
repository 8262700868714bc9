/*
 * Starts the two SDK-dependent services, analytics and social. AnalyticsServiceManager runs
 * repeated dependency checks from a routine, and the first one that reports Available creates the
 * analytics instance and starts RemoteConfigControl. SocialSdkMgr initialises the social SDK, or
 * just activates the app if that has already happened. Both guard OnEnable with a started flag,
 * and their callbacks go through engine references that are tested before use.
 */
#include "game/ads/startup/analytics_service_manager.h"

#include "game/ads/remote_config/remote_config_control.h"
#include "sdk/sdks.h"

void AnalyticsServiceManager::Awake() {
  // A duplicate destroys its whole game object, including other components on it.
  if (instance && instance.get() != this) {
    eng::Object::Destroy(gameObject());
    return;
  }
  instance = this;
  eng::Engine::Current().DontDestroyOnLoad(gameObject());
}

void AnalyticsServiceManager::OnEnable() {
  // The instance test keeps a duplicate that is being destroyed from starting checks of its own.
  if (started_ || instance.get() != this) return;
  started_ = true;
  eng::StartRoutine(this, CheckDependencies());
}

eng::Routine AnalyticsServiceManager::CheckDependencies() {
  // A new check starts every callRate seconds whether or not earlier ones have answered.
  while (!isInitialized && time < maxTime) {
    // Counts checks, not seconds: with maxTime 60 and callRate 1 at most 60 checks start, one per
    // second. Doubling callRate keeps the 60 checks but spreads them over two minutes.
    time += 1;
    eng::Ref<AnalyticsServiceManager> self(this);
    sdk::Sdks::analytics().CheckAndFixDependencies([self](sdk::DependencyStatus status) {
      if (AnalyticsServiceManager* me = self.get()) me->OnDependencyResult(status);
    });
    co_await eng::WaitForSeconds(callRate);
  }
}

void AnalyticsServiceManager::OnDependencyResult(sdk::DependencyStatus status) {
  dependencyStatus = status;
  if (status != sdk::DependencyStatus::Available) {
    eng::Log::Error("Could not resolve all analytics dependencies: {}",
                    sdk::DependencyStatusName(status));
    return;
  }
  // Checks overlap, so several may report Available; only the first may start the chain.
  if (isInitialized) return;
  eng::Log::Error("Analytics service is ready to use.");
  // Set before the hand-over, which also ends the loop in CheckDependencies. If no
  // RemoteConfigControl exists, the hand-over is therefore not tried again.
  isInitialized = true;
  sdk::Sdks::analytics().DefaultInstance();
  if (RemoteConfigControl* rc = RemoteConfigControl::instance.get())
    rc->InitializeAnalyticsService();
  else
    eng::Log::Error("AnalyticsServiceManager: no remote configuration to start");
}

void SocialSdkMgr::OnEnable() {
  if (started_) return;
  started_ = true;
  sdk::Social& social = sdk::Sdks::social();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  eng::Ref<SocialSdkMgr> self(this);
  social.Init(
      [self] {
        if (SocialSdkMgr* me = self.get()) me->InitCallback();
      },
      [self](bool isGameShown) {
        if (SocialSdkMgr* me = self.get()) me->OnHideGame(isGameShown);
      });
}

void SocialSdkMgr::InitCallback() {
  sdk::Social& social = sdk::Sdks::social();
  if (social.IsInitialized()) {
    social.ActivateApp();
    eng::Log::Error("Social SDK initialized and app activated");
  } else {
    eng::Log::Error("Failed to Initialize the Social SDK");
  }
}

// Giving the game back sets the scale to 1, whatever it was before the SDK's screen appeared.
void SocialSdkMgr::OnHideGame(bool isGameShown) { eng::Time::set_timeScale(isGameShown ? 1 : 0); }
