#pragma once
#include <functional>
#include <string_view>

#include "engine/core/object.h"

// What the core asks of the ad services. The ad subsystem plugs its managers in through
// AdServices; until then the defaults behave as when no ad is loaded.

// App-open ads around start-up and returns from the background.
class IAppOpenAds {
 public:
  virtual ~IAppOpenAds() = default;
  // Shows a loaded ad and runs actionDone when it is over, or runs actionDone at once.
  virtual void ShowAdIfAvailable(std::function<void()> actionDone) = 0;
  // Set while start-up runs; the loading screen clears it when it hands over.
  virtual bool IsStart() const = 0;
  virtual void SetIsStart(bool isStart) = 0;
};

class IBanner {
 public:
  virtual ~IBanner() = default;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
};

// The interstitial gate: actionDone always runs, after an interstitial or at once.
class IAdGate {
 public:
  virtual ~IAdGate() = default;
  virtual void ShowAdUnit(std::function<void()> actionDone, std::string_view placement) = 0;
};

// Rewarded videos: the reward runs only when a video was watched to its end.
class IRewardedAds {
 public:
  virtual ~IRewardedAds() = default;
  virtual void ShowRewardVideo(std::function<void()> onReward, std::string_view placement) = 0;
};

// The implementations in use. Setting null restores the default; an implementation that is an
// engine object (a component) is dropped by itself once destroyed. Others must outlive their
// registration.
class AdServices {
 public:
  static IAppOpenAds& AppOpen();
  static IBanner& Banner();
  static IAdGate& Gate();
  static IRewardedAds& Rewarded();

  static void SetAppOpen(IAppOpenAds* impl);
  static void SetBanner(IBanner* impl);
  static void SetGate(IAdGate* impl);
  static void SetRewarded(IRewardedAds* impl);

  // Defaults everywhere, the start-up flag set again.
  static void Reset();
};
