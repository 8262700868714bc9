/*
 * Gives the core one access point for its ad services and stands in do-nothing defaults where none
 * is registered. Setters put an implementation into its slot of a shared registry, and getters ask
 * that slot on every call. A slot falls back to the default when it holds null or when the engine
 * object it watches has died. Since the answer can change between calls, fetch the service at each
 * use instead of keeping the reference.
 */
#include "game/core/services/ads_bridge.h"

namespace {

class NoAppOpenAds : public IAppOpenAds {
 public:
  void ShowAdIfAvailable(std::function<void()> actionDone) override {
    // Calling an empty std::function throws, so an absent continuation is skipped.
    if (actionDone) eng::Guarded("app-open continuation", actionDone);
  }
  bool IsStart() const override { return isStart_; }
  void SetIsStart(bool isStart) override { isStart_ = isStart; }

 private:
  bool isStart_ = true;
};

class NoBanner : public IBanner {
 public:
  void ShowBanner() override {}
  void HideBanner() override {}
};

class NoAdGate : public IAdGate {
 public:
  void ShowAdUnit(std::function<void()> actionDone, std::string_view) override {
    if (actionDone) eng::Guarded("ad gate continuation", actionDone);
  }
};

class NoRewardedAds : public IRewardedAds {
 public:
  // The reward callback is left unnamed and dropped: no video was watched, so nothing may be
  // granted.
  void ShowRewardVideo(std::function<void()>, std::string_view placement) override {
    eng::Log::Warning("Rewarded video not available ({}): no reward", placement);
  }
};

// One implementation in use, watched for liveness when it is an engine object.
template <typename I>
class Slot {
 public:
  I& Get(I& fallback) const {
    // The token is tested before impl_ is handed out; an untracked implementation is returned on
    // trust in its owner.
    if (!impl_ || (tracked_ && life_.expired())) return fallback;
    return *impl_;
  }
  void Set(I* impl) {
    impl_ = impl;
    // A cast across from the interface to the engine base. Null or a plain class yields null here,
    // which turns tracking off.
    const auto* object = dynamic_cast<const eng::Object*>(impl);
    tracked_ = object != nullptr;
    life_ = object ? object->life_token() : std::weak_ptr<eng::LifeToken>();
  }

 private:
  I* impl_ = nullptr;
  std::weak_ptr<eng::LifeToken> life_;
  bool tracked_ = false;
};

struct Registry {
  NoAppOpenAds noAppOpen;
  NoBanner noBanner;
  NoAdGate noGate;
  NoRewardedAds noRewarded;
  Slot<IAppOpenAds> appOpen;
  Slot<IBanner> banner;
  Slot<IAdGate> gate;
  Slot<IRewardedAds> rewarded;
};

Registry& R() {
  // Built on first use, so registration also works from another file's static initialisers.
  static Registry r;
  return r;
}

}  // namespace

IAppOpenAds& AdServices::AppOpen() { return R().appOpen.Get(R().noAppOpen); }
IBanner& AdServices::Banner() { return R().banner.Get(R().noBanner); }
IAdGate& AdServices::Gate() { return R().gate.Get(R().noGate); }
IRewardedAds& AdServices::Rewarded() { return R().rewarded.Get(R().noRewarded); }

void AdServices::SetAppOpen(IAppOpenAds* impl) { R().appOpen.Set(impl); }
void AdServices::SetBanner(IBanner* impl) { R().banner.Set(impl); }
void AdServices::SetGate(IAdGate* impl) { R().gate.Set(impl); }
void AdServices::SetRewarded(IRewardedAds* impl) { R().rewarded.Set(impl); }

// Assigns over the existing object, so references to the defaults stay valid while the slots empty
// and isStart_ returns to true.
void AdServices::Reset() { R() = Registry{}; }
