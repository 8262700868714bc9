/*
 * Starts the audio-ad SDK and keeps one icon ad coming back on screen. Initialize connects the
 * SDK's start events and schedules the first show; success creates icon_, failure calls Initialize
 * again later. A close of the icon starts a wait in IReloadAd, which then repeats the last kind of
 * show by force. _isShowCustom and _cacheRect carry that kind and its rectangle from one show to
 * the next, while _cappingShow lets one unforced show through. Log::Error carries ordinary
 * progress here as well as failures.
 */
#include "game/ads/audio_ads/audio_ad_manager.h"

#include "engine/async/delayed.h"
#include "game/ads/ads_manager.h"
#include "uikit/ui_build.h"
#include "sdk/sdks.h"
#include "sdk/settings.h"

namespace {

// The ad manager's debug mode: no SDK, every gate passes at once.
bool AdsDebug() {
  const AdsManager* m = AdsManager::instance.get();
  return m && m->isDebug;
}

bool AudioAdsOn() { return AdsManager::Remote(&RemoteConfigControl::audio_ad_on_off); }

}  // namespace

// ---- AudioAnchor ----

AudioAnchor* AudioAnchor::Create(eng::Canvas* canvas, eng::RectTransform* rect) {
  auto* anchor = rect->gameObject()->AddComponent<AudioAnchor>();
  anchor->_canvas = canvas;
  anchor->_rectTransform = rect;
  return anchor;
}

AudioAnchor* AudioAnchor::Place(eng::Canvas* canvas, eng::Vector2 pos) {
  // With the anchor at {0, 1}, the default {40, -40} lies 40 units right of the canvas's top-left
  // corner and 40 below it.
  eng::RectTransform* rect = GameScenes::ui::Rect(
      canvas->transform(),
      {.name = "AudioAnchor", .pos = pos, .size = {kSide, kSide}, .anchor = {0, 1}});
  return Create(canvas, rect);
}

// ---- AudioAdManager ----

void AudioAdManager::Awake() {
  Instance = this;
  eng::Engine::Current().DontDestroyOnLoad(gameObject());
  const sdk::Settings& settings = sdk::Settings::Current();
  APP_KEY = settings.audioAppKey;
  ICON_PLACEMENT_ID = settings.audioPlacementId;
}

void AudioAdManager::Initialize() {
  if (!AudioAdsOn()) return;
  std::string placement = AdsManager::Remote(&RemoteConfigControl::audio_ad_id);
  if (!placement.empty()) ICON_PLACEMENT_ID = std::move(placement);
  eng::Log::Error("==== AD ID  {}", ICON_PLACEMENT_ID);

  sdk::AudioAds& audio = sdk::Sdks::audioAds();
  // OnInitFailed leaves the flag set, so a retry skips this block and the handlers connected first
  // serve it too; connecting again would run them twice for one event.
  if (!audio.IsInitialized() && !_isInitializationInProgress) {
    initOk_ = audio.onInitSucceeded.Connect(this, [this] { OnInitSucceeded(); });
    initFail_ = audio.onInitFailed.Connect(this, [this](const std::string&) { OnInitFailed(); });
    _isInitializationInProgress = true;
  }
  audio.SetLogLevel(sdk::AudioAdLogLevel::Debug);
  audio.Initialize(APP_KEY);
  audio.SetChildDirected(false);
  // A retry schedules a show of its own. The first one that finds an ad clears _cappingShow, which
  // turns later ones back until SetDoneInterCapping(true).
  eng::Delayed::Call(this, kFirstShowDelay, [this] { ShowAdsCutom(); });
}

void AudioAdManager::OnInitSucceeded() {
  _isInitializationInProgress = false;
  eng::Log::Error("==== Audio ads initialization succeeded");
  // One success is enough: a further event must not create a second icon over this one.
  initOk_.Disconnect();
  initFail_.Disconnect();
  sdk::AudioAds& audio = sdk::Sdks::audioAds();
  icon_ = audio.CreateIconAd(ICON_PLACEMENT_ID);
  if (!icon_ || !audio.IsPlacementExists(ICON_PLACEMENT_ID)) return;
  icon_->onAvailabilityChanged.Connect(
      this, [](bool) { eng::Log::Error("==========AvailabilityChanged"); });
  icon_->onShown.Connect(this, [] { eng::Log::Error("==========Ad Show"); });
  icon_->onShowFailed.Connect(this, [](sdk::ShowFailReason reason) {
    eng::Log::Error("==========Ad Show Failed: {}", sdk::ShowFailReasonName(reason));
  });
  icon_->onClosed.Connect(this, [this] {
    eng::Log::Error("==========Ad Close");
    SetReloadShow();
  });
}

