/*
 * Plays the notification service in memory: calls that change state are recorded first, then
 * update the channel list, the permission answer or the pending list that the accessors read back.
 * Passing a delivery time removes nothing here, so entries stay pending until one of the cancel
 * calls takes them out. The permission answer and the opening notification follow the simulation
 * config as it stands at the moment of the call.
 */
#include "sdk/notifications.h"

#include <algorithm>

#include "sdk/sim_config.h"

namespace sdk {

void SimNotifications::Initialize(const std::vector<NotificationChannel>& channels) {
  std::vector<std::string> ids;
  for (const NotificationChannel& c : channels) ids.push_back(c.id);
  recorder_.Record("Initialize", std::move(ids));
  channels_ = channels;
}

void SimNotifications::RequestPermission() {
  recorder_.Record("RequestPermission");
  permission_ = SimConfig::Current().notifications.permissionGranted
                    ? NotificationPermission::Granted
                    : NotificationPermission::Denied;
}

int SimNotifications::Schedule(const LocalNotification& n) {
  recorder_.Record("Schedule",
                   {n.title, n.body, n.group, eng::Culture::FormatDateTime(n.deliveryTime),
                    n.smallIcon, n.largeIcon});
  // Ids count up from 1 and a cancel does not free them, so an old id cannot hit a newer
  // notification.
  const int id = next_id_++;
  pending_.push_back({id, n});
  return id;
}

void SimNotifications::CancelAllPending() {
  recorder_.Record("CancelAllPending");
  pending_.clear();
}

void SimNotifications::Cancel(int id) {
  recorder_.Record("Cancel", {std::to_string(id)});
  // An id that is not pending erases nothing, yet the call is still recorded.
  std::erase_if(pending_, [id](const ScheduledNotification& s) { return s.id == id; });
}

void SimNotifications::CancelAllDisplayed() {
  recorder_.Record("CancelAllDisplayed");
  ++displayed_cleared_;
}

std::optional<ScheduledNotification> SimNotifications::GetLastIntent() const {
  if (!SimConfig::Current().notifications.openedFromNotification) return std::nullopt;
  ScheduledNotification opened;
  opened.notification.title = "Notification";
  // Uses the first registered channel, or a fixed name before Initialize. The id stays 0, below
  // the first one Schedule hands out.
  opened.notification.group = channels_.empty() ? "default_channel" : channels_.front().id;
  return opened;
}

}  // namespace sdk
