#pragma once
#include <string>
#include <vector>

#include "sdk/recorder.h"

namespace sdk {

enum class ToastLength { Short, Long };

// Device services outside the engine: toasts, opening a URL or the Wi-Fi settings.
class PlatformBridge : public SdkBase {
 public:
  virtual void ShowToast(const std::string& text, ToastLength length = ToastLength::Short) = 0;
  // Returns false when nothing could open it.
  virtual bool OpenUrl(const std::string& url) = 0;
  virtual bool OpenWifiSettings() = 0;

  const std::vector<std::string>& toasts() const { return toasts_; }
  const std::vector<std::string>& openedUrls() const { return urls_; }
  int wifiSettingsOpened() const { return wifi_opened_; }

 protected:
  std::vector<std::string> toasts_;
  std::vector<std::string> urls_;
  int wifi_opened_ = 0;
};

// Simulated: toasts are recorded, logged ("Toast: <text>") and drawn (sdk/toast_view.h); URLs
// and settings are recorded and logged, nothing is opened.
class SimPlatformBridge : public PlatformBridge {
 public:
  void ShowToast(const std::string& text, ToastLength length = ToastLength::Short) override;
  bool OpenUrl(const std::string& url) override;
  bool OpenWifiSettings() override;
};

}  // namespace sdk
