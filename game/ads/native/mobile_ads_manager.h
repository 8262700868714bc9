#pragma once
#include <string>

#include "engine/async/routine.h"
#include "engine/core/engine.h"

// Starts the mobile ads SDK (app-open, native and immersive ads) as soon as it is created,
// before the remote configuration and consent. Kept alive; the first one created wins.
class MobileAdsManager : public eng::Component {
  ENG_COMPONENT(MobileAdsManager, "MobileAdsManager")
 public:
  static inline eng::Ref<MobileAdsManager> instance;
  bool doneAdsInterval = true;
  std::string BannerAdUnitId;
  bool isDebug = false;  // LoadMobileAds does nothing

  void Awake() override;

  // Starts the SDK again and asks the app-open manager to load.
  void LoadMobileAds();
  void InitialAds();
  // Clears doneAdsInterval for inter_ad_capping_time real seconds.
  void SetAdsInterval();

 private:
  eng::Routine WaitEndAdsInterval();
};
