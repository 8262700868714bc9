/*
 * Keeps the ad settings in step between three places: the fields of RemoteConfigControl, the local
 * PlayerPrefs cache and the remote configuration. One table, kSettings, drives loading, saving,
 * registering defaults and reading fetched values, so a setting is described once.
 * InitializeAnalyticsService loads the cache, registers those values as remote defaults and starts
 * a fetch, whose answer arrives in FetchComplete. A successful fetch goes through
 * RefrectProperties, which updates the fields, passes two unit ids to the ad managers, saves the
 * cache and then starts consent. AnalyticsManager is independent of that chain and forwards events
 * to the analytics SDK.
 */
#include "game/ads/remote_config/remote_config_control.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <variant>

#include "engine/platform/culture.h"
#include "engine/platform/prefs.h"
#include "game/ads/ads_manager.h"
#include "game/ads/app_open/app_open_ad_manager.h"
#include "game/ads/startup/gdpr_manager.h"
#include "sdk/sdks.h"
#include "sdk/settings.h"

namespace {

using RC = RemoteConfigControl;
using TextDefault = std::string (*)();

// One remote setting: its field, remote key (the field's name), cache key and cache default.
struct IntSetting {
  // A pointer to member, so one static table can serve whichever RemoteConfigControl object runs
  // the loop.
  int RC::*field;
  int cacheDefault;
};
struct BoolSetting {
  bool RC::*field;
  bool cacheDefault;
};
// The default is a function rather than a string, so the SDK settings are read when LoadData runs
// and not while the static table is being built.
struct TextSetting {
  std::string RC::*field;
  TextDefault cacheDefault;
};
// The alternative held in kind selects both the PlayerPrefs accessor and the conversion used for
// the fetched value.
struct Setting {
  const char* remoteKey;
  const char* cacheKey;
  std::variant<IntSetting, BoolSetting, TextSetting> kind;
};

std::string BuiltInAppOpen() { return sdk::Settings::Current().appOpenAdUnitId; }
std::string BuiltInNative() { return sdk::Settings::Current().nativeAdUnitId; }
std::string BuiltInMrec() { return sdk::Settings::Current().mrecAdUnitId; }
std::string BuiltInAudio() { return sdk::Settings::Current().audioPlacementId; }

// Uses the field name as both remote key and cache key. Renaming such a field therefore changes
// both keys, and values cached under the old name are no longer found. Entries written out in full
// keep a cache key that differs from the remote one.
#define SAME(name) #name, #name
// Must hold exactly kSettingCount entries. One too many fails to compile, but one too few leaves a
// zeroed entry with null keys and a null field pointer, which the loops below would then use. The
// number or flag given here replaces the field's initial value when LoadData finds no cached
// value: time_load_startapp starts as 8 and becomes 6.
const Setting kSettings[RC::kSettingCount] = {
    {SAME(time_load_startapp), IntSetting{&RC::time_load_startapp, 6}},
    {SAME(inter_ad_capping_time), IntSetting{&RC::inter_ad_capping_time, 12}},
    {SAME(open_ad_capping_time), IntSetting{&RC::open_ad_capping_time, 35}},
    {SAME(open_ad_id), TextSetting{&RC::open_ad_id, BuiltInAppOpen}},
    {SAME(native_ad_id), TextSetting{&RC::native_ad_id, BuiltInNative}},
    {SAME(mrec_ad_id), TextSetting{&RC::mrec_ad_id, BuiltInMrec}},
    {SAME(open_ad_on_off), BoolSetting{&RC::open_ad_on_off, true}},
    {SAME(banner_ad_on_off), BoolSetting{&RC::banner_ad_on_off, true}},
    {"mrec_collap_ad_on_off", "collap_ad_on_off", BoolSetting{&RC::mrec_collap_ad_on_off, true}},
    {SAME(native_ad_on_off), BoolSetting{&RC::native_ad_on_off, true}},
    {SAME(mrec_ad_on_off), BoolSetting{&RC::mrec_ad_on_off, true}},
    {SAME(inter_ad_on_off), BoolSetting{&RC::inter_ad_on_off, true}},
    {SAME(level_show_rate), IntSetting{&RC::level_show_rate, 1}},
    {SAME(show_rate_off_country), BoolSetting{&RC::show_rate_off_country, false}},
    {SAME(rate_on_off), BoolSetting{&RC::rate_on_off, true}},
    {"time_refresh_mrec_collap", "time_refresh_collap_banner",
     IntSetting{&RC::time_refresh_mrec_collap, 30}},
    {SAME(mrec_collap_life_time), IntSetting{&RC::mrec_collap_life_time, 3}},
    {SAME(audio_ad_capping_time), IntSetting{&RC::audio_ad_capping_time, 6}},
    {SAME(audio_ad_on_off), BoolSetting{&RC::audio_ad_on_off, true}},
    {SAME(audio_ad_id), TextSetting{&RC::audio_ad_id, BuiltInAudio}},
    {SAME(fullscreen_native_on_off), BoolSetting{&RC::fullscreen_native_on_off, true}},
    {SAME(times_inter_toshow_native), IntSetting{&RC::times_inter_toshow_native, 2}},
    {SAME(times_toskip_inter), IntSetting{&RC::times_toskip_inter, 2}},
    {SAME(fullscreen_native_key), TextSetting{&RC::fullscreen_native_key, BuiltInNative}},
    {SAME(immersive_ad_on_off), BoolSetting{&RC::immersive_ad_on_off, true}},
};
#undef SAME

// Merges several lambdas into one visitor, so std::visit picks the lambda by the setting's type. A
// new alternative in Setting::kind stops each visit from compiling until it has a lambda too. With
// no deduction guide, Overloaded{...} relies on C++20 aggregate deduction.
template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};

