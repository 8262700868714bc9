#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/culture.h"
#include "sdk/recorder.h"

namespace sdk {

// Local notifications: channels, the permission prompt, scheduling and cancelling, and the
// notification that opened the app. The simulation delivers nothing; it keeps the pending list
// for tests.

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
};

struct LocalNotification {
  std::string title;
  std::string body;
  std::string group;  // the channel id
  eng::LocalDateTime deliveryTime;
  std::string smallIcon;
  std::string largeIcon;
  std::optional<int> badgeNumber;
};

struct ScheduledNotification {
  int id = 0;
  LocalNotification notification;
};

enum class NotificationPermission { NotRequested, Granted, Denied };

class Notifications : public SdkBase {
 public:
  virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
  // Asks to post notifications; the answer is not reported (read permission() later).
  virtual void RequestPermission() = 0;
  virtual NotificationPermission permission() const = 0;
  // Returns the id of the scheduled notification.
  virtual int Schedule(const LocalNotification& notification) = 0;
  virtual void CancelAllPending() = 0;
  virtual void Cancel(int id) = 0;
  virtual void CancelAllDisplayed() = 0;
  // The notification that opened the app, if it was opened from one.
  virtual std::optional<ScheduledNotification> GetLastIntent() const = 0;

  virtual const std::vector<NotificationChannel>& channels() const = 0;
  virtual const std::vector<ScheduledNotification>& pending() const = 0;
};

// Simulated from SimConfig::notifications. Scheduling before Initialize still works (and is
// recorded as such).
class SimNotifications : public Notifications {
 public:
  void Initialize(const std::vector<NotificationChannel>& channels) override;
  void RequestPermission() override;
  NotificationPermission permission() const override { return permission_; }
  int Schedule(const LocalNotification& notification) override;
  void CancelAllPending() override;
  void Cancel(int id) override;
  void CancelAllDisplayed() override;
  std::optional<ScheduledNotification> GetLastIntent() const override;
  const std::vector<NotificationChannel>& channels() const override { return channels_; }
  const std::vector<ScheduledNotification>& pending() const override { return pending_; }
  int displayedCleared() const { return displayed_cleared_; }

 private:
  std::vector<NotificationChannel> channels_;
  std::vector<ScheduledNotification> pending_;
  NotificationPermission permission_ = NotificationPermission::NotRequested;
  int next_id_ = 1;
  int displayed_cleared_ = 0;
};

}  // namespace sdk
