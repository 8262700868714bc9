/*
 * Polls DeviceInfo for reachability once per real second and emits a signal on changes;
 * separately, schedules a delayed event each time its component is enabled.
 */
#include "game/framework/components.h"

#include "game/framework/device_info.h"
#include "game/framework/mono_behavior_extension.h"

namespace Framework {

void InternetChecker::Start() { eng::StartRoutine(this, Watch()); }

eng::Routine InternetChecker::Watch() {
  for (;;) {
    SetInternetStatus(DeviceInfo::HasInternet());
    co_await eng::WaitForSecondsRealtime(1);
  }
}

void InternetChecker::SetInternetStatus(bool status) {
  // The stored status starts false, so a first poll without network emits nothing, while one with
  // network emits true.
  if (status == _internetStatus) return;
  // Stored before the signal goes out, so a listener reading InternetStatus() sees the new value.
  _internetStatus = status;
  OnStatusChanged.Emit(status);
}

void AutoInvokeWithDelay::OnEnable() {
  auto fire = [this] { OnInvoke.Invoke(); };
  if (_useRealtime)
    MonoBehaviorExtension::InvokeDelayRealtime(this, _delay, fire);
  else
    MonoBehaviorExtension::InvokeDelay(this, _delay, fire);
}

void AutoInvokeWithDelay::DestroySelf() { eng::Object::Destroy(gameObject()); }

}  // namespace Framework
