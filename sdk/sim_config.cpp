/*
 * Turns the JSON text of a simulation config into a SimConfig and puts it in force. Load reads the
 * file and hands the text to Parse, which checks the nesting depth, parses the JSON and lets
 * ParseInto copy the sections over the defaults. A wrong field is raised as an exception where it
 * is found and caught in Parse, and failures end in Reject. Results are built in local objects
 * first, so a bad file leaves the caller's config and Current() as they were.
 */
#include "sdk/sim_config.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/json_record.h"
#include "sdk/json_read.h"

namespace sdk {
namespace {

using detail::JsonFieldError;
using detail::ObjectReader;
using nlohmann::json;

// Bounds for whole-number fields stored in an int, held in 64 bits: 2147483648 is one past the
// upper bound and is refused instead of wrapping.
constexpr int64_t kIntMax = std::numeric_limits<int>::max();
constexpr int64_t kIntMin = std::numeric_limits<int>::min();

// An absent section leaves the ad kind as it was, and a key missing inside the section leaves its
// field at the default, so a file names just what differs.
void ReadAd(ObjectReader& root, const char* key, AdKindSim& ad) {
  std::optional<ObjectReader> o = root.Section(key);
  if (!o) return;
  o->Bool("fill", ad.fill);
  o->Seconds("latency", ad.latency);
  o->Int("failFirstLoads", ad.failFirstLoads, 0, kIntMax);
  // Error codes may be negative, hence the full int range; the failure count above starts at 0.
  o->Int("errorCode", ad.errorCode, kIntMin, kIntMax);
  o->Text("errorMessage", ad.errorMessage);
  o->Bool("showFails", ad.showFails);
  o->Seconds("duration", ad.duration);
  o->Number("revenue", ad.revenue, 0);
  o->Text("network", ad.network);
  o->Bool("clickOnShow", ad.clickOnShow);
  o->Done();
}

// Matches whole lower-case words; anything else, the empty text included, throws and ends the
// parse.
FetchOutcome ParseFetch(const std::string& s) {
  if (s == "success") return FetchOutcome::Success;
  if (s == "failure") return FetchOutcome::Failure;
  if (s == "throttled") return FetchOutcome::Throttled;
  if (s == "pending") return FetchOutcome::Pending;
  if (s == "canceled") return FetchOutcome::Canceled;
  throw JsonFieldError("remote.fetch: expected success, failure, throttled, pending or canceled");
}

// Served values as text: the remote-config simulation converts them back per getter.
std::string ValueText(const json& v, const std::string& key) {
  // Text goes through unquoted, while numbers take their JSON spelling: 3 becomes "3" and 0.5
  // becomes "0.5". Null, lists and objects fall through to the error.
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_number()) return v.dump();
  throw JsonFieldError("remote.values." + key + ": expected a text, number or true/false");
}

// Leaves `out` untouched when the key is absent; callers that need the key check for it first.
void ReadReachability(ObjectReader& o, const char* key, eng::NetworkReachability& out) {
  if (!o.Find(key)) return;
  std::string name;
  o.Text(key, name);
  if (name == "local")
    out = eng::NetworkReachability::ViaLocalArea;
  else if (name == "carrier")
    out = eng::NetworkReachability::ViaCarrier;
  else if (name == "none")
    out = eng::NetworkReachability::NotReachable;
  else
    o.Fail(key, "expected local, carrier or none");
}

void ReadNetwork(ObjectReader& o, NetworkSim& net) {
  ReadReachability(o, "reachability", net.reachability);
  if (const json* list = o.Find("changes")) {
    // Fail must not return: the loop below indexes the value as a list.
    if (!list->is_array()) o.Fail("changes", "expected a list of changes");
    for (size_t i = 0; i < list->size(); ++i) {
      ObjectReader change((*list)[i], "network.changes[" + std::to_string(i) + "].");
      NetworkChange c;
      if (!change.Find("at")) change.Fail("at", "missing");
      change.Number("at", c.at, 0);
      // Equal times are accepted, earlier ones refused: after a change at 12, another at 12 passes
      // and one at 11 does not.
      if (!net.changes.empty() && c.at < net.changes.back().at)
        change.Fail("at", "comes before the previous change");
      // The key is required in a change: ReadReachability would pass over a missing one silently
      // and the change would keep its default.
      if (!change.Find("reachability")) change.Fail("reachability", "missing");
      ReadReachability(change, "reachability", c.reachability);
      change.Done();
      net.changes.push_back(c);
    }
  }
  o.Done();
}

// Expects `c` to hold the defaults, since sections and keys that are absent are left alone and the
// lists are appended to.
void ParseInto(const json& top, SimConfig& c) {
  ObjectReader root(top, "");
  ReadAd(root, "interstitial", c.interstitial);
  ReadAd(root, "rewarded", c.rewarded);
  ReadAd(root, "banner", c.banner);
  ReadAd(root, "mrec", c.mrec);
  ReadAd(root, "appOpen", c.appOpen);
  ReadAd(root, "native", c.native);
  ReadAd(root, "immersive", c.immersive);
  root.Seconds("mediationInitLatency", c.mediationInitLatency);
  root.Seconds("mobileAdsInitLatency", c.mobileAdsInitLatency);
  if (auto o = root.Section("nativeImage")) {
    o->Int("width", c.nativeImageWidth, 1, kIntMax);
    o->Int("height", c.nativeImageHeight, 1, kIntMax);
    o->Done();
  }
  if (auto o = root.Section("consent")) {
    o->Bool("required", c.consent.required);
    o->Bool("granted", c.consent.granted);
    o->Text("updateError", c.consent.updateError);
    o->Text("formError", c.consent.formError);
    o->Bool("privacyOptionsRequired", c.consent.privacyOptionsRequired);
    o->Seconds("latency", c.consent.latency);
    o->Seconds("formDuration", c.consent.formDuration);
    o->Done();
  }
  if (auto o = root.Section("remote")) {
    // Without this test an absent key would send the empty text to ParseFetch, which rejects it.
    if (o->Find("fetch")) {
      std::string fetch;
      o->Text("fetch", fetch);
      c.remote.fetch = ParseFetch(fetch);
    }
    o->Int("failFirstFetches", c.remote.failFirstFetches, 0, kIntMax);
    o->Seconds("latency", c.remote.latency);
    o->Seconds("throttleSeconds", c.remote.throttleSeconds);
    // Any key may be served: a server sends what it holds, read or not.
    if (const json* v = o->Find("values")) {
      if (!v->is_object()) o->Fail("values", "expected an object");
      for (auto& [key, value] : v->items())
        c.remote.values.emplace_back(key, ValueText(value, key));
    }
    if (const json* omit = o->Find("omit")) {
      if (!omit->is_array()) o->Fail("omit", "expected a list of keys");
      for (const json& k : *omit) {
        if (!k.is_string()) o->Fail("omit", "expected a list of keys");
        c.remote.omit.push_back(k.get<std::string>());
      }
    }
    o->Done();
  }
  if (auto o = root.Section("analytics")) {
    o->Int("dependencyFailures", c.analytics.dependencyFailures, 0, kIntMax);
    o->Seconds("dependencyLatency", c.analytics.dependencyLatency);
    o->Done();
  }
  if (auto o = root.Section("social")) {
    o->Bool("initSucceeds", c.social.initSucceeds);
    o->Seconds("latency", c.social.latency);
    o->Done();
  }
  if (auto o = root.Section("review")) {
    o->Bool("requestFails", c.review.requestFails);
    o->Bool("launchFails", c.review.launchFails);
    o->Seconds("latency", c.review.latency);
    o->Done();
  }
  if (auto o = root.Section("audioAds")) {
    o->Int("initFailures", c.audioAds.initFailures, 0, kIntMax);
    o->Seconds("initLatency", c.audioAds.initLatency);
    o->Bool("available", c.audioAds.available);
    o->Seconds("availableAfter", c.audioAds.availableAfter);
    o->Seconds("playDuration", c.audioAds.playDuration);
    o->Done();
  }
  if (auto o = root.Section("notifications")) {
    o->Bool("permissionGranted", c.notifications.permissionGranted);
    o->Bool("openedFromNotification", c.notifications.openedFromNotification);
    o->Done();
  }
  if (auto o = root.Section("network")) ReadNetwork(*o, c.network);
  root.Done();
}

// Logs the line before moving it into `error`, so both carry the same text.
void Reject(const std::string& origin, const std::string& why, std::string* error) {
  std::string line = "SDK simulation config " + origin + ": " + why;
  eng::Log::Error("{}", line);
  if (error) *error = std::move(line);
}

}  // namespace

