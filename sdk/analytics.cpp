/*
 * Simulates the analytics service: a dependency check that can fail a set number of times, and an
 * event log that can be searched. LogEvent writes each event twice, as text to the recorder and
 * with typed values to events_, which EventsNamed and LoggedEvent::Find read. Nothing here makes
 * logging wait for a successful check.
 */
#include "sdk/analytics.h"

#include <fmt/format.h>

#include "sdk/sim_clock.h"
#include "sdk/sim_config.h"

namespace sdk {

const char* DependencyStatusName(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "?";
}

std::string Parameter::ToString() const {
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  if (auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
  return fmt::format("{}", std::get<double>(value));
}

// Returns the first match when names repeat. The pointer refers into this event's vector, so it
// must not outlive the event or a change to its parameters.
const Parameter* LoggedEvent::Find(std::string_view parameter) const {
  for (const Parameter& p : parameters)
    if (p.name == parameter) return &p;
  return nullptr;
}

// The events are copied, so the result stays usable after ClearEvents.
std::vector<LoggedEvent> Analytics::EventsNamed(std::string_view name) const {
  std::vector<LoggedEvent> out;
  for (const LoggedEvent& e : events_)
    if (e.name == name) out.push_back(e);
  return out;
}

void SimAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) {
  recorder_.Record("CheckAndFixDependencies");
  const AnalyticsSim cfg = SimConfig::Current().analytics;
  // The answer is settled at the call, not after the latency. With dependencyFailures at 2, the
  // first and second calls get UnavailableOther and the third gets Available.
  const DependencyStatus status = ++checks_ <= cfg.dependencyFailures
                                      ? DependencyStatus::UnavailableOther
                                      : DependencyStatus::Available;
  // The token goes along with both the delayed step and the hop to the main thread, and neither
  // lambda captures this.
  std::weak_ptr<int> token = life();
  SimClock::Get().After(
      cfg.dependencyLatency,
      [token, status, onResult = std::move(onResult)] {
        // The check answers on a worker thread; the result hops to the main thread.
        SimClock::PostFromThread(
            [status, onResult] {
              if (onResult) onResult(status);
            },
            token);
      },
      TimeBase::Real, token);
}

std::string SimAnalytics::DefaultInstance() {
  recorder_.Record("DefaultInstance");
  return "[DEFAULT]";
}

void SimAnalytics::LogEvent(const std::string& name, std::vector<Parameter> parameters) {
  // The text form, such as "level=3", is built before the parameters are moved into events_.
  std::vector<std::string> args{name};
  for (const Parameter& p : parameters) args.push_back(p.name + "=" + p.ToString());
  recorder_.Record("LogEvent", std::move(args));
  events_.push_back({name, std::move(parameters)});
  Recorder::KeepLatest(events_);
}

}  // namespace sdk
