#pragma once
#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/history.h"

namespace sdk {

// One call made into an SDK, with its arguments as text (secrets are never recorded).
struct Call {
  std::string name;
  std::vector<std::string> args;
};

// The calls an SDK received, for tests to read back. Only the latest kHistory calls are kept, so
// a long run does not grow; the counts by name cover every call since the start or Clear.
class Recorder {
 public:
  // Few enough that a session fills its histories within minutes: from then on they hold the
  // same whatever the play time.
  static constexpr size_t kHistory = 64;
  // Trims a history of the simulated SDKs to its latest kHistory entries.
  template <typename List>
  static void KeepLatest(List& list) {
    eng::KeepLatest(list, kHistory);
  }

  void Record(std::string_view name, std::initializer_list<std::string_view> args = {});
  void Record(std::string_view name, const std::vector<std::string>& args);
  // The kept calls, oldest first.
  using CallHistory = eng::History<Call, kHistory>;
  const CallHistory& calls() const { return calls_; }
  // Kept calls of that name, in order.
  std::vector<Call> Named(std::string_view name) const;
  // Every call of that name, kept or not.
  size_t Count(std::string_view name) const;
  bool Has(std::string_view name) const { return Count(name) > 0; }
  // Names of the kept calls, in order ("Initialize", "LoadInterstitial", ...).
  std::vector<std::string> Names() const;
  void Clear() {
    calls_.clear();
    counts_.clear();
  }

 private:
  template <typename It>
  void Store(std::string_view name, It first, size_t n);

  CallHistory calls_;
  std::map<std::string, size_t, std::less<>> counts_;
  // Argument strings of calls that took fewer arguments than the call they replaced, kept for
  // the next call that takes more.
  std::vector<std::string> spareArgs_;
};

// Base of every SDK interface: the call record, and a life token that simulated work scheduled
// for later checks so that a replaced instance never answers.
class SdkBase {
 public:
  virtual ~SdkBase() = default;
  Recorder& recorder() { return recorder_; }
  const Recorder& recorder() const { return recorder_; }

 protected:
  std::weak_ptr<int> life() const { return life_; }
  Recorder recorder_;

 private:
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace sdk