SimConfig& SimConfig::Current() {
  static SimConfig config;
  return config;
}

bool SimConfig::Parse(const std::string& text, const std::string& origin, SimConfig& out,
                      std::string* error) {
  SimConfig c;
  // Checked on the raw text, before the parser builds a tree from it.
  if (eng::Json::TooDeep(text)) {
    Reject(origin, fmt::format("nested deeper than {} levels", eng::Json::kMaxDepth), error);
    return false;
  }
  try {
    ParseInto(json::parse(text), c);
  } catch (const json::parse_error& e) {
    // parse_error derives from std::exception, so this handler has to come first to tell faulty
    // JSON apart from a faulty field.
    Reject(origin, std::string("not valid JSON (") + e.what() + ")", error);
    return false;
  } catch (const std::exception& e) {
    Reject(origin, e.what(), error);
    return false;
  }
  out = std::move(c);
  return true;
}

bool SimConfig::Load(const std::string& path, std::string* error) {
  // Bounded, so that a pipe or device that never ends is refused instead of read into memory.
  eng::FileRead file =
      eng::Files::Read(path, {.maxBytes = detail::kMaxFileBytes, .regularOnly = false});
  if (!file.ok()) {
    Reject(path,
           file.status == eng::FileRead::Status::TooLarge ? "the file is " + file.error
                                                          : "cannot be read",
           error);
    return false;
  }
  SimConfig c;
  if (!Parse(file.bytes, path, c, error)) return false;
  // Assigned in place: references from Current() stay valid and see the new values.
  Current() = std::move(c);
  eng::Log::Info("SDK simulation config loaded from {}", path);
  return true;
}

}  // namespace sdk
