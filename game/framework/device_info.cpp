/*
 * Answers questions about the device from engine state and the operating system. Screen shape and
 * reachability are read afresh on each call, while the identifier is looked up once and then kept
 * in a static string until ResetStatics() clears it.
 */
#include "game/framework/device_info.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "game/framework/framework_utility.h"

namespace Framework {

namespace {
constexpr const char* kUdidKey = "didu";

float ScreenRatio() {
  const eng::Input& input = eng::Input::Get();
  float longer = std::max(input.screenWidth, input.screenHeight);
  float shorter = std::min(input.screenWidth, input.screenHeight);
  return shorter > 0 ? longer / shorter : 0;
}
}  // namespace

bool DeviceInfo::IsTallPhone() { return ScreenRatio() >= 2.0f; }

// 2048x1536 gives 1.33 and passes, 1920x1080 gives 1.778 and just misses; ratios between 1.775 and
// 2.0 satisfy neither shape test.
bool DeviceInfo::IsTablet() { return ScreenRatio() <= 1.775f; }

bool DeviceInfo::HasInternet() {
  return eng::Engine::Current().app().internetReachability !=
         eng::NetworkReachability::NotReachable;
}

std::vector<std::string> DeviceInfo::GetLocalIPAddress() {
  std::vector<std::string> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* it = list; it; it = it->ifa_next) {
    // An interface can be listed without an address, and the family check is what makes the cast
    // to sockaddr_in valid.
    if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(it->ifa_addr);
    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) out.emplace_back(text);
  }
  freeifaddrs(list);
  return out;
}

std::string DeviceInfo::GetUDID() {
  if (_deviceUDID.empty()) {
    _deviceUDID = eng::PlayerPrefs::GetString(kUdidKey, "");
    // The lookup goes memory, prefs, then system; storing the system value lets later runs read
    // the same one.
    if (_deviceUDID.empty()) {
      _deviceUDID = eng::Engine::Current().app().deviceUniqueIdentifier;
      eng::PlayerPrefs::SetString(kUdidKey, _deviceUDID);
    }
  }
  return _deviceUDID;
}

void DeviceInfo::OpenDeviceWifiSetting() {
  try {
    eng::Log::Info("OpenDeviceWifiSetting: no settings screen here; would start {}",
                   "android.settings.WIFI_SETTINGS");
  } catch (const std::exception& e) {
    FrameWorkUtility::Log(e);
  } catch (...) {
  }
}

}  // namespace Framework
