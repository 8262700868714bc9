/*
 * Builds the object tree for the online services in code and wires the few links between them.
 * InstallOnlineServices is the single entry point, and the presence of an AnalyticsServiceManager
 * marks the work as done. The managers are created first and the component that sets the start-up
 * chain going comes last, so the objects the chain looks up already exist.
 */
#include "game/ads/startup/online_services.h"

#include <string>

#include "game/ads/ads_manager.h"
#include "game/ads/app_open/app_open_ad_manager.h"
#include "game/ads/app_open/break_ads_popup.h"
#include "game/ads/audio_ads/audio_ad_manager.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/ads/native/mobile_ads_manager.h"
#include "game/ads/native/native_full_screen.h"
#include "game/ads/notifications/notification_manager.h"
#include "game/ads/notifications/popup_no_internet.h"
#include "game/ads/rating/rate_manager.h"
#include "game/ads/remote_config/remote_config_control.h"
#include "game/ads/startup/analytics_service_manager.h"
#include "game/ads/startup/gdpr_manager.h"

namespace {

// Scene data of the notification manager.
constexpr const char* kChannelId = "snack_reminders";
constexpr const char* kSmallIcon = "icon_small";
constexpr const char* kLargeIcon = "icon_large";
const std::vector<std::string> kContents = {
    "Your viewers are waiting! Start a new live stream now.",
    "A fresh jelly cup is just a few taps away.",
    "Spin the lucky wheel and win a surprise today!",
    "Your chat misses you. Come back and eat something tasty!",
    "New decor is ready to unlock in your room.",
};

// Makes one entry per notification time; the entries share channel, texts and icons and differ
// only in notiType.
NotificationConfig MakeNotificationConfig() {
  NotificationConfig config;
  for (NotiType type : {NotiType::DAILY_12_AM, NotiType::DAILY_9_PM, NotiType::WEEKEND_11AM,
                        NotiType::WEEKEND_15PM, NotiType::WEEKEND_19PM, NotiType::WEEKEND_22PM}) {
    NotificationConfig::NotiData d;
    d.channelID = kChannelId;
    d.channelName = "Reminders";
    d.channelDes = "Reminders to come back and stream";
    d.smallIconName = kSmallIcon;
    d.largeIconName = kLargeIcon;
    d.notiType = type;
    config.dataList.push_back(std::move(d));
  }
  return config;
}

// Creates a named object under root and returns the new component, so the caller can fill in its
// fields.
template <typename T>
T* Child(eng::GameObject* root, const char* name) {
  return eng::GameObject::Create(name, root->transform())->AddComponent<T>();
}

}  // namespace

void InstallOnlineServices(eng::GameObject* keptAliveRoot) {
  eng::Engine& engine = eng::Engine::Current();
  // The argument true includes inactive objects, so disabled services also count as installed. On
  // a repeated call the root passed in is left untouched.
  if (engine.FindObjectOfType<AnalyticsServiceManager>(true)) return;
  engine.DontDestroyOnLoad(keptAliveRoot);

  Child<AnalyticsManager>(keptAliveRoot, "AnalyticsManager");
  eng::GameObject* remote = eng::GameObject::Create("RemoteConfig", keptAliveRoot->transform());
  auto* consent = remote->AddComponent<GDPRManager>();
  // The link must be set before a fetch succeeds, because RefrectProperties reaches consent only
  // through this field.
  remote->AddComponent<RemoteConfigControl>()->gDPRManager = consent;

  // The mobile ads SDK starts as soon as its manager exists, ahead of the chain.
  Child<MobileAdsManager>(keptAliveRoot, "MobileAdsManager");
  Child<AdsManager>(keptAliveRoot, "AdsManager");
  Child<AppOpenAdManager>(keptAliveRoot, "AppOpenAdManager");
  Child<AudioAdManager>(keptAliveRoot, "AudioAdManager");
  UINativeCanvasManager::Create();
  MRECCollapManager::Create();
  BreakAdsAOAPopup::Create();

  auto* notifications = Child<NotificationManager>(keptAliveRoot, "NotificationManager");
  // Filled in after the component has been added, so code that runs during its creation cannot
  // rely on the data or the texts.
  notifications->data = MakeNotificationConfig();
  notifications->contents = kContents;

  OM::Rate::RateManager::Create();
  PopupNointernet::Create();

  Child<SocialSdkMgr>(keptAliveRoot, "SocialSdkMgr");
  // Keep this last. When a check succeeds it looks up RemoteConfigControl::instance once, and
  // without it the chain ends with an error line.
  Child<AnalyticsServiceManager>(keptAliveRoot, "AnalyticsServiceManager");
}
