/*
 * Simulates an ads SDK that answers load requests, after a configured latency, with a fill or an
 * error, and lets app-open and immersive ads be shown. A load bumps a counter kept in
 * SimMobileAds, compares it with failFirstLoads to settle the outcome at request time, and hands
 * the answer to Deliver. App-open results go to a callback, while native and immersive ones are
 * raised as signals on their loader. The ad and loader objects hold a raw pointer to the SDK
 * beside a weak life token, and test the token before they follow the pointer.
 */
#include "sdk/mobile_ads.h"

#include <cmath>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "sdk/ad_overlay.h"
#include "sdk/sim_clock.h"
#include "sdk/sim_config.h"

namespace sdk {
namespace {

constexpr const char* kAdapterClass = "SimMediationAdapter";
constexpr int kAlreadyUsedCode = 3;
constexpr int kDisplayFailedCode = 4;

// Rounds to the nearest micro instead of truncating, since a product such as 0.0123 * 1e6 may land
// just below 12300 and would lose a unit.
int64_t Micros(double usd) { return static_cast<int64_t>(std::llround(usd * 1e6)); }

std::shared_ptr<const eng::Sprite> Picture(std::string name, int w, int h, std::string label) {
  auto s = std::make_shared<eng::Sprite>();
  s->name = std::move(name);
  s->size = {static_cast<float>(w), static_cast<float>(h)};
  s->color = {0.85f, 0.85f, 0.9f, 1};
  s->label = std::move(label);
  return s;
}

}  // namespace

// ---- App-open ads -------------------------------------------------------------------------

class SimAppOpenAd : public AppOpenAd, public std::enable_shared_from_this<SimAppOpenAd> {
 public:
  // The load time is read here, and LoadAppOpenAd builds the ad inside its delayed answer, so it
  // marks when the ad arrived and not when it was requested.
  SimAppOpenAd(SimMobileAds* owner, std::string unit, AdKindSim cfg)
      : owner_(owner),
        owner_life_(owner->life()),
        unit_(std::move(unit)),
        cfg_(std::move(cfg)),
        loaded_time_(eng::Engine::Current().time().unscaledTime) {}

  void Show() override {
    if (owner_life_.expired()) return;
    owner_->recorder_.Record("ShowAppOpenAd", {unit_});
    auto self = shared_from_this();
    // A refusal because another ad is on screen leaves used_ unset, so this ad can still be shown
    // later. A used or destroyed ad is refused on every further call.
    if (used_ || destroyed_ || owner_->IsFullScreenAdShowing()) {
      owner_->Deliver([self] {
        self->onAdFullScreenContentFailed.Emit(
            AdError{kAlreadyUsedCode, "The ad can not be shown."});
      });
      return;
    }
    // Set before the simulated failure is considered, so an attempt that fails to display uses up
    // the ad too.
    used_ = true;
    if (cfg_.showFails) {
      owner_->Deliver([self] {
        self->onAdFullScreenContentFailed.Emit(
            AdError{kDisplayFailedCode, "Simulated display failure"});
      });
      return;
    }
    // The SDK shares ownership while the ad is up, so the caller may drop its own pointer. The
    // close callback gives this reference back.
    owner_->showing_ = self;
    std::weak_ptr<int> life = owner_life_;
    overlay_ = SimAdOverlay::Open("App open ad", cfg_.duration, cfg_.duration, [self, life](bool) {
      // The overlay may close after the SDK is gone, when owner_ no longer points to anything.
      if (life.expired()) return;
      // Cleared before the closed event is queued, so a handler of that event can show the next ad
      // without being refused.
      self->owner_->showing_.reset();
      self->owner_->Deliver([self] { self->onAdFullScreenContentClosed.Emit(); });
    });
    const AdValue paid{Micros(cfg_.revenue), "USD"};
    const bool click = cfg_.clickOnShow;
    // These events travel in one delivery, which fixes their order: opened, impression, paid, then
    // the optional click. The closed event is a separate delivery, queued when the overlay closes.
    owner_->Deliver([self, paid, click] {
      self->onAdFullScreenContentOpened.Emit();
      self->onAdImpressionRecorded.Emit();
      self->onAdPaid.Emit(paid);
      if (click) self->onAdClicked.Emit();
    });
  }

