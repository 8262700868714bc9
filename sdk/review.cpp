/*
 * Plays the two-step store review: each step returns an unfinished operation at once, and a timer
 * completes it after the configured latency. A caller waits for isDone, checks the error, then
 * passes the result of the request to the launch.
 */
#include "sdk/review.h"

#include "sdk/sim_clock.h"
#include "sdk/sim_config.h"

namespace sdk {

std::shared_ptr<ReviewRequestOperation> SimReview::RequestReviewFlow() {
  recorder_.Record("RequestReviewFlow");
  auto op = std::make_shared<ReviewRequestOperation>();
  const ReviewSim cfg = SimConfig::Current().review;
  const int id = next_id_++;
  SimClock::Get().After(
      cfg.latency,
      [op, cfg, id] {
        if (cfg.requestFails)
          op->error = ReviewErrorCode::ErrorRequestingFlow;
        else
          op->result = ReviewInfo{id};
        // Set last, so whoever sees isDone also sees the outcome.
        op->isDone = true;
      },
      TimeBase::Real, life());
  return op;
}

std::shared_ptr<ReviewLaunchOperation> SimReview::LaunchReviewFlow(
    const std::optional<ReviewInfo>& info) {
  recorder_.Record("LaunchReviewFlow", {info ? std::to_string(info->id) : "none"});
  auto op = std::make_shared<ReviewLaunchOperation>();
  const ReviewSim cfg = SimConfig::Current().review;
  // Decided at the call, not when the timer fires. Any ReviewInfo is accepted; its id is not
  // compared with those handed out.
  const bool ok = info && !cfg.launchFails;
  SimClock::Get().After(
      cfg.latency,
      [this, op, ok] {
        if (ok)
          ++launches_shown_;
        else
          op->error = ReviewErrorCode::ErrorLaunchingFlow;
        op->isDone = true;
      },
      TimeBase::Real, life());
  return op;
}

}  // namespace sdk
