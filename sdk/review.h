#pragma once
#include <memory>
#include <optional>

#include "sdk/recorder.h"

namespace sdk {

// The store's in-app review interface. Both steps are asynchronous operations that a timed
// routine can wait on: `auto done = eng::WaitUntil([raw = op.get()] { return raw->isDone; });
// co_await done;` (name the wait: see engine/async/routine.h).

enum class ReviewErrorCode { NoError, StoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow };

struct ReviewInfo {
  int id = 0;
};

struct ReviewRequestOperation {
  bool isDone = false;
  ReviewErrorCode error = ReviewErrorCode::NoError;
  std::optional<ReviewInfo> result;  // set on success
};

struct ReviewLaunchOperation {
  bool isDone = false;
  ReviewErrorCode error = ReviewErrorCode::NoError;
};

class Review : public SdkBase {
 public:
  virtual std::shared_ptr<ReviewRequestOperation> RequestReviewFlow() = 0;
  // Launching without information fails with ErrorLaunchingFlow.
  virtual std::shared_ptr<ReviewLaunchOperation> LaunchReviewFlow(
      const std::optional<ReviewInfo>& info) = 0;
};

// Simulated from SimConfig::review: operations finish after its latency (real time).
class SimReview : public Review {
 public:
  std::shared_ptr<ReviewRequestOperation> RequestReviewFlow() override;
  std::shared_ptr<ReviewLaunchOperation> LaunchReviewFlow(
      const std::optional<ReviewInfo>& info) override;
  int launchesShown() const { return launches_shown_; }

 private:
  int next_id_ = 1;
  int launches_shown_ = 0;
};

}  // namespace sdk
