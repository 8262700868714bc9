/*
 * Simulates remote configuration with three maps of text: the defaults, the last fetched values
 * and the active ones. FetchAsync fills the fetched map after the configured latency,
 * ActivateAsync copies it over the active map, and GetValue looks in the active map before the
 * defaults, so a fetched value cannot be read until it is activated. Callbacks run later through
 * the simulated clock and carry the life token, which keeps a replaced instance from answering.
 */
#include "sdk/remote_config.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/platform/culture.h"
#include "sdk/sim_clock.h"
#include "sdk/sim_config.h"

namespace sdk {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Defaults are stored as text because they share the maps with remote values and are parsed only
// when read. The last line can take the string without a check, as the other three alternatives
// have been ruled out.
std::string Text(const DefaultValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v)) return fmt::format("{}", *d);
  return std::get<std::string>(v);
}

}  // namespace

const char* ValueSourceName(ValueSource s) {
  switch (s) {
    case ValueSource::Static:
      return "Static";
    case ValueSource::Default:
      return "Default";
    case ValueSource::Remote:
      return "Remote";
  }
  return "?";
}

bool ConfigValue::BooleanValue() const {
  const std::string t = Lower(text);
  // Text is compared whole and untrimmed, so "Yes" is true but " yes" is false. The single letters
  // y and t count as true too.
  return t == "true" || t == "1" || t == "yes" || t == "on" || t == "y" || t == "t";
}

double ConfigValue::DoubleValue() const {
  double v = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  auto [p, ec] = std::from_chars(b, e, v);
  // The whole text must be consumed, so "12abc" and " 12" give 0. The finite check is needed
  // because from_chars accepts "inf" and "nan".
  if (ec != std::errc() || p != e || !std::isfinite(v)) return 0;
  return v;
}

int64_t ConfigValue::LongValue() const {
  int64_t i = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  auto [p, ec] = std::from_chars(b, e, i);
  // Integers are tried first because a double is exact only up to 2^53: "9007199254740993" would
  // lose its last digit. Other forms fall through to the double, so "2.9" gives 2 and "1e3" gives
  // 1000.
  if (ec == std::errc() && p == e) return i;
  const double d = std::trunc(DoubleValue());
  // The int64 maximum rounds up to 2^63 as a double, which no longer fits, hence >= rather than >.
  // Casting a value out of range would be undefined.
  if (d >= static_cast<double>(std::numeric_limits<int64_t>::max()) ||
      d <= static_cast<double>(std::numeric_limits<int64_t>::min()))
    return 0;
  return static_cast<int64_t>(d);
}

void SimRemoteConfig::SetDefaultsAsync(const ConfigDefaults& defaults,
                                       std::function<void()> onDone) {
  recorder_.Record("SetDefaults", {std::to_string(defaults.size())});
  defaults_.clear();
  // The new defaults are readable before this method returns; only the callback waits. If a key
  // appears twice the later entry wins, and an active value of the same key still hides the
  // default.
  for (const auto& [key, value] : defaults) defaults_[key] = Text(value);
  SimClock::Get().Post(
      [onDone = std::move(onDone)] {
        if (onDone) onDone();
      },
      life());
}

void SimRemoteConfig::FetchAsync(double cacheAgeSeconds,
                                 std::function<void(FetchTaskState)> onDone) {
  recorder_.Record("Fetch", {fmt::format("{}", cacheAgeSeconds)});
  // A copy, so the fetch in flight keeps the settings it started with even if the simulation
  // config changes meanwhile.
  const RemoteSim cfg = SimConfig::Current().remote;
  std::weak_ptr<int> token = life();
  const double realNow = eng::Engine::Current().time().unscaledTime;
  // Age is measured in real time from the last successful fetch. With a success at 100 s and an
  // allowed age of 60, a call at 130 s is served from the cache and one at 160 s goes to the
  // server. A cached answer leaves info_ and the fetch count alone.
  if (cacheAgeSeconds > 0 && has_fetched_ && realNow - last_fetch_real_ < cacheAgeSeconds) {
    // Served from the cache: nothing goes to the server.
    SimClock::Get().Post(
        [onDone = std::move(onDone)] {
          if (onDone) onDone(FetchTaskState::Completed);
        },
        token);
    return;
  }
  // With failFirstFetches at 2, fetches one and two fail and the third gets the configured
  // outcome. The counter moves here, so cached answers do not use up a failure.
  const FetchOutcome outcome =
      ++fetches_ <= cfg.failFirstFetches ? FetchOutcome::Failure : cfg.fetch;
  SimClock::Get().After(
      cfg.latency,
      [this, cfg, outcome, token, onDone = std::move(onDone)] {
        const int64_t now = eng::Clock::UtcNowUnixSeconds();
        FetchTaskState state = FetchTaskState::Completed;
        switch (outcome) {
          case FetchOutcome::Success: {
            // The order matters: values override defaults, then omit removes keys, even ones just
            // set by values. After activation an omitted key falls back to its default in
            // GetValue. The defaults are those in place when the fetch finishes, not when it was
            // asked for.
            fetched_ = defaults_;
            for (const auto& [k, v] : cfg.values) fetched_[k] = v;
            for (const std::string& k : cfg.omit) fetched_.erase(k);
            has_fetched_ = true;
            last_fetch_real_ = eng::Engine::Current().time().unscaledTime;
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.lastFetchFailureReason = FetchFailureReason::None;
            info_.fetchTime = now;
            break;
          }
          case FetchOutcome::Failure:
          case FetchOutcome::Canceled:
            // Info() shows the same status and reason for a failure and a cancellation; only the
            // task state tells them apart. The fetched values and fetchTime stay as they were.
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
            state = outcome == FetchOutcome::Canceled ? FetchTaskState::Canceled
                                                      : FetchTaskState::Faulted;
            break;
          case FetchOutcome::Throttled:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            info_.throttledEndTime = now + static_cast<int64_t>(cfg.throttleSeconds);
            state = FetchTaskState::Faulted;
            break;
          case FetchOutcome::Pending:
            // The task state stays Completed here, so a caller must read Info() to learn that the
            // fetch is still pending.
            info_.lastFetchStatus = LastFetchStatus::Pending;
            break;
        }
        // The fetch completes on a worker thread; the continuation hops to the main thread.
        SimClock::PostFromThread(
            [state, onDone] {
              if (onDone) onDone(state);
            },
            token);
      },
      TimeBase::Real, token);
}

void SimRemoteConfig::ActivateAsync(std::function<void(bool)> onDone) {
  recorder_.Record("Activate");
  // Compared before the assignment below makes both maps equal. Activating twice without a new
  // fetch reports false the second time, as does activating before any fetch has succeeded.
  const bool changed = has_fetched_ && active_ != fetched_;
  if (has_fetched_) active_ = fetched_;
  SimClock::Get().Post(
      [changed, onDone = std::move(onDone)] {
        if (onDone) onDone(changed);
      },
      life());
}

ConfigValue SimRemoteConfig::GetValue(const std::string& key) const {
  // The source is Remote even for a value that began as a default, because a successful fetch
  // copies the defaults into the served set.
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end())
    return {it->second, ValueSource::Default};
  return {};
}

}  // namespace sdk
