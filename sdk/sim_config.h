#pragma once
// How the simulated SDKs answer. With no file every ad fills 1 s after its load request, consent
// counts as granted (no form), the analytics dependency check succeeds and a remote fetch
// succeeds, returning the defaults the game set (as remote values).
//
// File format (JSON, every key optional):
// {
//   "interstitial": AD, "rewarded": AD, "banner": AD, "mrec": AD,    (mediation SDK)
//   "appOpen": AD, "native": AD, "immersive": AD,                      (mobile ads SDK)
//   AD = { "fill": true,            false: every load fails with code 204 "No Fill"
//          "latency": 1.0,          real seconds from a load request to its answer
//          "failFirstLoads": 0,     the first N loads fail, later ones follow "fill"
//          "errorCode": 204, "errorMessage": "No Fill",
//          "showFails": false,      a show reports a display failure instead of opening
//          "duration": 5.0,         real seconds a full-screen ad stays up (it closes itself)
//          "revenue": 0.0015,       USD paid per impression
//          "network": "SimNetwork", network name in the ad information
//          "clickOnShow": false }   a shown ad also reports one click
//   "mediationInitLatency": 0.5,    real seconds until the mediation SDK reports itself ready
//   "mobileAdsInitLatency": 0.2,
//   "nativeImage": { "width": 1200, "height": 627 },   main image of a native ad
//   "consent": { "required": false,  a form has to be shown before ads may be requested
//                "granted": true,    the answer given in the form
//                "updateError": "",  non-empty: the consent information update fails with it
//                "formError": "",    non-empty: the form reports this error when dismissed
//                "privacyOptionsRequired": false,
//                "latency": 0.2,     seconds for the update answer
//                "formDuration": 1.0 },  seconds the form stays up
//   "remote": { "fetch": "success" | "failure" | "throttled" | "pending" | "canceled",
//               "failFirstFetches": 0,   the first N fetches fail, later ones follow "fetch"
//               "latency": 0.5,
//               "throttleSeconds": 3600, how long a throttled fetch says to wait
//               "values": { "key": value, ... },  served over the game's defaults
//               "omit": [ "key", ... ] },         keys the server does not send
//   "analytics": { "dependencyFailures": 0,  the first N dependency checks report unavailable
//                  "dependencyLatency": 0.1 },
//   "social": { "initSucceeds": true, "latency": 0.1 },
//   "review": { "requestFails": false, "launchFails": false, "latency": 0.1 },
//   "audioAds": { "initFailures": 0,       the first N starts fail
//                 "initLatency": 0.5,
//                 "available": true,       an icon ad becomes available after the start
//                 "availableAfter": 1.0,
//                 "playDuration": 15.0 },  real seconds an icon ad plays before it closes
//   "notifications": { "permissionGranted": true,
//                      "openedFromNotification": false },
//   "network": { "reachability": "local",  at the start: "local" (local network), "carrier"
//                                          (carrier data) or "none" (offline)
//                "changes": [ { "at": 12.0, "reachability": "none" }, ... ] }
//                                          switches at those real seconds of the run, in order
// }
// The file is read strictly: a file that is not JSON, a value of the wrong type, a whole number
// out of range, a time (latency, duration) outside 0.001 to 86400 seconds, a count below 0 and a key that
// is not listed above are each refused with one error naming the field.
#include "engine/core/engine.h"

#include <string>
#include <vector>

namespace sdk {

struct AdKindSim {
  bool fill = true;
  double latency = 1.0;
  int failFirstLoads = 0;
  int errorCode = 204;
  std::string errorMessage = "No Fill";
  bool showFails = false;
  double duration = 5.0;
  double revenue = 0.0015;
  std::string network = "SimNetwork";
  bool clickOnShow = false;
};

struct ConsentSim {
  bool required = false;
  bool granted = true;
  std::string updateError;
  std::string formError;
  bool privacyOptionsRequired = false;
  double latency = 0.2;
  double formDuration = 1.0;
};

enum class FetchOutcome { Success, Failure, Throttled, Pending, Canceled };

struct RemoteSim {
  FetchOutcome fetch = FetchOutcome::Success;
  int failFirstFetches = 0;
  double latency = 0.5;
  double throttleSeconds = 3600;
  // Served values as text (numbers and bools are converted when the file is read).
  std::vector<std::pair<std::string, std::string>> values;
  std::vector<std::string> omit;
};

struct AnalyticsSim {
  int dependencyFailures = 0;
  double dependencyLatency = 0.1;
};

struct SocialSim {
  bool initSucceeds = true;
  double latency = 0.1;
};

struct ReviewSim {
  bool requestFails = false;
  bool launchFails = false;
  double latency = 0.1;
};

struct AudioAdsSim {
  int initFailures = 0;
  double initLatency = 0.5;
  bool available = true;
  double availableAfter = 1.0;
  double playDuration = 15.0;
};

struct NotificationsSim {
  bool permissionGranted = true;
  bool openedFromNotification = false;
};

struct NetworkChange {
  double at = 0;  // real seconds since the run started
  eng::NetworkReachability reachability = eng::NetworkReachability::ViaLocalArea;
};

struct NetworkSim {
  eng::NetworkReachability reachability = eng::NetworkReachability::ViaLocalArea;
  std::vector<NetworkChange> changes;  // in time order
};

struct SimConfig {
  AdKindSim interstitial, rewarded, banner, mrec;
  AdKindSim appOpen, native, immersive;
  double mediationInitLatency = 0.5;
  double mobileAdsInitLatency = 0.2;
  int nativeImageWidth = 1200;
  int nativeImageHeight = 627;
  ConsentSim consent;
  RemoteSim remote;
  AnalyticsSim analytics;
  SocialSim social;
  ReviewSim review;
  AudioAdsSim audioAds;
  NotificationsSim notifications;
  NetworkSim network;

  // The configuration the simulated SDKs read (defaults until Set or Load).
  static SimConfig& Current();
  static void Set(SimConfig config) { Current() = std::move(config); }
  static void ResetToDefaults() { Current() = SimConfig{}; }
  // Reads a file into Current(). On any error: one error line naming the file and the field
  // ("SDK simulation config <file>: <field>: <fault>"), also given in `error` when asked for;
  // Current() unchanged; returns false.
  static bool Load(const std::string& path, std::string* error = nullptr);
  // Parses JSON text over the defaults; `origin` names the source in the error line.
  static bool Parse(const std::string& text, const std::string& origin, SimConfig& out,
                    std::string* error = nullptr);
};

}  // namespace sdk
