#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/engine.h"

// The consent step of the start-up chain and the ad start behind it.
class GDPRManager : public eng::Component {
  ENG_COMPONENT(GDPRManager, "GDPRManager")
 public:
  // An error text, or none on success.
  using ConsentDone = std::function<void(const std::optional<std::string>& error)>;

  // Seconds (real time) between consent allowing ads and the ad SDKs' start.
  static constexpr double kAdStartDelaySeconds = 1.0;

  bool isFetchDone = false;  // the ad start has run

  // Called once the remote settings are applied.
  void StartRequest();
  void InitializeMobileAdsConsent();
  void GatherConsent(ConsentDone onComplete);
  // Waits kAdStartDelaySeconds, then starts the mediation SDK, the app-open load and audio ads.
  void InitializeMobileAds();

  bool CanRequestAds() const;
  void ShowPrivacyOptionsForm(ConsentDone onComplete);
  void ResetConsentInformation();
  void UpdatePrivacyButton() {}
  void UpdateErrorPopup(const std::optional<std::string>& /*message*/) {}
};