  // Only bars later Show calls. An overlay already up stays until it closes, and the closed event
  // still follows.
  void Destroy() override {
    if (!owner_life_.expired()) owner_->recorder_.Record("DestroyAppOpenAd", {unit_});
    destroyed_ = true;
  }

  ResponseInfo GetResponseInfo() const override {
    return {kAdapterClass, {kAdapterClass, cfg_.network}};
  }
  double loadedTime() const override { return loaded_time_; }

  bool onScreen() const { return static_cast<bool>(overlay_); }
  void CloseNow() {
    if (SimAdOverlay* o = overlay_.get()) o->Close();
  }

 private:
  // Not owned, and valid only while owner_life_ has not expired.
  SimMobileAds* owner_;
  std::weak_ptr<int> owner_life_;
  std::string unit_;
  AdKindSim cfg_;
  double loaded_time_;
  bool used_ = false;
  bool destroyed_ = false;
  eng::Ref<SimAdOverlay> overlay_;
};

// ---- Native ads ---------------------------------------------------------------------------

class SimNativeAd : public NativeAd {
 public:
  // The serial is the number of the load request, failed ones included. With failFirstLoads at 2,
  // the first ad to arrive has the headline "Simulated native ad 3".
  SimNativeAd(int serial, int imageWidth, int imageHeight)
      : icon_(Picture("native/icon", 128, 128, "Icon")),
        choices_(Picture("native/ad_choices", 40, 40, "i")),
        image_(Picture("native/image", imageWidth, imageHeight, "Ad")),
        serial_(serial) {}

  std::shared_ptr<const eng::Sprite> GetIconTexture() const override { return icon_; }
  std::shared_ptr<const eng::Sprite> GetAdChoicesLogoTexture() const override { return choices_; }
  std::string GetHeadlineText() const override {
    return "Simulated native ad " + std::to_string(serial_);
  }
  std::string GetCallToActionText() const override { return "Install"; }
  std::string GetAdvertiserText() const override { return "Sim Advertiser"; }
  std::vector<std::shared_ptr<const eng::Sprite>> GetImageTextures() const override {
    return {image_};
  }
  // This and the Register calls below only report whether an object was given; they keep no
  // reference to it.
  bool RegisterIconImageGameObject(eng::GameObject* go) override { return go != nullptr; }
  bool RegisterAdChoicesLogoGameObject(eng::GameObject* go) override { return go != nullptr; }
  bool RegisterHeadlineTextGameObject(eng::GameObject* go) override { return go != nullptr; }
  bool RegisterCallToActionGameObject(eng::GameObject* go) override { return go != nullptr; }
  bool RegisterAdvertiserTextGameObject(eng::GameObject* go) override { return go != nullptr; }
  // Counts the objects that exist: a list of two objects and one null gives 2.
  int RegisterImageGameObjects(const std::vector<eng::GameObject*>& gos) override {
    int n = 0;
    for (auto* go : gos) n += go != nullptr;
    return n;
  }

