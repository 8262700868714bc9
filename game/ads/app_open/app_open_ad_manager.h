#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/async/routine.h"
#include "engine/core/engine.h"
#include "game/core/services/ads_bridge.h"

namespace sdk {
class AppOpenAd;
struct AdError;
struct AdValue;
}  // namespace sdk

// App-open ads of the mobile ads SDK: offered when the loading screen hands over to the first
// scene, and on return from the background behind the ad-break countdown (BreakAdsAOAPopup).
// Lives on a kept-alive object; the first one created wins and serves AdServices::AppOpen().
class AppOpenAdManager : public eng::Component, public IAppOpenAds {
  ENG_COMPONENT(AppOpenAdManager, "AppOpenAdManager")
 public:
  // The app-open unit: the built-in one from the settings file, replaced by open_ad_id once the
  // remote configuration is applied.
  std::string ID_TIER_1;
  static inline eng::Ref<AppOpenAdManager> instance;
  std::shared_ptr<sdk::AppOpenAd> ad;  // the loaded ad, used once
  bool isShowingAd = false;            // opened and not yet closed
  int tierIndex = 1;                   // load attempt of the current series, 1 to 3
  // The continuation of the ad in progress.
  static inline std::function<void()> actionFullAds;
  // Returns from the background may offer an ad.
  static inline bool ConfigResumeApp = true;
  // One of the game's own full-screen ads is in progress: a return from the background then
  // offers no ad. Set and cleared by every full-screen ad kind.
  static inline bool ResumeFromAds = false;
  bool isStart = true;          // start-up still runs (cleared by the loading screen)
  bool doneAdsInterval = true;  // the app-open capping time is over

  void Awake() override;
  void OnApplicationPause(bool pause) override;

  // Loads an ad unless one is held; up to three attempts in a row.
  void LoadAd();
  // Shows the held ad and runs actionDone when it is over, or runs actionDone at once.
  void ShowAdIfAvailable(std::function<void()> actionDone) override;
  bool IsStart() const override { return isStart; }
  void SetIsStart(bool start) override { isStart = start; }
  bool IsAdAvailable() const { return ad != nullptr; }
  // Clears doneAdsInterval and starts a capping wait.
  void SetAdsInterval();

  // The ad's events. The SDK may raise them from its own thread: each queues its work onto the
  // main-thread queue.
  void HandleAdDidDismissFullScreenContent();
  void HandleAdFailedToPresentFullScreenContent(const sdk::AdError& error);
  void HandleAdDidPresentFullScreenContent();
  void HandleAdDidRecordImpression();
  void HandlePaidEvent(const sdk::AdValue& value);

  // The class-level state back to its start (a new run, tests).
  static void ResetStatics();

 private:
  // Runs `work` on the main thread later, as long as this manager still lives.
  void Queue(std::function<void(AppOpenAdManager&)> work);
  eng::Routine WaitEndAdsInterval();
  void ReportRevenue(const sdk::AdValue& value);
};
