/*
 * Keeps at most one loaded app-open ad, shows it on request and hands control back to the caller
 * through a continuation parked in the static actionFullAds. ShowAdIfAvailable connects the ad's
 * events and shows it; the event handlers pass their work through Queue, and a close or a failed
 * display releases the ad, runs what is still parked and loads the next one. The first LoadAd has
 * to come from outside this code. Returning to the app takes another path: OnApplicationPause
 * checks several flags and opens a popup instead of showing the ad itself.
 */
#include "game/ads/app_open/app_open_ad_manager.h"

#include "game/ads/ads_manager.h"
#include "game/ads/app_open/break_ads_popup.h"
#include "sdk/sdks.h"
#include "sdk/settings.h"

namespace {

// The ad manager's debug mode: no SDK, every gate passes at once.
bool AdsDebug() {
  const AdsManager* m = AdsManager::instance.get();
  return m && m->isDebug;
}

// Takes the slot by reference and leaves it empty, so a second call for the same show does
// nothing. The paid and close handlers both rely on this.
void RunAndClear(std::function<void()>& action) {
  // Cleared before it runs: the continuation may start the next ad.
  std::function<void()> run = std::exchange(action, nullptr);
  if (run) eng::Guarded("app-open continuation", run);
}

}  // namespace

// A duplicate destroys its own object and returns before it can register with AdServices, so the
// first instance stays in service across scene loads.
void AppOpenAdManager::Awake() {
  if (instance && instance.get() != this) {
    eng::Object::Destroy(gameObject());
    return;
  }
  instance = this;
  eng::Engine::Current().DontDestroyOnLoad(gameObject());
  ID_TIER_1 = sdk::Settings::Current().appOpenAdUnitId;
  AdServices::SetAppOpen(this);
}

void AppOpenAdManager::ResetStatics() {
  instance = nullptr;
  actionFullAds = nullptr;
  ConfigResumeApp = true;
  ResumeFromAds = false;
}

// Defers work to the main-thread queue. The Ref is checked when the work runs, not when it is
// queued, so work left over after this component is destroyed is dropped.
void AppOpenAdManager::Queue(std::function<void(AppOpenAdManager&)> work) {
  eng::Ref<AppOpenAdManager> self(this);
  eng::MainThreadQueue::Enqueue([self, work = std::move(work)] {
    if (AppOpenAdManager* m = self.get()) work(*m);
  });
}

void AppOpenAdManager::LoadAd() {
  if (ad) return;
  eng::Log::Error("------------------------App open ad is loading...");
  eng::Ref<AppOpenAdManager> self(this);
  const sdk::Settings& settings = sdk::Settings::Current();
  sdk::Sdks::mobileAds().LoadAppOpenAd(
      settings.developmentBuild ? settings.appOpenTestAdUnitId : ID_TIER_1, sdk::AdRequest{},
      [self](std::shared_ptr<sdk::AppOpenAd> loaded, std::optional<sdk::LoadAdError> error) {
        AppOpenAdManager* m = self.get();
        if (!m) return;
        if (error || !loaded) {
          eng::Log::Error("======Failed to load the ad. (reason: {0})",
                          error ? error->message : std::string());
          // tierIndex only counts attempts; each one asks for the same unit. Starting from 1,
          // failures raise it to 2 and 3 and load again at once, and the third failure makes it 4,
          // which stops the retries and resets it to 1.
          if (++m->tierIndex <= 3) {
            m->LoadAd();
          } else {
            m->tierIndex = 1;
          }
          return;
        }
        eng::Log::Error("-======App open ad is loaded.");
        m->ad = std::move(loaded);
        m->tierIndex = 1;
        actionFullAds = nullptr;
      });
}

// The continuation runs at once in debug mode, with the remote switch off, or when no ad can be
// shown. Otherwise it is parked until the ad is paid, closed or fails to display. The capping flag
// is not consulted here.
void AppOpenAdManager::ShowAdIfAvailable(std::function<void()> actionDone) {
  eng::Log::Error("=====call show aoa");
  if (AdsDebug() || !AdsManager::Remote(&RemoteConfigControl::open_ad_on_off)) {
    if (actionDone) eng::Guarded("app-open continuation", actionDone);
    return;
  }
  eng::Log::Error("=====show aoa on");
  if (ad && !isShowingAd) {
    eng::Log::Error("=====show aoa");
    ad->onAdFullScreenContentClosed.Connect(this,
                                            [this] { HandleAdDidDismissFullScreenContent(); });
    ad->onAdFullScreenContentFailed.Connect(
        this, [this](sdk::AdError e) { HandleAdFailedToPresentFullScreenContent(e); });
    ad->onAdFullScreenContentOpened.Connect(this,
                                            [this] { HandleAdDidPresentFullScreenContent(); });
    ad->onAdImpressionRecorded.Connect(this, [this] { HandleAdDidRecordImpression(); });
    ad->onAdPaid.Connect(this, [this](sdk::AdValue v) { HandlePaidEvent(v); });
    actionFullAds = std::move(actionDone);
    // Set before Show so that a resume caused by the ad itself does not open the popup in
    // OnApplicationPause.
    ResumeFromAds = true;
    ad->Show();
    return;
  }
  if (actionDone) eng::Guarded("app-open continuation", actionDone);
}