 private:
  std::shared_ptr<const eng::Sprite> icon_, choices_, image_;
  int serial_;
};

class SimNativeAdLoader : public NativeAdLoader,
                          public std::enable_shared_from_this<SimNativeAdLoader> {
 public:
  SimNativeAdLoader(SimMobileAds* owner, std::string unit)
      : owner_(owner), owner_life_(owner->life()), unit_(std::move(unit)) {}

  void LoadAd(const AdRequest&) override {
    if (owner_life_.expired()) return;
    owner_->recorder_.Record("LoadNativeAd", {unit_});
    const SimConfig& c = SimConfig::Current();
    // The count is shared by all native loaders of this SDK, whatever their unit. With fill on and
    // failFirstLoads at 2, loads 1 and 2 fail and load 3 fills.
    const int n = ++owner_->native_loads_;
    const bool fills = c.native.fill && n > c.native.failFirstLoads;
    const LoadAdError error{c.native.errorCode, c.native.errorMessage};
    const int w = c.nativeImageWidth, h = c.nativeImageHeight;
    // The pending answer does not keep the loader alive, so releasing the loader before the
    // latency has passed drops the answer silently.
    std::weak_ptr<SimNativeAdLoader> weak = shared_from_this();
    owner_->Deliver(
        [weak, fills, error, n, w, h] {
          auto self = weak.lock();
          if (!self) return;
          if (fills)
            self->onNativeAdLoaded.Emit(std::make_shared<SimNativeAd>(n, w, h));
          else
            self->onAdFailedToLoad.Emit(error);
        },
        c.native.latency);
  }

 private:
  SimMobileAds* owner_;
  std::weak_ptr<int> owner_life_;
  std::string unit_;
};

// ---- Immersive ads ------------------------------------------------------------------------

class SimImmersiveAdLoader;

// The loaded ad wraps a scene object. Its impression and paid events are raised on the loader that
// made it, which it holds weakly.
class SimImmersiveAd : public ImmersiveAd {
 public:
  SimImmersiveAd(std::weak_ptr<SimImmersiveAdLoader> loader, SimMobileAds* owner,
                 std::weak_ptr<int> ownerLife, AspectRatio ratio, AdValue paid)
      : loader_(std::move(loader)), owner_(owner), owner_life_(std::move(ownerLife)), paid_(paid) {
    // A placeholder panel standing in for the served creative.
    eng::RectTransform* rt = eng::UI::CreateElement("ImmersiveAd");
    const float w = 600;
    // The width is fixed and the height follows the ratio: 16:9 gives 600 * 9 / 16 = 337.5. The
    // lower bound of 1 prevents a division by zero.
    rt->set_sizeDelta({w, w * static_cast<float>(ratio.height) / std::max(1, ratio.width)});
    rt->gameObject()->AddComponent<eng::Image>()->color = {0.8f, 0.8f, 0.85f, 1};
    eng::RectTransform* label = eng::UI::CreateElement("ImmersiveAdLabel", rt);
    label->StretchToParent();
    auto* t = label->gameObject()->AddComponent<eng::Text>();
    t->text = "Ad";
    t->fontSize = 64;
    t->alignment = eng::TextAnchor::MiddleCenter;
    t->color = eng::Color::black();
    t->raycastTarget = false;
    // Starts hidden, so isShowing() is false until Show.
    rt->gameObject()->SetActive(false);
    go_ = rt->gameObject();
  }

  void KeepAlive() override {
    Record("KeepAlive");
    // Only an object without a parent is passed to DontDestroyOnLoad; under a parent the call is
    // recorded and changes nothing else.
    if (eng::GameObject* g = go_.get(); g && !g->transform()->parent())
      eng::Engine::Current().DontDestroyOnLoad(g);
  }
  void SetParent(eng::Transform* parent) override {
    Record("SetParent");
    if (eng::GameObject* g = go_.get()) g->transform()->SetParent(parent, false);
  }
  void SetLocalPosition(eng::Vector3 p) override {
    Record("SetLocalPosition");
    if (eng::GameObject* g = go_.get()) g->transform()->set_localPosition(p);
  }
  void SetLocalRotation(eng::Vector3 e) override {
    Record("SetLocalRotation");
    if (eng::GameObject* g = go_.get()) g->transform()->set_localEulerAngles(e);
  }
  void SetScale(float s) override {
    Record("SetScale");
    if (eng::GameObject* g = go_.get()) g->transform()->set_localScale({s, s, s});
  }
  void Show() override;
  void Hide() override {
    Record("HideImmersiveAd");
    if (eng::GameObject* g = go_.get()) g->SetActive(false);
  }
  void Destroy() override {
    Record("DestroyImmersiveAd");
    if (eng::GameObject* g = go_.get()) eng::Engine::Current().DestroyObject(g);
  }
  bool isShowing() const override {
    eng::GameObject* g = go_.get();
    return g && g->activeSelf();
  }
  eng::GameObject* gameObject() const override { return go_.get(); }

