#pragma once
#include <string>
#include <vector>

namespace Framework {

// Screen-shape and platform facts, network reachability and the persistent device identifier.
class DeviceInfo {
 public:
  static bool IsTallPhone();  // longer side / shorter side >= 2.0
  static bool IsTablet();     // that ratio <= 1.775
  static constexpr bool IsAndroid = true;
  static constexpr bool IsIOS = false;
  static constexpr bool IsWebGL = false;
  static constexpr bool IsDevelopment = false;
  static constexpr bool IsNoAds = false;
  static constexpr bool IsTestIAP = false;
  static constexpr bool IsNoTracking = false;

  // Reachable by carrier data or by local network.
  static bool HasInternet();
  // IPv4 addresses of this host, in the order the system lists them.
  static std::vector<std::string> GetLocalIPAddress();
  // Cached; read from prefs "didu", or taken from the system and stored there.
  static std::string GetUDID();
  // There is no Wi-Fi settings screen to open on desktop: logs what it would open. Never raises.
  static void OpenDeviceWifiSetting();

  static void ResetStatics() { _deviceUDID.clear(); }

 private:
  static inline std::string _deviceUDID;
};

}  // namespace Framework
