#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// One call made into an SDK, with its arguments as text (secrets are never recorded).
struct Call {
  std::string name;
  std::vector<std::string> args;
};

// Every call an SDK received, in order, for tests to read back.
class Recorder {
 public:
  void Record(std::string name, std::vector<std::string> args = {});
  const std::vector<Call>& calls() const { return calls_; }
  // Calls of that name, in order.
  std::vector<Call> Named(std::string_view name) const;
  size_t Count(std::string_view name) const;
  bool Has(std::string_view name) const { return Count(name) > 0; }
  // Names of all calls, in order ("Initialize", "LoadInterstitial", ...).
  std::vector<std::string> Names() const;
  void Clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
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
