#pragma once
#include <memory>

#include "sdk/analytics.h"
#include "sdk/attribution.h"
#include "sdk/audio_ads.h"
#include "sdk/consent.h"
#include "sdk/mediation.h"
#include "sdk/mobile_ads.h"
#include "sdk/notifications.h"
#include "sdk/platform_bridge.h"
#include "sdk/remote_config.h"
#include "sdk/review.h"
#include "sdk/social.h"

namespace sdk {

// The SDK instances in use. Each is created on first use as its simulated implementation
// (reading SimConfig::Current() as it goes); tests may put fakes in place with the setters.
// Reset() drops them all, so the next use creates fresh simulations.
class Sdks {
 public:
  static Mediation& mediation();
  static MobileAds& mobileAds();
  static Consent& consent();
  static Analytics& analytics();
  static RemoteConfig& remoteConfig();
  static Attribution& attribution();
  static Social& social();
  static Review& review();
  static Notifications& notifications();
  static AudioAds& audioAds();
  static PlatformBridge& platform();

  static void SetMediation(std::shared_ptr<Mediation> s);
  static void SetMobileAds(std::shared_ptr<MobileAds> s);
  static void SetConsent(std::shared_ptr<Consent> s);
  static void SetAnalytics(std::shared_ptr<Analytics> s);
  static void SetRemoteConfig(std::shared_ptr<RemoteConfig> s);
  static void SetAttribution(std::shared_ptr<Attribution> s);
  static void SetSocial(std::shared_ptr<Social> s);
  static void SetReview(std::shared_ptr<Review> s);
  static void SetNotifications(std::shared_ptr<Notifications> s);
  static void SetAudioAds(std::shared_ptr<AudioAds> s);
  static void SetPlatform(std::shared_ptr<PlatformBridge> s);

  // The simulated instance in use, or none when a fake replaced it:
  // Sdks::Sim<SimMediation>(Sdks::mediation()).
  template <typename T, typename Base>
  static T* Sim(Base& s) {
    return dynamic_cast<T*>(&s);
  }

  static void Reset();
};

}  // namespace sdk
