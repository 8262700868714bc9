#pragma once
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "game/ads/startup/gdpr_manager.h"

namespace sdk {
enum class FetchTaskState;
}

// The switchboard of every ad kind: on/off switches, capping times, cadences and unit ids.
// Values start at their initial values, take the cached (or cache-default) values once LoadData
// runs, and the fetched values after a successful fetch; they stay put for the rest of the run.
class RemoteConfigControl : public eng::Component {
  ENG_COMPONENT(RemoteConfigControl, "RemoteConfigControl")
 public:
  // The last one created wins.
  static inline eng::Ref<RemoteConfigControl> instance;

  // The unit ids start as the built-in units of the settings file.
  RemoteConfigControl();

  eng::Ref<GDPRManager> gDPRManager;  // consent step the chain hands on to
  std::function<void()> OnFetchDone;  // run after every fetch result when set
  bool isAnalyticsServiceInitialized = false;

  // The settings, in declaration order.
  int time_load_startapp = 8;
  int inter_ad_capping_time = 12;
  int open_ad_capping_time = 35;
  std::string open_ad_id;
  std::string native_ad_id;
  std::string mrec_ad_id;
  bool open_ad_on_off = true;
  bool banner_ad_on_off = true;
  bool mrec_collap_ad_on_off = true;
  bool native_ad_on_off = true;
  bool mrec_ad_on_off = true;
  bool inter_ad_on_off = true;
  int level_show_rate = 1;
  bool show_rate_off_country = false;
  bool rate_on_off = true;
  int time_refresh_mrec_collap = 30;
  int mrec_collap_life_time = 3;
  int audio_ad_capping_time = 60;
  bool audio_ad_on_off = true;
  std::string audio_ad_id;
  bool fullscreen_native_on_off = true;
  int times_inter_toshow_native = 2;
  int times_toskip_inter = 2;
  std::string fullscreen_native_key;
  bool immersive_ad_on_off = true;

  static constexpr int kSettingCount = 25;

  void Awake() override;

  // Reads every setting from its cache key, with its cache default when the key holds nothing.
  void LoadData();
  // Writes every setting to its cache key (ints as ints, bools as 0/1, texts as texts).
  void SaveData();

  // The start-up chain, entered after a successful dependency check: cache, remote defaults,
  // fetch; a successful fetch is applied, cached and handed on to consent.
  void InitializeAnalyticsService();
  void FetchDataAsync();
  void FetchComplete(sdk::FetchTaskState state);
  // Reads every setting from the fetched configuration, copies the unit ids into the ad
  // managers, caches the settings and starts the consent step.
  void RefrectProperties();
};

// Sends the ad analytics events. The first one created wins.
class AnalyticsManager : public eng::Component {
  ENG_COMPONENT(AnalyticsManager, "AnalyticsManager")
 public:
  static inline eng::Ref<AnalyticsManager> instance;

  void Awake() override;
  // Event `evName` with the text parameters "placement" and "error" (empty when none).
  void LogAdsEvent(const std::string& evName, const std::string& placement,
                   const std::string& error = "");
  // Event with one text parameter chosen by the caller.
  void LogEventInGame(const std::string& evName, const std::string& paramName,
                      const std::string& value);
};
