#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sdk/recorder.h"

namespace sdk {

// The analytics service (the same service as sdk/remote_config.h): a dependency check before
// first use, then events with typed parameters. Events are recorded for tests.

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus s);  // "Available", "UnavailableOther", ...

struct Parameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;

  Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  Parameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
  Parameter(std::string n, int v) : name(std::move(n)), value(int64_t{v}) {}
  Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
  // The value as text (doubles in shortest round-trip form).
  std::string ToString() const;
};

struct LoggedEvent {
  std::string name;
  std::vector<Parameter> parameters;
  // The parameter of that name, if any.
  const Parameter* Find(std::string_view parameter) const;
};

class Analytics : public SdkBase {
 public:
  // Checks (and tries to fix) the service's dependencies; the answer comes back through
  // eng::MainThreadQueue. Each call is one check.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) = 0;
  // Name of the default app instance (valid after a successful check).
  virtual std::string DefaultInstance() = 0;
  virtual void LogEvent(const std::string& name, std::vector<Parameter> parameters = {}) = 0;

  // Every event logged, in order.
  const std::vector<LoggedEvent>& events() const { return events_; }
  std::vector<LoggedEvent> EventsNamed(std::string_view name) const;
  void ClearEvents() { events_.clear(); }

 protected:
  std::vector<LoggedEvent> events_;
};

// Simulated: the first SimConfig::analytics.dependencyFailures checks answer UnavailableOther,
// later ones Available, each after dependencyLatency seconds (real time).
class SimAnalytics : public Analytics {
 public:
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) override;
  std::string DefaultInstance() override;
  void LogEvent(const std::string& name, std::vector<Parameter> parameters = {}) override;
  int checks() const { return checks_; }

 private:
  int checks_ = 0;
};

}  // namespace sdk