 private:
  // The recorder belongs to the SDK, so nothing is recorded once that is gone, though the scene
  // object can still be moved, hidden or destroyed.
  void Record(std::string name) {
    if (!owner_life_.expired()) owner_->recorder_.Record(std::move(name));
  }
  std::weak_ptr<SimImmersiveAdLoader> loader_;
  SimMobileAds* owner_;
  std::weak_ptr<int> owner_life_;
  AdValue paid_;
  // The scene object is not owned: releasing the ad without calling Destroy leaves it in place.
  // Methods test for null because the object can disappear first.
  eng::Ref<eng::GameObject> go_;
  bool impressed_ = false;
};

class SimImmersiveAdLoader : public ImmersiveAdLoader,
                             public std::enable_shared_from_this<SimImmersiveAdLoader> {
 public:
  SimImmersiveAdLoader(SimMobileAds* owner, std::string unit, AspectRatio ratio)
      : owner_(owner), owner_life_(owner->life()), unit_(std::move(unit)), ratio_(ratio) {}

  void LoadAd(const AdRequest&) override {
    if (owner_life_.expired()) return;
    owner_->recorder_.Record("LoadImmersiveAd", {unit_, std::to_string(ratio_.width) + ":" +
                                                            std::to_string(ratio_.height)});
    const AdKindSim cfg = SimConfig::Current().immersive;
    const int n = ++owner_->immersive_loads_;
    const bool fills = cfg.fill && n > cfg.failFirstLoads;
    const LoadAdError error{cfg.errorCode, cfg.errorMessage};
    const AdValue paid{Micros(cfg.revenue), "USD"};
    std::weak_ptr<SimImmersiveAdLoader> weak = shared_from_this();
    owner_->Deliver(
        [weak, fills, error, paid] {
          auto self = weak.lock();
          // The new ad receives the raw owner pointer, so the SDK must still exist at this point.
          if (!self || self->owner_life_.expired()) return;
          if (!fills) {
            self->onAdFailedToLoad.Emit(error);
            return;
          }
          self->onAdLoaded.Emit(std::make_shared<SimImmersiveAd>(
              weak, self->owner_, self->owner_life_, self->ratio_, paid));
        },
        cfg.latency);
  }

  SimMobileAds* owner_;
  std::weak_ptr<int> owner_life_;
  std::string unit_;
  AspectRatio ratio_;
};

// Defined after the loader class because it raises that class's signals. A destroyed object
// returns early and earns no impression.
void SimImmersiveAd::Show() {
  Record("ShowImmersiveAd");
  eng::GameObject* g = go_.get();
  if (!g) return;
  g->SetActive(true);
  if (impressed_ || owner_life_.expired()) return;
  // Set before the delivery is queued, so Show, Hide and Show again report one impression and one
  // payment, even within a frame. If the loader has been released by then, both events are lost.
  impressed_ = true;
  std::weak_ptr<SimImmersiveAdLoader> loader = loader_;
  const AdValue paid = paid_;
  owner_->Deliver([loader, paid] {
    if (auto l = loader.lock()) {
      l->onAdImpression.Emit();
      l->onAdPaid.Emit(paid);
    }
  });
}

// ---- The SDK ------------------------------------------------------------------------------

void SimMobileAds::Deliver(std::function<void()> fn, double afterSeconds) {
  // The flag is read when the delivery is queued, so changing it later does not reroute answers
  // already waiting. Both routes pass the life token along, which callbacks capturing a bare
  // `this`, as in Initialize, depend on.
  if (main_thread_) {
    SimClock::Get().After(afterSeconds, std::move(fn), TimeBase::Real, life());
    return;
  }
  std::weak_ptr<int> token = life();
  SimClock::Get().After(
      afterSeconds, [fn = std::move(fn), token] { SimClock::PostFromThread(fn, token); },
      TimeBase::Real, token);
}

void SimMobileAds::SetRaiseAdEventsOnMainThread(bool onMainThread) {
  recorder_.Record("SetRaiseAdEventsOnMainThread", {onMainThread ? "true" : "false"});
  main_thread_ = onMainThread;
}

void SimMobileAds::SetIosAppPauseOnBackground(bool pause) {
  recorder_.Record("SetIosAppPauseOnBackground", {pause ? "true" : "false"});
}

void SimMobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  recorder_.Record("Initialize");
  Deliver(
      [this, onComplete = std::move(onComplete)] {
        // Set before the callback runs, so IsInitialized() is already true inside it. Loads do not
        // wait for this flag.
        initialized_ = true;
        if (onComplete) onComplete(InitializationStatus{{kAdapterClass, {}}});
      },
      SimConfig::Current().mobileAdsInitLatency);
}

