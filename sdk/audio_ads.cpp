/*
 * Simulates an audio-ad SDK whose ads play behind a small icon. Initialize must succeed before
 * CreateIconAd hands out an ad; the ad then turns available on a timer, and Show draws the icon
 * and starts the playback timer that leads to FinishPlaying. Timers and posted events carry the
 * SDK's life token, because callers may hold an ad longer than the SDK exists. The flags
 * available_ and playing_ decide together whether an ad can be shown.
 */
#include "sdk/audio_ads.h"

#include <map>

#include "engine/core/engine.h"
#include "uikit/ui_build.h"
#include "sdk/mediation.h"
#include "sdk/sim_clock.h"
#include "sdk/sim_config.h"

namespace sdk {

const char* ShowFailReasonName(ShowFailReason r) {
  switch (r) {
    case ShowFailReason::NotAvailable:
      return "NotAvailable";
    case ShowFailReason::AlreadyPlaying:
      return "AlreadyPlaying";
    case ShowFailReason::Unknown:
      return "Unknown";
  }
  return "?";
}

// Holds one shared ad per placement id. No entry is erased, so an ad lives at least as long as
// this map.
struct SimAudioAds::Impl {
  std::map<std::string, std::shared_ptr<SimIconAd>> ads;
};

SimAudioAds::SimAudioAds() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the complete Impl to delete it.
SimAudioAds::~SimAudioAds() = default;

void SimAudioAds::SetLogLevel(AudioAdLogLevel level) {
  recorder_.Record("SetLogLevel", {std::to_string(static_cast<int>(level))});
}

void SimAudioAds::Initialize(const std::string& /*appKey: a secret, not recorded*/) {
  recorder_.Record("Initialize");
  // A repeated call is recorded but otherwise ignored while a start is pending or done. After a
  // failure both flags are false, so a retry goes through.
  if (initialized_ || initializing_) return;
  initializing_ = true;
  const AudioAdsSim cfg = SimConfig::Current().audioAds;
  // Counts only calls that really start. With initFailures at 1, the first attempt fails and the
  // second succeeds.
  const bool fails = ++attempts_ <= cfg.initFailures;
  SimClock::Get().After(
      cfg.initLatency,
      [this, fails] {
        // The flags change before the signals go out, so a handler of onInitFailed can call
        // Initialize again and one of onInitSucceeded can create ads.
        initializing_ = false;
        if (fails) {
          onInitFailed.Emit("Simulated start failure");
          return;
        }
        initialized_ = true;
        onInitSucceeded.Emit();
      },
      TimeBase::Real, life());
}

void SimAudioAds::SetChildDirected(bool childDirected) {
  recorder_.Record("SetChildDirected", {childDirected ? "true" : "false"});
}

void SimAudioAds::SetApplicationPause(bool paused) {
  recorder_.Record("SetApplicationPause", {paused ? "true" : "false"});
}

std::shared_ptr<AudioIconAd> SimAudioAds::CreateIconAd(const std::string& placementId) {
  recorder_.Record("CreateIconAd", {placementId});
  if (!initialized_) return nullptr;
  auto& slot = impl_->ads[placementId];
  // Returning the existing ad here also keeps a second availability timer from being started for
  // it.
  if (slot) return slot;
  slot = std::make_shared<SimIconAd>(this, placementId);
  const AudioAdsSim cfg = SimConfig::Current().audioAds;
  if (cfg.available) {
    // A weak pointer, so the waiting timer does not itself keep the ad alive.
    std::weak_ptr<SimIconAd> weak = slot;
    SimClock::Get().After(
        cfg.availableAfter,
        [weak] {
          if (auto ad = weak.lock()) ad->SetAvailable(true);
        },
        TimeBase::Real, life());
  }
  return slot;
}

bool SimAudioAds::IsPlacementExists(const std::string& placementId) const {
  return initialized_ && !placementId.empty();
}

// The returned pointer stays owned by the map; it is null for a placement that was never created.
SimAudioAds::SimIconAd* SimAudioAds::iconAd(const std::string& placementId) const {
  auto it = impl_->ads.find(placementId);
  return it == impl_->ads.end() ? nullptr : it->second.get();
}

SimAudioAds::SimIconAd::SimIconAd(SimAudioAds* owner, std::string placementId)
    : owner_(owner), owner_life_(owner->life()), placement_(std::move(placementId)) {}

void SimAudioAds::SimIconAd::Record(std::string name, std::vector<std::string> args) {
  // The token is checked before owner_ is touched, since owner_ is a plain pointer that dangles
  // once the SDK is gone.
  if (!owner_life_.expired()) owner_->recorder_.Record(std::move(name), std::move(args));
}

void SimAudioAds::SimIconAd::SetAvailable(bool available) {
  // Listeners hear changes only; setting the same value again is silent.
  if (available_ == available) return;
  available_ = available;
  onAvailabilityChanged.Emit(available);
}

// Despite the recorded name, the ad stays in the map and available_ is left alone, so it can be
// shown again. The playback timer is cancelled and onClosed is not raised.
void SimAudioAds::SimIconAd::Remove() {
  Record("RemoveIconAd", {placement_});
  if (!playing_) return;
  playing_ = false;
  SimClock::Get().Cancel(play_timer_);
  EraseIcon();
}

void SimAudioAds::SimIconAd::DrawIcon() {
  namespace ui = GameScenes::ui;
  // Clears an earlier icon first, so the ad has at most one on screen.
  EraseIcon();
  eng::RectTransform* rect = rect_.get();
  if (!rect) return;  // a temporary anchor has no rectangle: nothing to draw on
  // The size is in dp and starts at 0, so the icon has no area until SetSize is called.
  const float side = static_cast<float>(size_) * SimMediation::kScreenDensity;
  const eng::Vector2 corner =
      corner_ == IconCorner::TopLeft ? eng::Vector2{0, 1} : eng::Vector2{1, 1};
  eng::RectTransform* icon = ui::Rect(rect, {.name = "SimAudioIconAd",
                                             .size = {side, side},
                                             .anchor = corner,
                                             .color = eng::Color{1, 0.55f, 0.15f, 1}});
  ui::Label(icon, {.name = "Label", .pos = {0, 14}, .size = {side, side * 0.5f}},
            {.text = "Ad", .fontSize = 56, .color = eng::Color::white(), .bold = true});
  ui::Label(icon, {.name = "Kind", .pos = {0, -side * 0.28f}, .size = {side, side * 0.3f}},
            {.text = "audio", .fontSize = 30, .color = eng::Color::white()});
  view_ = icon->gameObject();
}

void SimAudioAds::SimIconAd::EraseIcon() {
  if (eng::GameObject* v = view_.get()) eng::Engine::Current().DestroyObject(v);
  view_ = nullptr;
}

// Only stores the target for the next DrawIcon; an icon already on screen does not move. The
// canvas and flexibleSize are recorded but not kept.
void SimAudioAds::SimIconAd::LinkToRectTransform(eng::RectTransform* rect, IconCorner corner,
                                                 eng::Canvas* canvas, bool flexibleSize) {
  Record("LinkToRectTransform",
         {placement_, rect ? rect->gameObject()->name() : "none",
          corner == IconCorner::TopLeft ? "top_left" : "top_right",
          canvas ? canvas->gameObject()->name() : "none", flexibleSize ? "flexible" : "fixed"});
  rect_ = rect;
  corner_ = corner;
}

void SimAudioAds::SimIconAd::SetSize(int size) {
  Record("SetIconSize", {placement_, std::to_string(size)});
  size_ = size;
}

void SimAudioAds::SimIconAd::Show() {
  Record("ShowIconAd", {placement_});
  if (!IsAdAvailable()) {
    // A playing ad also counts as not available, so playing_ is tested first to give the more
    // exact reason.
    const ShowFailReason reason =
        playing_ ? ShowFailReason::AlreadyPlaying : ShowFailReason::NotAvailable;
    // Posted rather than emitted here, so Show does not call the listeners itself. The bare this
    // relies on the map keeping the ad while the SDK lives.
    SimClock::Get().Post([this, reason] { onShowFailed.Emit(reason); }, owner_life_);
    return;
  }
  playing_ = true;
  ++shows_;
  DrawIcon();
  SimClock::Get().Post([this] { onShown.Emit(); }, owner_life_);
  // The timer id is kept so that Remove or an early FinishPlaying can cancel it.
  play_timer_ = SimClock::Get().After(
      SimConfig::Current().audioAds.playDuration, [this] { FinishPlaying(); }, TimeBase::Real,
      owner_life_);
}

void SimAudioAds::SimIconAd::FinishPlaying() {
  if (!playing_) return;
  // Cleared before onClosed is posted, so a listener finds the ad available again and may show it
  // at once.
  playing_ = false;
  SimClock::Get().Cancel(play_timer_);
  EraseIcon();
  SimClock::Get().Post([this] { onClosed.Emit(); }, owner_life_);
}

}  // namespace sdk
