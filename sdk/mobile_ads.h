#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/render/sprite.h"
#include "sdk/recorder.h"

namespace sdk {

// The mobile ads SDK: app-open ads, native ads and immersive in-game display ads. Answers come at
// frame boundaries: directly on the main thread when SetRaiseAdEventsOnMainThread(true) was
// called, otherwise as a real SDK's own thread would deliver them, through eng::MainThreadQueue
// (still on the main thread here, one frame later). Listeners should queue their work on the
// main-thread queue as they would for the real SDK.

struct AdRequest {};  // an empty request

struct LoadAdError {
  int code = 0;
  std::string message;
};
struct AdError {
  int code = 0;
  std::string message;
};

// A paid event: value in micros of `currencyCode`.
struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode = "USD";
};

struct AdapterResponseInfo {
  std::string adapterClassName;  // class name of the mediation adapter
  std::string adSourceName;      // ad source name of the loaded adapter
};
struct ResponseInfo {
  std::string mediationAdapterClassName;
  AdapterResponseInfo loadedAdapterResponseInfo;
};

enum class AdapterState { NotReady, Ready };
struct AdapterStatus {
  AdapterState state = AdapterState::Ready;
  std::string description;
};
using InitializationStatus = std::map<std::string, AdapterStatus>;

// A loaded app-open ad; used once. Its events follow a Show: opened, impression recorded, paid,
// closed (or failed to show alone).
class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  virtual ResponseInfo GetResponseInfo() const = 0;
  // Real seconds since start-up when it loaded (app-open ads expire some hours after loading).
  virtual double loadedTime() const = 0;

  eng::Signal<> onAdFullScreenContentOpened;
  eng::Signal<> onAdFullScreenContentClosed;
  eng::Signal<AdError> onAdFullScreenContentFailed;
  eng::Signal<> onAdImpressionRecorded;
  eng::Signal<AdValue> onAdPaid;
  eng::Signal<> onAdClicked;
};

// A loaded native ad: pictures and texts for the game's own view.
class NativeAd {
 public:
  virtual ~NativeAd() = default;
  virtual std::shared_ptr<const eng::Sprite> GetIconTexture() const = 0;
  virtual std::shared_ptr<const eng::Sprite> GetAdChoicesLogoTexture() const = 0;
  virtual std::string GetHeadlineText() const = 0;
  virtual std::string GetCallToActionText() const = 0;
  virtual std::string GetAdvertiserText() const = 0;
  // Main images; may be empty.
  virtual std::vector<std::shared_ptr<const eng::Sprite>> GetImageTextures() const = 0;
  // The view objects showing each asset (clicks on them count as ad clicks). Return false when
  // the object is missing.
  virtual bool RegisterIconImageGameObject(eng::GameObject* go) = 0;
  virtual bool RegisterAdChoicesLogoGameObject(eng::GameObject* go) = 0;
  virtual bool RegisterHeadlineTextGameObject(eng::GameObject* go) = 0;
  virtual bool RegisterCallToActionGameObject(eng::GameObject* go) = 0;
  virtual bool RegisterAdvertiserTextGameObject(eng::GameObject* go) = 0;
  virtual int RegisterImageGameObjects(const std::vector<eng::GameObject*>& gos) = 0;
};

// Builds and loads native ads of one unit. One loader can load several times.
class NativeAdLoader {
 public:
  virtual ~NativeAdLoader() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  eng::Signal<std::shared_ptr<NativeAd>> onNativeAdLoaded;
  eng::Signal<LoadAdError> onAdFailedToLoad;
  eng::Signal<> onNativeAdClicked;
  eng::Signal<> onNativeAdClosed;
  eng::Signal<> onNativeAdImpression;
};

enum class ImmersiveAdType { DisplayCanvas, DisplayBillboard };

// Aspect ratio of an immersive ad (width:height).
struct AspectRatio {
  int width = 1;
  int height = 1;
  bool operator==(const AspectRatio&) const = default;
};