void SimMobileAds::LoadAppOpenAd(
    const std::string& adUnitId, const AdRequest&,
    std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)> onLoaded) {
  recorder_.Record("LoadAppOpenAd", {adUnitId});
  const AdKindSim cfg = SimConfig::Current().appOpen;
  // The increment stands on the left of the && so that a load is counted even when fill is off.
  // With failFirstLoads at 1, the first load fails and the second can fill.
  const bool fills = ++app_open_loads_ > cfg.failFirstLoads && cfg.fill;
  Deliver(
      [this, adUnitId, cfg, fills, onLoaded = std::move(onLoaded)] {
        if (!onLoaded) return;
        if (fills)
          onLoaded(std::make_shared<SimAppOpenAd>(this, adUnitId, cfg), std::nullopt);
        else
          onLoaded(nullptr, LoadAdError{cfg.errorCode, cfg.errorMessage});
      },
      cfg.latency);
}

std::shared_ptr<NativeAdLoader> SimMobileAds::CreateNativeAdLoader(const std::string& adUnitId) {
  recorder_.Record("CreateNativeAdLoader", {adUnitId});
  // The loader must be owned by a shared_ptr, because its LoadAd calls shared_from_this.
  return std::make_shared<SimNativeAdLoader>(this, adUnitId);
}

// Independent of Initialize: it neither checks nor sets initialized_, and it answers without added
// latency.
void SimMobileAds::InitializeImmersiveAds(std::function<void()> onComplete) {
  recorder_.Record("InitializeImmersiveAds");
  Deliver([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

// The type and the video flag are only recorded; the ratio alone shapes the ads that the loader
// makes.
std::shared_ptr<ImmersiveAdLoader> SimMobileAds::CreateImmersiveAdLoader(
    const std::string& adUnitId, ImmersiveAdType type, AspectRatio ratio, bool videoEnabled) {
  recorder_.Record("CreateImmersiveAdLoader",
                   {adUnitId, type == ImmersiveAdType::DisplayCanvas ? "canvas" : "billboard",
                    std::to_string(ratio.width) + ":" + std::to_string(ratio.height),
                    videoEnabled ? "video" : "no_video"});
  return std::make_shared<SimImmersiveAdLoader>(this, adUnitId, ratio);
}

void SimMobileAds::CloseShownAd() {
  // The cast holds because only SimAppOpenAd::Show fills showing_.
  if (showing_) static_cast<SimAppOpenAd*>(showing_.get())->CloseNow();
}

bool SimMobileAds::IsFullScreenAdShowing() const {
  return showing_ && static_cast<SimAppOpenAd*>(showing_.get())->onScreen();
}

}  // namespace sdk
