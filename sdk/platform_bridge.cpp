/*
 * Stands in for the device by recording each call, keeping what a test may want to read back and
 * writing a log line; a toast is also drawn. The open calls report success whatever they are
 * given.
 */
#include "sdk/platform_bridge.h"

#include "engine/core/log.h"
#include "sdk/toast_view.h"

namespace sdk {

void SimPlatformBridge::ShowToast(const std::string& text, ToastLength length) {
  recorder_.Record("ShowToast", {text, length == ToastLength::Short ? "short" : "long"});
  toasts_.push_back(text);
  // Trimmed after the push, so the new text is among the 64 that stay.
  Recorder::KeepLatest(toasts_);
  eng::Log::Info("Toast: {}", text);
  SimToastView::Show(text, length == ToastLength::Short ? SimToastView::kShortSeconds
                                                        : SimToastView::kLongSeconds);
}

bool SimPlatformBridge::OpenUrl(const std::string& url) {
  recorder_.Record("OpenUrl", {url});
  urls_.push_back(url);
  Recorder::KeepLatest(urls_);
  eng::Log::Info("Open URL: {}", url);
  return true;
}

bool SimPlatformBridge::OpenWifiSettings() {
  recorder_.Record("OpenWifiSettings");
  ++wifi_opened_;
  eng::Log::Info("Open Wi-Fi settings");
  return true;
}

}  // namespace sdk