// A loaded immersive in-game display ad: a placeholder object the SDK places in the scene.
class ImmersiveAd {
 public:
  virtual ~ImmersiveAd() = default;
  // Keeps its object alive across scene changes.
  virtual void KeepAlive() = 0;
  virtual void SetParent(eng::Transform* parent) = 0;
  virtual void SetLocalPosition(eng::Vector3 position) = 0;
  virtual void SetLocalRotation(eng::Vector3 eulerAngles) = 0;
  virtual void SetScale(float uniformScale) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual bool isShowing() const = 0;
  virtual eng::GameObject* gameObject() const = 0;  // none once destroyed
};

class ImmersiveAdLoader {
 public:
  virtual ~ImmersiveAdLoader() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  eng::Signal<std::shared_ptr<ImmersiveAd>> onAdLoaded;
  eng::Signal<LoadAdError> onAdFailedToLoad;
  // Raised the first time a loaded ad is shown.
  eng::Signal<> onAdImpression;
  eng::Signal<> onAdClicked;
  eng::Signal<AdValue> onAdPaid;
};

class MobileAds : public SdkBase {
 public:
  virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
  virtual bool raiseAdEventsOnMainThread() const = 0;
  virtual void SetIosAppPauseOnBackground(bool pause) = 0;
  // Starts the SDK; `onComplete` (may be empty) gets the adapters' status.
  virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
  virtual bool IsInitialized() const = 0;

  // App-open ad: the callback gets the ad, or none and the error.
  virtual void LoadAppOpenAd(
      const std::string& adUnitId, const AdRequest& request,
      std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)> onLoaded) = 0;

  virtual std::shared_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string& adUnitId) = 0;

  // Immersive ads have their own start.
  virtual void InitializeImmersiveAds(std::function<void()> onComplete) = 0;
  virtual std::shared_ptr<ImmersiveAdLoader> CreateImmersiveAdLoader(const std::string& adUnitId,
                                                                     ImmersiveAdType type,
                                                                     AspectRatio ratio,
                                                                     bool videoEnabled) = 0;
};

// The simulated SDK, answering from SimConfig's appOpen, native and immersive entries. A shown
// app-open ad puts up the simulated ad overlay and closes by itself after its duration.
class SimMobileAds : public MobileAds {
 public:
  void SetRaiseAdEventsOnMainThread(bool onMainThread) override;
  bool raiseAdEventsOnMainThread() const override { return main_thread_; }
  void SetIosAppPauseOnBackground(bool pause) override;
  void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
  bool IsInitialized() const override { return initialized_; }
  void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                     std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>
                         onLoaded) override;
  std::shared_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string& adUnitId) override;
  void InitializeImmersiveAds(std::function<void()> onComplete) override;
  std::shared_ptr<ImmersiveAdLoader> CreateImmersiveAdLoader(const std::string& adUnitId,
                                                             ImmersiveAdType type,
                                                             AspectRatio ratio,
                                                             bool videoEnabled) override;

  // Delivers `fn` the way the SDK's events travel (see above); used by the ad objects.
  void Deliver(std::function<void()> fn, double afterSeconds = 0);
  // Closes the app-open ad on screen now (tests).
  void CloseShownAd();
  bool IsFullScreenAdShowing() const;
  int appOpenLoads() const { return app_open_loads_; }
  int nativeLoads() const { return native_loads_; }
  int immersiveLoads() const { return immersive_loads_; }

 private:
  friend class SimAppOpenAd;
  friend class SimNativeAdLoader;
  friend class SimImmersiveAdLoader;
  friend class SimImmersiveAd;
  bool main_thread_ = false;
  bool initialized_ = false;
  int app_open_loads_ = 0;
  int native_loads_ = 0;
  int immersive_loads_ = 0;
  std::shared_ptr<AppOpenAd> showing_;  // the app-open ad on screen
};

}  // namespace sdk
