/*
 * Decides whether ads may start and then starts them. StartRequest goes directly to
 * InitializeMobileAds when consent already allows ads; otherwise it updates the consent
 * information and shows a form if one is required. Both routes end in a short real-time delay
 * followed by the start of mediation, app-open and audio ads. The SDK's form errors are turned
 * into optional texts, where no value means success.
 */
#include "game/ads/startup/gdpr_manager.h"

#include <exception>

#include "engine/async/delayed.h"
#include "game/ads/ads_manager.h"
#include "game/ads/app_open/app_open_ad_manager.h"
#include "game/ads/audio_ads/audio_ad_manager.h"
#include "sdk/sdks.h"

namespace {

// An error with an empty message still yields a value, so callers see it as a failure.
std::optional<std::string> MessageOf(const std::optional<sdk::FormError>& error) {
  if (!error) return std::nullopt;
  return error->message;
}

}  // namespace

void GDPRManager::StartRequest() {
  sdk::MobileAds& mobileAds = sdk::Sdks::mobileAds();
  // Both options are set before the branch, so they apply whichever route starts the ads.
  mobileAds.SetIosAppPauseOnBackground(true);
  mobileAds.SetRaiseAdEventsOnMainThread(true);
  if (CanRequestAds()) {
    InitializeMobileAds();
    return;
  }
  InitializeMobileAdsConsent();
}

void GDPRManager::InitializeMobileAdsConsent() {
  eng::Log::Info("Initializing mobile ads consent.");
  eng::Ref<GDPRManager> self(this);
  GatherConsent([self](const std::optional<std::string>& error) {
    GDPRManager* me = self.get();
    if (!me) return;
    if (error)
      eng::Log::Error("Failed to gather consent with error: {}", *error);
    else
      eng::Log::Info("Consent status: {}",
                     sdk::ConsentStatusName(sdk::Sdks::consent().consentStatus()));
    // Checked after an error as well: a failed update or form does not block ads if the consent
    // service still allows them. If it does not, the ad start is not reached from here.
    if (me->CanRequestAds()) me->InitializeMobileAds();
  });
}

void GDPRManager::GatherConsent(ConsentDone onComplete) {
  eng::Log::Info("Gathering consent.");
  sdk::ConsentRequestParameters params;
  params.tagForUnderAgeOfConsent = false;
  params.consentDebugSettings.debugGeography = sdk::DebugGeography::EEA;

  eng::Ref<GDPRManager> self(this);
  // Shared ending for each route below, so the caller's callback runs first and the popup update
  // follows. An empty onComplete is allowed.
  auto complete = [self, onComplete](const std::optional<std::string>& error) {
    if (onComplete) onComplete(error);
    if (GDPRManager* me = self.get()) me->UpdateErrorPopup(error);
  };
  sdk::Sdks::consent().Update(params, [complete](const std::optional<sdk::FormError>& error) {
    if (error) {
      complete(error->message);
      return;
    }
    sdk::Consent& consent = sdk::Sdks::consent();
    // The updated information may already permit ads, in which case no form is loaded.
    if (consent.CanRequestAds()) {
      complete(std::nullopt);
      return;
    }
    consent.LoadAndShowConsentFormIfRequired(
        [complete](const std::optional<sdk::FormError>& formError) {
          complete(MessageOf(formError));
        });
  });
}

void GDPRManager::InitializeMobileAds() {
  eng::Log::Error("============================ FETCH DATA");
  // Real time keeps the delay running even while the time scale is 0.
  eng::Delayed::CallRealtime(this, static_cast<float>(kAdStartDelaySeconds), [this] {
    try {
      // The order matters on failure: an exception from one start skips those after it and leaves
      // isFetchDone false.
      AdsManager::instance->LoadAdsMediation();
      AppOpenAdManager::instance->LoadAd();
      AudioAdManager::Instance->Initialize();
      isFetchDone = true;
    } catch (const std::exception& e) {
      eng::Log::Error("Ad start failed: {}", e.what());
    }
  });
}

bool GDPRManager::CanRequestAds() const { return sdk::Sdks::consent().CanRequestAds(); }

void GDPRManager::ShowPrivacyOptionsForm(ConsentDone onComplete) {
  sdk::Sdks::consent().ShowPrivacyOptionsForm(
      [onComplete](const std::optional<sdk::FormError>& error) {
        if (onComplete) onComplete(MessageOf(error));
      });
}

void GDPRManager::ResetConsentInformation() { sdk::Sdks::consent().Reset(); }