void AppOpenAdManager::SetAdsInterval() {
  doneAdsInterval = false;
  eng::StartRoutine(this, WaitEndAdsInterval());
}

eng::Routine AppOpenAdManager::WaitEndAdsInterval() {
  // Earlier waits are not cancelled: the earliest one to end opens the gate again.
  co_await eng::WaitForSecondsRealtime(
      AdsManager::Remote(&RemoteConfigControl::open_ad_capping_time));
  doneAdsInterval = true;
}

void AppOpenAdManager::HandleAdDidDismissFullScreenContent() {
  Queue([](AppOpenAdManager& m) {
    // The ad must be released before LoadAd below, which returns early while one is held. A
    // continuation that asks for another ad meanwhile finds none and goes straight on.
    if (m.ad) m.ad->Destroy();
    m.ad = nullptr;
    m.isShowingAd = false;
    m.SetAdsInterval();
    ResumeFromAds = false;
    RunAndClear(actionFullAds);
    m.LoadAd();
  });
}

// Unlike a close, a failed display starts no capping wait, so doneAdsInterval keeps its value.
void AppOpenAdManager::HandleAdFailedToPresentFullScreenContent(const sdk::AdError&) {
  Queue([](AppOpenAdManager& m) {
    if (m.ad) m.ad->Destroy();
    m.ad = nullptr;
    ResumeFromAds = false;
    RunAndClear(actionFullAds);
    m.LoadAd();
  });
}

void AppOpenAdManager::HandleAdDidPresentFullScreenContent() {
  Queue([](AppOpenAdManager& m) {
    eng::Log::Error("Displayed app open ad");
    m.isShowingAd = true;
  });
}

void AppOpenAdManager::HandleAdDidRecordImpression() {
  Queue([](AppOpenAdManager&) { eng::Log::Error("Recorded ad impression"); });
}

void AppOpenAdManager::HandlePaidEvent(const sdk::AdValue& value) {
  Queue([value](AppOpenAdManager& m) {
    // The continuation goes on at the paid event, and not again at the close.
    RunAndClear(actionFullAds);
    eng::Log::Error("Received paid event. (currency: {0}, value: {1}", value.currencyCode,
                    value.valueMicros);
    eng::Guarded("app-open revenue report", [&] { m.ReportRevenue(value); });
  });
}

void AppOpenAdManager::ReportRevenue(const sdk::AdValue& value) {
  // If the ad was already released when this runs, the report still goes out, with a default
  // ResponseInfo.
  const sdk::ResponseInfo info = ad ? ad->GetResponseInfo() : sdk::ResponseInfo{};
  const std::string& platform = info.mediationAdapterClassName;
  const std::string& source = info.loadedAdapterResponseInfo.adSourceName;
  // Micros are millionths of a currency unit: 2500 becomes 0.0025.
  const double revenue = static_cast<double>(value.valueMicros) / 1000000.0;
  sdk::Sdks::analytics().LogEvent("ad_impression", {{"ad_platform", platform},
                                                    {"ad_source", source},
                                                    {"ad_unit_name", ID_TIER_1},
                                                    {"ad_format", "AOA"},
                                                    {"value", revenue},
                                                    {"currency", "USD"}});
  sdk::AdRevenueRecord record;
  record.monetizationNetwork = source;
  record.mediationNetwork = sdk::MediationNetwork::MobileAds;
  record.revenue = revenue;
  record.currency = "USD";
  record.additionalParameters = {{"ad_platform", platform},   {"ad_source", source},
                                 {"ad_unit_name", ID_TIER_1}, {"ad_format", "AOA"},
                                 {"placement", ""},           {"value", fmt::format("{}", revenue)},
                                 {"currency", "USD"}};
  sdk::Sdks::attribution().LogAdRevenue(record);
}

void AppOpenAdManager::OnApplicationPause(bool pause) {
  eng::Log::Error("=== Velko application pause is {}", pause ? "True" : "False");
  if (pause) return;
  // ResumeFromAds stays true until the queued close or failure work has run, and doneAdsInterval
  // is false during the capping wait; either one blocks the popup, as does having no loaded ad.
  if (ConfigResumeApp && !ResumeFromAds && !isStart && doneAdsInterval && ad) {
    if (BreakAdsAOAPopup* popup = BreakAdsAOAPopup::Instance()) popup->OnShow();
  }
}