void AudioAdManager::OnInitFailed() {
  // Retried without limit; the real clock keeps it going while the game is paused.
  eng::Delayed::CallRealtime(this, kInitRetryDelay, [this] { Initialize(); });
}

bool AudioAdManager::IsAdAvailable() const { return icon_ && icon_->IsAdAvailable(); }

void AudioAdManager::ShowAdsCutom() {
  AudioAnchor* anchor = AudioAnchor::Instance();
  ShowAdIconWithCutstomRectTransform(anchor ? anchor->_rectTransform.get() : nullptr, false);
}

void AudioAdManager::ShowAdIconWithCutstomRectTransform(eng::RectTransform* rectTransform,
                                                        bool forceShow) {
  eng::Log::Error("=== CALL SHOW AUDIO");
  if (!AudioAdsOn() || !IsAdAvailable()) return;
  // Recorded before the capping test, so an unforced show that is refused still decides which
  // rectangle the next reload uses. With _cappingShow true the first unforced call passes and
  // clears it; a second one only updates the rectangle.
  _cacheRect = rectTransform;
  _isShowCustom = true;
  if (!forceShow && !_cappingShow) return;
  _cappingShow = false;
  LinkAndShow(rectTransform, true);
}

void AudioAdManager::ShowAdIcon(bool forceShow) {
  if (AdsDebug() || !IsAdAvailable()) return;
  _isShowCustom = false;
  if (!forceShow && !_cappingShow) return;
  _cappingShow = false;
  // Looked up at each show, so a reload of this kind follows the current scene's anchor, unlike
  // the custom kind with its cached rectangle.
  AudioAnchor* anchor = AudioAnchor::Instance();
  LinkAndShow(anchor ? anchor->_rectTransform.get() : nullptr, false);
}

// Callers must have passed IsAdAvailable first, since icon_ is used here unchecked.
void AudioAdManager::LinkAndShow(eng::RectTransform* rect, bool topLeft) {
  AudioAnchor* anchor = AudioAnchor::Instance();
  icon_->LinkToRectTransform(rect, topLeft ? sdk::IconCorner::TopLeft : sdk::IconCorner::TopRight,
                             anchor ? anchor->_canvas.get() : nullptr, true);
  icon_->SetSize(_size);
  icon_->Show();
}

void AudioAdManager::SetReloadShow() {
  eng::Log::Error("==========CALL RELOAD AUDIO ADS");
  // At most one wait runs; a new request starts the full time over.
  reload_.Stop();
  reload_ = eng::StartRoutine(this, IReloadAd());
}

eng::Routine AudioAdManager::IReloadAd() {
  co_await eng::WaitForSeconds(AdsManager::Remote(&RemoteConfigControl::audio_ad_capping_time));
  eng::Log::Error("========== RELOAD");
  if (!_isShowCustom) {
    ShowAdIcon(true);
  } else if (eng::RectTransform* rect = _cacheRect.get()) {
    // A rectangle of an unloaded scene is gone: the icon then stays away.
    ShowAdIconWithCutstomRectTransform(rect, true);
  }
}

void AudioAdManager::RemoveAdIcon() {
  if (icon_ && icon_->IsPlaying()) icon_->Remove();
}

void AudioAdManager::RemoveAdIconIfAny() {
  if (AudioAdManager* m = Instance.get()) m->RemoveAdIcon();
}

// Starts the wait itself, so a reload follows even when no icon was playing and nothing closed.
void AudioAdManager::RemoveAdIconAndStartReload() {
  RemoveAdIcon();
  SetReloadShow();
}

// Cancels only the pending wait: an icon on screen stays, and its close starts a new one.
void AudioAdManager::StopReload() { reload_.Stop(); }

void AudioAdManager::OnApplicationPause(bool pause) {
  sdk::Sdks::audioAds().SetApplicationPause(pause);
}
