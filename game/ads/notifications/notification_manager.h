#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/engine.h"
#include "engine/platform/culture.h"

enum class NotiType {
  NONE = 0,
  DAILY_12_AM = 1,
  DAILY_9_PM = 2,
  DAILY_RW_AVAILABLE_12 = 3,
  DAILY_RW_AVAILABLE_9 = 4,
  OFFLINE_3_DAY = 5,
  STAGE_REQUIRE_12 = 6,
  STAGE_REQUIRE_9 = 7,
  WEEKEND_11AM = 8,
  WEEKEND_15PM = 9,
  WEEKEND_19PM = 10,
  WEEKEND_22PM = 11,
};

// The notification kinds and the channels they go to. Only the channel strings, the icon names
// and the kind are read; the rest travels with the data.
struct NotificationConfig {
  struct NotiData {
    std::string channelID;
    std::string channelName;
    std::string channelDes;
    bool canShowBadge = false;
    bool canBypassDnd = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> virationPattern;
    int explicitID = 0;
    std::string title;
    std::string content;
    std::string group;
    std::string smallIconName;
    std::string largeIconName;
    NotiType notiType = NotiType::NONE;
  };
  std::vector<NotiData> dataList;

  // The first record of that kind, or none.
  const NotiData* FindByType(NotiType type) const;
};

struct NotiDataConfig {
  int time = 0;  // hour of the day
  NotiType type = NotiType::NONE;
  NotiDataConfig(NotiType t, int hour) : time(hour), type(t) {}
};

struct ScheduleNotificationProfile {
  int month = 0;
  int year = 0;
  ScheduleNotificationProfile(int m, int y) : month(m), year(y) {}
};

// Schedules the local notifications of the current month, once per calendar month at the first
// start in it: two a weekday (12:00, 21:00) and four a weekend day (11:00, 15:00, 19:00, 22:00)
// from today to the month's end, with texts drawn from `contents`. Kept alive; the first wins.
class NotificationManager : public eng::Component {
  ENG_COMPONENT(NotificationManager, "NotificationManager")
 public:
  static constexpr const char* kMonthKey = "monthNoti";
  static constexpr const char* kYearKey = "YeahNoti";

  static inline eng::Ref<NotificationManager> instance;

  NotificationConfig data;
  std::vector<std::string> contents;

  bool isInited = false;
  std::string channelId = "default_channel";
  int monthNoti = 0;
  int yearNoti = 0;
  int target12am = 12;
  int target9pm = 21;
  int currentDay = 0;
  int currentMonth = 0;
  int currentYear = 0;
  eng::LocalDateTime dateValue;

  void Awake() override;
  void Start() override;

  void OnInitChannelNoti();
  void I_OnInit();
  void ScheduleNotification();
  static bool CheckWeekend(const eng::LocalDateTime& date);
  void SetUpNoti12amAnd9pm(NotiType type12, NotiType type9, bool isNexMonth);
  void SetUpNotiWeekend(const std::vector<NotiDataConfig>& listData, bool isNexMonth);
  eng::LocalDateTime FireTime(int hourTarget, bool isNexMonth) const;
  void SendNotification(NotiType notiType, const eng::LocalDateTime& fireTime);
  void SendNotification(const std::string& title, const std::string& body,
                        const eng::LocalDateTime& deliveryTime, std::optional<int> badgeNumber,
                        bool reschedule, const std::string& channel, const std::string& smallIcon,
                        const std::string& largeIcon);
  void ScheduleNotiSaveData();
  void CancelPendingNotificationItem(int itemToCancel);

 private:
  eng::Routine NotificationSchedule();
  // Only the slots later than the current hour are kept on the first scheduled day.
  bool SlotStillAhead(int hour) const;
  int startHour_ = 0;
};
