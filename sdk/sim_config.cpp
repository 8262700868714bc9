#include "sdk/sim_config.h"

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "sdk/json_read.h"

namespace sdk {
namespace {

using detail::JsonFieldError;
using detail::Read;
using nlohmann::json;

void ReadAd(const json& root, const char* key, AdKindSim& ad) {
  const json* o = detail::Field(root, key, "");
  if (!o) return;
  const std::string w = std::string(key) + ".";
  if (!o->is_object()) throw JsonFieldError(std::string(key) + ": expected an object");
  Read(*o, "fill", w, ad.fill);
  Read(*o, "latency", w, ad.latency);
  Read(*o, "failFirstLoads", w, ad.failFirstLoads);
  Read(*o, "errorCode", w, ad.errorCode);
  Read(*o, "errorMessage", w, ad.errorMessage);
  Read(*o, "showFails", w, ad.showFails);
  Read(*o, "duration", w, ad.duration);
  Read(*o, "revenue", w, ad.revenue);
  Read(*o, "network", w, ad.network);
  Read(*o, "clickOnShow", w, ad.clickOnShow);
}

// A section object, or none when absent.
const json* Section(const json& root, const char* key) {
  const json* o = detail::Field(root, key, "");
  if (o && !o->is_object()) throw JsonFieldError(std::string(key) + ": expected an object");
  return o;
}

FetchOutcome ParseFetch(const std::string& s) {
  if (s == "success") return FetchOutcome::Success;
  if (s == "failure") return FetchOutcome::Failure;
  if (s == "throttled") return FetchOutcome::Throttled;
  if (s == "pending") return FetchOutcome::Pending;
  if (s == "canceled") return FetchOutcome::Canceled;
  throw JsonFieldError("remote.fetch: expected success, failure, throttled, pending or canceled");
}

std::string ValueText(const json& v, const std::string& key) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  if (v.is_number()) return v.dump();
  throw JsonFieldError("remote.values." + key + ": expected a text, number or true/false");
}

void ParseInto(const json& root, SimConfig& c) {
  if (!root.is_object()) throw JsonFieldError("expected a JSON object at the top");
  ReadAd(root, "interstitial", c.interstitial);
  ReadAd(root, "rewarded", c.rewarded);
  ReadAd(root, "banner", c.banner);
  ReadAd(root, "mrec", c.mrec);
  ReadAd(root, "appOpen", c.appOpen);
  ReadAd(root, "native", c.native);
  ReadAd(root, "immersive", c.immersive);
  Read(root, "mediationInitLatency", "", c.mediationInitLatency);
  Read(root, "mobileAdsInitLatency", "", c.mobileAdsInitLatency);
  if (const json* o = Section(root, "nativeImage")) {
    Read(*o, "width", "nativeImage.", c.nativeImageWidth);
    Read(*o, "height", "nativeImage.", c.nativeImageHeight);
  }
  if (const json* o = Section(root, "consent")) {
    const std::string w = "consent.";
    Read(*o, "required", w, c.consent.required);
    Read(*o, "granted", w, c.consent.granted);
    Read(*o, "updateError", w, c.consent.updateError);
    Read(*o, "formError", w, c.consent.formError);
    Read(*o, "privacyOptionsRequired", w, c.consent.privacyOptionsRequired);
    Read(*o, "latency", w, c.consent.latency);
    Read(*o, "formDuration", w, c.consent.formDuration);
  }
  if (const json* o = Section(root, "remote")) {
    const std::string w = "remote.";
    std::string fetch;
    Read(*o, "fetch", w, fetch);
    if (!fetch.empty()) c.remote.fetch = ParseFetch(fetch);
    Read(*o, "failFirstFetches", w, c.remote.failFirstFetches);
    Read(*o, "latency", w, c.remote.latency);
    Read(*o, "throttleSeconds", w, c.remote.throttleSeconds);
    if (const json* v = Section(*o, "values"))
      for (auto& [key, value] : v->items())
        c.remote.values.emplace_back(key, ValueText(value, key));
    if (const json* omit = detail::Field(*o, "omit", w)) {
      if (!omit->is_array()) throw JsonFieldError("remote.omit: expected a list of keys");
      for (const json& k : *omit) {
        if (!k.is_string()) throw JsonFieldError("remote.omit: expected a list of keys");
        c.remote.omit.push_back(k.get<std::string>());
      }
    }
  }
  if (const json* o = Section(root, "analytics")) {
    Read(*o, "dependencyFailures", "analytics.", c.analytics.dependencyFailures);
    Read(*o, "dependencyLatency", "analytics.", c.analytics.dependencyLatency);
  }
  if (const json* o = Section(root, "social")) {
    Read(*o, "initSucceeds", "social.", c.social.initSucceeds);
    Read(*o, "latency", "social.", c.social.latency);
  }
  if (const json* o = Section(root, "review")) {
    Read(*o, "requestFails", "review.", c.review.requestFails);
    Read(*o, "launchFails", "review.", c.review.launchFails);
    Read(*o, "latency", "review.", c.review.latency);
  }
  if (const json* o = Section(root, "audioAds")) {
    const std::string w = "audioAds.";
    Read(*o, "initFailures", w, c.audioAds.initFailures);
    Read(*o, "initLatency", w, c.audioAds.initLatency);
    Read(*o, "available", w, c.audioAds.available);
    Read(*o, "availableAfter", w, c.audioAds.availableAfter);
    Read(*o, "playDuration", w, c.audioAds.playDuration);
  }
  if (const json* o = Section(root, "notifications")) {
    Read(*o, "permissionGranted", "notifications.", c.notifications.permissionGranted);
    Read(*o, "openedFromNotification", "notifications.", c.notifications.openedFromNotification);
  }
}

void Reject(const std::string& origin, const std::string& why) {
  eng::Log::Error("SDK simulation config {}: {}; using the defaults", origin, why);
}

}  // namespace

SimConfig& SimConfig::Current() {
  static SimConfig config;
  return config;
}

bool SimConfig::Parse(const std::string& text, const std::string& origin, SimConfig& out) {
  SimConfig c;
  try {
    ParseInto(json::parse(text), c);
  } catch (const json::parse_error& e) {
    Reject(origin, std::string("not valid JSON (") + e.what() + ")");
    return false;
  } catch (const std::exception& e) {
    Reject(origin, e.what());
    return false;
  }
  out = std::move(c);
  return true;
}

bool SimConfig::Load(const std::string& path) {
  // Bounded, so that a pipe or device that never ends is refused instead of read into memory.
  eng::FileRead file =
      eng::Files::Read(path, {.maxBytes = detail::kMaxFileBytes, .regularOnly = false});
  if (!file.ok()) {
    Reject(path, file.status == eng::FileRead::Status::TooLarge ? "the file is " + file.error
                                                                : "cannot be read");
    return false;
  }
  SimConfig c;
  if (!Parse(file.bytes, path, c)) return false;
  Current() = std::move(c);
  eng::Log::Info("SDK simulation config loaded from {}", path);
  return true;
}

}  // namespace sdk
