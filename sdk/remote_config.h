#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "sdk/recorder.h"

namespace sdk {

// The remote-configuration service: defaults registered by the game, a fetch from the server
// (subject to throttling), activation of the fetched values, typed reads with their source.

enum class ValueSource {
  Static,   // no default and no fetched value: empty text, false, 0
  Default,  // the game's default
  Remote,   // an activated fetched value
};
const char* ValueSourceName(ValueSource s);

struct ConfigValue {
  std::string text;
  ValueSource source = ValueSource::Static;

  const std::string& StringValue() const { return text; }
  // "true"/"1"/"yes"/"on" (any case) are true; everything else false.
  bool BooleanValue() const;
  // Parsed as a number; 0 when not numeric. Long truncates toward zero.
  double DoubleValue() const;
  int64_t LongValue() const;
};

using DefaultValue = std::variant<bool, int64_t, double, std::string>;
// Defaults by key; they replace any earlier defaults.
using ConfigDefaults = std::vector<std::pair<std::string, DefaultValue>>;

enum class FetchTaskState { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  // Wall-clock epoch seconds (engine local clock): when the last successful fetch happened, and
  // until when fetches are throttled.
  int64_t fetchTime = 0;
  int64_t throttledEndTime = 0;
};

class RemoteConfig : public SdkBase {
 public:
  // Registers the defaults; `onDone` (may be empty) runs at the next frame boundary.
  virtual void SetDefaultsAsync(const ConfigDefaults& defaults,
                                std::function<void()> onDone = {}) = 0;
  // Fetches, accepting cached values no older than `cacheAgeSeconds` (0: always the server). The
  // continuation runs on the main thread (through eng::MainThreadQueue) with the task's state;
  // Info() then tells the outcome.
  virtual void FetchAsync(double cacheAgeSeconds, std::function<void(FetchTaskState)> onDone) = 0;
  // Makes the last fetched values current; `onDone` gets whether anything changed.
  virtual void ActivateAsync(std::function<void(bool)> onDone = {}) = 0;
  virtual ConfigValue GetValue(const std::string& key) const = 0;
  virtual ConfigInfo Info() const = 0;
};

// Simulated from SimConfig::remote. A successful fetch serves the game's defaults, overlaid with
// `values` and without `omit`; the fetched values become readable (source Remote) after
// activation. Failure and throttling leave the current values alone. Activation takes effect
// at once (its callback comes at the next frame boundary).
class SimRemoteConfig : public RemoteConfig {
 public:
  void SetDefaultsAsync(const ConfigDefaults& defaults, std::function<void()> onDone = {}) override;
  void FetchAsync(double cacheAgeSeconds, std::function<void(FetchTaskState)> onDone) override;
  void ActivateAsync(std::function<void(bool)> onDone = {}) override;
  ConfigValue GetValue(const std::string& key) const override;
  ConfigInfo Info() const override { return info_; }
  int fetches() const { return fetches_; }

 private:
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
  bool has_fetched_ = false;
  double last_fetch_real_ = 0;
  ConfigInfo info_;
  int fetches_ = 0;
};

}  // namespace sdk