// Numbers arrive as doubles; they are truncated toward zero (and kept within int).
int ToInt(double value) {
  // Clamp would pass NaN through, and converting NaN to int is undefined.
  if (std::isnan(value)) return 0;
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // Clamping comes before the cast because an out-of-range conversion is undefined. Thus 2.9 gives
  // 2, -2.9 gives -2 and 3e9 gives 2147483647.
  return static_cast<int>(std::trunc(std::clamp(value, lo, hi)));
}

std::string FormatEpoch(int64_t seconds) {
  return eng::Culture::FormatDateTime(eng::LocalDateTime::FromEpochSeconds(seconds));
}

}  // namespace

RemoteConfigControl::RemoteConfigControl() {
  const sdk::Settings& s = sdk::Settings::Current();
  native_ad_id = s.nativeAdUnitId;
  mrec_ad_id = s.mrecAdUnitId;
  audio_ad_id = s.audioPlacementId;
  fullscreen_native_key = s.nativeAdUnitId;
}

void RemoteConfigControl::Awake() { instance = this; }

// Overwrites each field in the table, so values set on the object earlier do not survive this
// call.
void RemoteConfigControl::LoadData() {
  using eng::PlayerPrefs;
  for (const Setting& s : kSettings) {
    std::visit(Overloaded{
                   [&](const IntSetting& i) {
                     this->*i.field = PlayerPrefs::GetInt(s.cacheKey, i.cacheDefault);
                   },
                   [&](const BoolSetting& b) {
                     // Bools are cached as ints; a nonzero stored number reads as true.
                     this->*b.field = PlayerPrefs::GetInt(s.cacheKey, b.cacheDefault ? 1 : 0) != 0;
                   },
                   [&](const TextSetting& t) {
                     this->*t.field = PlayerPrefs::GetString(s.cacheKey, t.cacheDefault());
                   },
               },
               s.kind);
  }
}

// Writes to the same cache keys LoadData reads, so the next run starts from the values last
// fetched.
void RemoteConfigControl::SaveData() {
  using eng::PlayerPrefs;
  for (const Setting& s : kSettings) {
    std::visit(
        Overloaded{
            [&](const IntSetting& i) { PlayerPrefs::SetInt(s.cacheKey, this->*i.field); },
            [&](const BoolSetting& b) { PlayerPrefs::SetInt(s.cacheKey, this->*b.field ? 1 : 0); },
            [&](const TextSetting& t) { PlayerPrefs::SetString(s.cacheKey, this->*t.field); },
        },
        s.kind);
  }
}

void RemoteConfigControl::InitializeAnalyticsService() {
  // Loading comes first because the loop below registers the current field values as remote
  // defaults. A key the server does not supply then falls back to the cached value from the last
  // run.
  LoadData();
  sdk::ConfigDefaults defaults;
  defaults.reserve(kSettingCount);
  for (const Setting& s : kSettings) {
    std::visit(
        Overloaded{
            [&](const IntSetting& i) {
              defaults.emplace_back(s.remoteKey, static_cast<int64_t>(this->*i.field));
            },
            [&](const BoolSetting& b) { defaults.emplace_back(s.remoteKey, this->*b.field); },
            [&](const TextSetting& t) { defaults.emplace_back(s.remoteKey, this->*t.field); },
        },
        s.kind);
  }
  // The empty callback means nothing waits for the defaults to be stored; the chain moves straight
  // on to the fetch.
  sdk::Sdks::remoteConfig().SetDefaultsAsync(defaults, {});
  eng::Log::Info("RemoteConfig configured and ready!");
  isAnalyticsServiceInitialized = true;
  FetchDataAsync();
}

