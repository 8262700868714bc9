#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "sdk/recorder.h"

namespace sdk {

// The audio-ad SDK: short audio ads behind a small icon over the game's UI. Events arrive on the
// main thread at frame boundaries.

enum class AudioAdLogLevel { None, Error, Debug };
enum class IconCorner { TopLeft, TopRight };
enum class ShowFailReason { NotAvailable, AlreadyPlaying, Unknown };
const char* ShowFailReasonName(ShowFailReason r);  // "NotAvailable", ...

// The icon ad of one placement.
class AudioIconAd {
 public:
  virtual ~AudioIconAd() = default;
  virtual const std::string& placementId() const = 0;
  virtual bool IsAdAvailable() const = 0;
  virtual bool IsPlaying() const = 0;
  // Stops and hides a playing ad (no close event).
  virtual void Remove() = 0;
  // Attaches the icon to a corner of a UI rectangle on a canvas (either may be none).
  virtual void LinkToRectTransform(eng::RectTransform* rect, IconCorner corner, eng::Canvas* canvas,
                                   bool flexibleSize) = 0;
  virtual void SetSize(int size) = 0;
  virtual void Show() = 0;

  eng::Signal<bool> onAvailabilityChanged;
  eng::Signal<> onShown;
  eng::Signal<ShowFailReason> onShowFailed;
  eng::Signal<> onClosed;
};

class AudioAds : public SdkBase {
 public:
  virtual bool IsInitialized() const = 0;
  virtual void SetLogLevel(AudioAdLogLevel level) = 0;
  // Starts with the account key (never recorded or logged); onInitSucceeded or onInitFailed
  // follows.
  virtual void Initialize(const std::string& appKey) = 0;
  virtual void SetChildDirected(bool childDirected) = 0;
  virtual void SetApplicationPause(bool paused) = 0;
  // The icon ad of a placement (created once; later calls return the same one). None before
  // the SDK is started.
  virtual std::shared_ptr<AudioIconAd> CreateIconAd(const std::string& placementId) = 0;
  virtual bool IsPlacementExists(const std::string& placementId) const = 0;

  eng::Signal<> onInitSucceeded;
  eng::Signal<std::string> onInitFailed;
};

// Simulated from SimConfig::audioAds: a created icon ad becomes available availableAfter real
// seconds later, plays for playDuration once shown and then closes (raising onClosed), after
// which it is available again. Every placement exists once the SDK is started. While it plays,
// the icon is drawn inside the linked rectangle at the linked corner, its size in dp.
class SimAudioAds : public AudioAds {
 public:
  SimAudioAds();
  ~SimAudioAds() override;
  bool IsInitialized() const override { return initialized_; }
  void SetLogLevel(AudioAdLogLevel level) override;
  void Initialize(const std::string& appKey) override;
  void SetChildDirected(bool childDirected) override;
  void SetApplicationPause(bool paused) override;
  std::shared_ptr<AudioIconAd> CreateIconAd(const std::string& placementId) override;
  bool IsPlacementExists(const std::string& placementId) const override;

  // The icon ad of a placement, if created (tests read where and how it was shown).
  class SimIconAd;
  SimIconAd* iconAd(const std::string& placementId) const;

 private:
  bool initialized_ = false;
  bool initializing_ = false;
  int attempts_ = 0;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class SimAudioAds::SimIconAd : public AudioIconAd {
 public:
  SimIconAd(SimAudioAds* owner, std::string placementId);
  const std::string& placementId() const override { return placement_; }
  bool IsAdAvailable() const override { return available_ && !playing_; }
  bool IsPlaying() const override { return playing_; }
  void Remove() override;
  void LinkToRectTransform(eng::RectTransform* rect, IconCorner corner, eng::Canvas* canvas,
                           bool flexibleSize) override;
  void SetSize(int size) override;
  void Show() override;

  // What the last link and show asked for.
  eng::RectTransform* linkedRect() const { return rect_.get(); }
  IconCorner linkedCorner() const { return corner_; }
  int size() const { return size_; }
  int shows() const { return shows_; }
  // Ends the ad now as its playback end would (tests).
  void FinishPlaying();
  // The icon on screen while the ad plays (none when it was linked to no rectangle).
  eng::GameObject* iconView() const { return view_.get(); }

 private:
  friend class SimAudioAds;
  void SetAvailable(bool available);
  void Record(std::string name, std::vector<std::string> args);
  void DrawIcon();
  void EraseIcon();
  SimAudioAds* owner_;
  std::weak_ptr<int> owner_life_;
  std::string placement_;
  bool available_ = false;
  bool playing_ = false;
  eng::Ref<eng::RectTransform> rect_;
  IconCorner corner_ = IconCorner::TopLeft;
  int size_ = 0;
  int shows_ = 0;
  uint64_t play_timer_ = 0;
  eng::Ref<eng::GameObject> view_;
};

}  // namespace sdk
