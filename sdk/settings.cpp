/*
 * Reads the SDK keys and unit ids from a JSON file into one Settings object for the whole process.
 * Current triggers the load of the default path on first use; Load reads the file, Parse checks it
 * field by field against a table, and Set stores the result. Only a complete, well-formed set of
 * fields reaches Set, so a failed load logs its reason and leaves the stored settings as they
 * were.
 */
#include "sdk/settings.h"
#include "engine/platform/asset_dir.h"

#include <cctype>
#include <cstdlib>
#include <functional>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/json_record.h"
#include "sdk/json_read.h"

namespace sdk {
namespace {

bool AllOf(const std::string& s, size_t n, const std::function<bool(char)>& ok) {
  if (s.size() != n) return false;
  for (char c : s)
    if (!ok(c)) return false;
  return true;
}
// The cast is needed because a plain char may be negative, which is undefined for the cctype
// functions.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

bool IsSdkKey(const std::string& s) {
  return AllOf(s, 86, [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
  });
}
bool IsHexUnit(const std::string& s) { return AllOf(s, 16, IsHex); }
// "ca-app-pub-" + 16 digits + "/" + 10 digits.
bool IsMobileUnit(const std::string& s) {
  static const std::string prefix = "ca-app-pub-";
  // 27 is 16 digits, the slash and 10 digits. Checking the total first, 11 + 27 = 38, keeps the
  // substr calls and the index of the slash within the string.
  if (s.size() != prefix.size() + 27 || s.compare(0, prefix.size(), prefix) != 0) return false;
  return AllOf(s.substr(prefix.size(), 16), 16, IsDigit) && s[prefix.size() + 16] == '/' &&
         AllOf(s.substr(prefix.size() + 17), 10, IsDigit);
}
// 8-4-4-4-12 hex digits.
bool IsGuid(const std::string& s) {
  if (s.size() != 36) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    // The dashes follow groups of 8, 4, 4 and 4 digits: 8, then 8 + 1 + 4 = 13, 18 and 23, which
    // leaves 12 digits from index 24 to 35.
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? s[i] != '-' : !IsHex(s[i])) return false;
  }
  return true;
}
bool IsPlacement(const std::string& s) { return AllOf(s, 9, IsDigit); }

#ifdef SNACK_DEVELOPMENT_BUILD
constexpr bool kDevelopmentBuild = true;
#else
constexpr bool kDevelopmentBuild = false;
#endif

// One row ties a JSON key to the member it fills, the check its value must pass and the wording
// for the log. Each row is a required field, so adding one makes files without that key fail to
// load.
struct Field {
  const char* key;
  std::string Settings::*member;
  bool (*valid)(const std::string&);
  const char* form;
};

const Field kFields[] = {
    {"mediationSdkKey", &Settings::mediationSdkKey, IsSdkKey, "86 letters, digits, '_' or '-'"},
    {"interstitialAdUnitId", &Settings::interstitialAdUnitId, IsHexUnit, "16 hex digits"},
    {"rewardedAdUnitId", &Settings::rewardedAdUnitId, IsHexUnit, "16 hex digits"},
    {"bannerAdUnitId", &Settings::bannerAdUnitId, IsHexUnit, "16 hex digits"},
    {"mrecAdUnitId", &Settings::mrecAdUnitId, IsHexUnit, "16 hex digits"},
    {"appOpenAdUnitId", &Settings::appOpenAdUnitId, IsMobileUnit, "a mobile ads unit id"},
    {"nativeAdUnitId", &Settings::nativeAdUnitId, IsMobileUnit, "a mobile ads unit id"},
    {"immersiveAdUnitId", &Settings::immersiveAdUnitId, IsMobileUnit, "a mobile ads unit id"},
    {"appOpenTestAdUnitId", &Settings::appOpenTestAdUnitId, IsMobileUnit, "a mobile ads unit id"},
    {"nativeTestAdUnitId", &Settings::nativeTestAdUnitId, IsMobileUnit, "a mobile ads unit id"},
    {"audioAppKey", &Settings::audioAppKey, IsGuid, "8-4-4-4-12 hex digits"},
    {"audioPlacementId", &Settings::audioPlacementId, IsPlacement, "9 digits"},
};

struct Store {
  Settings current;
  bool loaded = false;  // loaded, set, or a load was tried
};
Store& TheStore() {
  static Store s;
  return s;
}

// Values are secrets: the line names the field and the expected form only.
void Reject(const std::string& origin, const std::string& why) {
  eng::Log::Error("SDK settings {}: {}", origin, why);
}

}  // namespace

const Settings& Settings::Current() {
  Store& s = TheStore();
  if (!s.loaded) {
    // Marked before the load, so a file that is missing or malformed is tried once and not again
    // on each call. After such a failure callers get a default-constructed Settings.
    s.loaded = true;
    Load(DefaultPath());
  }
  return s.current;
}

void Settings::Set(Settings settings) {
  TheStore().current = std::move(settings);
  // Counts as loaded, so Current will not read the file over these values.
  TheStore().loaded = true;
}

// Also clears the loaded mark, so the next Current reads the default file again.
void Settings::Reset() { TheStore() = Store{}; }

bool Settings::Parse(const std::string& text, const std::string& origin, Settings& out) {
  nlohmann::json root;
  // Tested on the raw text, before the parser builds a tree from it.
  if (eng::Json::TooDeep(text)) {
    Reject(origin, "nested too deep");
    return false;
  }
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error&) {
    // The exception's own message is left out of the log because it can quote the input, which
    // holds secrets.
    Reject(origin, "not valid JSON");
    return false;
  }
  if (!root.is_object()) {
    Reject(origin, "expected a JSON object");
    return false;
  }
  // Filled apart from the caller's object: out is assigned only after every field has passed, so
  // on failure it is untouched.
  Settings s;
  // Comes from the build, not from the file.
  s.developmentBuild = kDevelopmentBuild;
  for (const Field& f : kFields) {
    auto it = root.find(f.key);
    // Stops at the first field that fails, so one log line may not name every problem. Keys that
    // are not in the table are ignored.
    if (it == root.end() || !it->is_string()) {
      Reject(origin, std::string(f.key) + " is missing (expected " + f.form + ")");
      return false;
    }
    std::string value = it->get<std::string>();
    if (!f.valid(value)) {
      Reject(origin, std::string(f.key) + " does not have the expected form (" + f.form + ")");
      return false;
    }
    s.*f.member = std::move(value);
  }
  out = std::move(s);
  return true;
}

bool Settings::Load(const std::string& path) {
  eng::FileRead file = eng::Files::Read(path, {.maxBytes = detail::kMaxFileBytes});
  if (!file.ok()) {
    // The origin in these log lines is the path, and the reader's error is added when there is
    // one.
    Reject(path, file.error.empty() ? "cannot be read" : "cannot be read (" + file.error + ")");
    return false;
  }
  Settings s;
  if (!Parse(file.bytes, path, s)) return false;
  Set(std::move(s));
  return true;
}

std::string Settings::DefaultPath() {
  return (eng::AssetDir() / "config" / "sdk_settings.json").string();
}

}  // namespace sdk