void RemoteConfigControl::FetchDataAsync() {
  eng::Log::Info("Fetching data...");
  // The answer may come after this component is gone, so the callback holds an engine reference
  // and tests it instead of capturing this.
  eng::Ref<RemoteConfigControl> self(this);
  sdk::Sdks::remoteConfig().FetchAsync(0, [self](sdk::FetchTaskState state) {
    if (RemoteConfigControl* rc = self.get()) rc->FetchComplete(state);
  });
}

// The task state only chooses a log line. What happens next depends on the SDK's own last fetch
// status, and only Success changes the settings.
void RemoteConfigControl::FetchComplete(sdk::FetchTaskState state) {
  switch (state) {
    case sdk::FetchTaskState::Canceled:
      eng::Log::Info("Fetch canceled.");
      break;
    case sdk::FetchTaskState::Faulted:
      eng::Log::Info("Fetch encountered an error.");
      break;
    case sdk::FetchTaskState::Completed:
      eng::Log::Info("Fetch completed successfully!");
      break;
  }
  sdk::RemoteConfig& remote = sdk::Sdks::remoteConfig();
  const sdk::ConfigInfo info = remote.Info();
  switch (info.lastFetchStatus) {
    case sdk::LastFetchStatus::Success:
      remote.ActivateAsync({});
      eng::Log::Info("Remote data loaded and ready (last fetch time {0}).",
                     FormatEpoch(info.fetchTime));
      RefrectProperties();
      break;
    case sdk::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == sdk::FetchFailureReason::Throttled)
        eng::Log::Info("Fetch throttled until {0}", FormatEpoch(info.throttledEndTime));
      else
        eng::Log::Info("Fetch failed for unknown reason");
      break;
    case sdk::LastFetchStatus::Pending:
      eng::Log::Info("Latest Fetch call still pending.");
      break;
  }
  // Runs for each outcome, including failure and pending. After a success the fields are already
  // updated and saved by this point.
  if (OnFetchDone) eng::Guarded("OnFetchDone", OnFetchDone);
}

void RemoteConfigControl::RefrectProperties() {
  const sdk::RemoteConfig& remote = sdk::Sdks::remoteConfig();
  for (const Setting& s : kSettings) {
    const sdk::ConfigValue v = remote.GetValue(s.remoteKey);
    std::visit(Overloaded{
                   [&](const IntSetting& i) { this->*i.field = ToInt(v.DoubleValue()); },
                   [&](const BoolSetting& b) { this->*b.field = v.BooleanValue(); },
                   [&](const TextSetting& t) { this->*t.field = v.StringValue(); },
               },
               s.kind);
  }
  // The ad managers keep their own copies of these ids, so they are set before the consent step
  // below, which can lead to ads being loaded. A manager that does not exist is skipped.
  if (AppOpenAdManager* appOpen = AppOpenAdManager::instance.get()) appOpen->ID_TIER_1 = open_ad_id;
  if (AdsManager* ads = AdsManager::instance.get()) ads->MrecAdUnitId = mrec_ad_id;
  // Saved before consent starts, so the fetched values are cached even when the consent step is
  // absent.
  SaveData();
  if (GDPRManager* consent = gDPRManager.get())
    consent->StartRequest();
  else
    eng::Log::Error("RemoteConfigControl: no consent step to hand on to");
}

void AnalyticsManager::Awake() {
  // A later instance stays alive but does not replace the first one here.
  if (!instance) instance = this;
}

void AnalyticsManager::LogAdsEvent(const std::string& evName, const std::string& placement,
                                   const std::string& error) {
  // Both parameters are sent even when error is empty, so the event keeps the same shape.
  sdk::Sdks::analytics().LogEvent(evName, {{"placement", placement}, {"error", error}});
}

void AnalyticsManager::LogEventInGame(const std::string& evName, const std::string& paramName,
                                      const std::string& value) {
  sdk::Sdks::analytics().LogEvent(evName, {{paramName, value}});
}
