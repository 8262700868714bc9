#pragma once
#include <memory>
#include <string>

#include "engine/async/routine.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/mono_singleton.h"

namespace sdk {
class AudioIconAd;
}

// Marks the UI rectangle (and its canvas) a scene offers to the audio icon ad. Every scene that
// can be on screen when the icon shows holds one: without it the icon has nowhere to go, and
// after its first close it never comes back.
class AudioAnchor : public MonoSingleton<AudioAnchor> {
  ENG_COMPONENT(AudioAnchor, "AudioAnchor")
 public:
  // The icon's own size (70 dp), so that both corners it can take put it in the same place.
  static constexpr float kSide = 184;
  // Top-left corner of the screen, clear of the money panel at the top right.
  static constexpr eng::Vector2 kTopLeft{40, -40};

  eng::Ref<eng::Canvas> _canvas;
  eng::Ref<eng::RectTransform> _rectTransform;

  // Adds an anchor on `rect` (a rectangle inside `canvas`).
  static AudioAnchor* Create(eng::Canvas* canvas, eng::RectTransform* rect);
  // The one call a scene builder makes: a rectangle "AudioAnchor" on `canvas`, anchored at its
  // top-left corner at `pos`, carrying the anchor.
  static AudioAnchor* Place(eng::Canvas* canvas, eng::Vector2 pos = kTopLeft);
  bool IsPassive() const override { return true; }
};

// Audio icon ads: starts the audio-ad SDK once consent allows ads, shows the icon 90 s of game
// time later on the scene's AudioAnchor, removes it before interstitials and rewarded videos and
// brings it back audio_ad_capping_time seconds after each close. Kept alive.
class AudioAdManager : public eng::Component {
  ENG_COMPONENT(AudioAdManager, "AudioAdManager")
 public:
  static constexpr float kFirstShowDelay = 90;  // game seconds from a start to the first show
  static constexpr float kInitRetryDelay = 10;  // real seconds between failed starts

  // Set when a manager starts; a later one replaces it.
  static inline eng::Ref<AudioAdManager> Instance;
  std::string APP_KEY;            // from the settings file; never logged
  std::string ICON_PLACEMENT_ID;  // built-in, then audio_ad_id at every Initialize
  bool _isShowCustom = false;
  eng::Ref<eng::RectTransform> _cacheRect;
  bool _isInitializationInProgress = false;
  bool _cappingShow = true;  // the one unforced show that may pass
  int _size = 70;

  void Awake() override;
  void OnApplicationPause(bool pause) override;

  void Initialize();
  // Removes the icon when its ad is playing (before an interstitial or a rewarded video).
  void RemoveAdIcon();
  void ShowAdsCutom();
  void ShowAdIconWithCutstomRectTransform(eng::RectTransform* rectTransform, bool forceShow);
  void ShowAdIcon(bool forceShow);
  void SetReloadShow();
  void RemoveAdIconAndStartReload();
  void StopReload();
  void SetDoneInterCapping(bool isDone) { _cappingShow = isDone; }

  // Safe forms for the ad gates: act on the live manager, if any.
  static void RemoveAdIconIfAny();

  const std::shared_ptr<sdk::AudioIconAd>& iconAd() const { return icon_; }

 private:
  void OnInitSucceeded();
  void OnInitFailed();
  bool IsAdAvailable() const;
  void LinkAndShow(eng::RectTransform* rect, bool topLeft);
  eng::Routine IReloadAd();

  std::shared_ptr<sdk::AudioIconAd> icon_;
  eng::RoutineHandle reload_;
  eng::Connection initOk_, initFail_;
};
