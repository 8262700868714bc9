/*
 * Simulates an ad mediation SDK: full-screen ads and on-screen views are loaded, shown, clicked
 * and closed with outcomes taken from SimConfig. Calls change per-id records in State, and results
 * are emitted as events from SimClock tasks, after a latency for loads and through Post for the
 * rest. A full-screen ad goes from load to ShowFullScreen, which fills showing_, and from there
 * through the overlay's callback to FinishShow. Views go through CreateView and ShowView, and
 * SyncViews hands their current look to SimAdViews after a change. Tasks keep references to the
 * records, so entries must stay in the maps.
 */
#include "sdk/mediation.h"

#include <iterator>
#include <map>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "sdk/ad_overlay.h"
#include "sdk/ad_views.h"
#include "sdk/settings.h"
#include "sdk/sim_clock.h"

namespace sdk {
namespace {

constexpr int kNotInitializedCode = -1;
constexpr int kNotReadyCode = -24;
constexpr int kDisplayFailedCode = -4205;

// A load ends in ready or in a failure, and a show uses ready up, so the next ad needs a new load.
struct FullScreenUnit {
  bool loading = false;
  bool ready = false;
  int loads = 0;
  AdInfo info;
};

// One record serves an id for good: destroying a view only clears flags, so background, width and
// the load count carry over into the next creation.
struct ViewUnit {
  bool visible = false;
  bool loaded = false;
  AdViewPosition position = AdViewPosition::BottomCenter;
  std::optional<eng::Vector2> customDp;  // set by a move to a point, cleared by a position
  float widthPixels = 0;
  std::optional<eng::Color> background;
  std::string network;
  int loads = 0;
  uint64_t generation = 0;  // a new creation makes earlier pending answers stale
};

const char* PositionName(AdViewPosition p) {
  switch (p) {
    case AdViewPosition::TopCenter:
      return "top_center";
    case AdViewPosition::Centered:
      return "centered";
    case AdViewPosition::CenterLeft:
      return "center_left";
    case AdViewPosition::BottomCenter:
      return "bottom_center";
  }
  return "?";
}

// The infos of served ads, numbered in serving order. Those of revenue reports on their way are
// reused, so that showing a view allocates nothing.
struct InfoPool {
  int serial = 0;
  // Owns the infos; the pointers in free and in pending reports stay valid as this vector grows,
  // because each info is its own allocation.
  std::vector<std::unique_ptr<AdInfo>> all;
  std::vector<AdInfo*> free;

  void Fill(AdInfo& info, const std::string& id, const char* format, const AdKindSim& cfg) {
    info.adUnitId = id;
    info.format = format;
    info.networkName = cfg.network;
    info.placement.clear();
    info.creativeId = "sim-creative-";
    fmt::format_to(std::back_inserter(info.creativeId), "{}", ++serial);
    info.revenue = cfg.revenue;
  }
  AdInfo Make(const std::string& id, const char* format, const AdKindSim& cfg) {
    AdInfo info;
    Fill(info, id, format, cfg);
    return info;
  }
  AdInfo* Take() {
    if (free.empty()) {
      AdInfo* info = all.emplace_back(std::make_unique<AdInfo>()).get();
      info->creativeId.reserve(31);  // room for the serial's digits to come
      return info;
    }
    AdInfo* info = free.back();
    free.pop_back();
    return info;
  }
  void GiveBack(AdInfo* info) { free.push_back(info); }
};

}  // namespace

struct SimMediation::State {
  // Each kind has its own map, so the same id may be in several at once. std::map also keeps
  // references to its entries valid when others are added, which the pending tasks rely on.
  std::map<std::string, FullScreenUnit> interstitials, rewardeds;
  std::map<std::string, ViewUnit> banners, mrecs;

  InfoPool infos;

  AdInfo MakeInfo(const std::string& id, const char* format, const AdKindSim& cfg) {
    return infos.Make(id, format, cfg);
  }
};

// Present from a successful show until FinishShow takes it; while it is, and its overlay lives,
// other shows are refused.
struct SimMediation::Showing {
  std::string adUnitId;
  bool rewarded = false;
  AdInfo info;
  eng::Ref<SimAdOverlay> overlay;
};

SimMediation::SimMediation() : state_(std::make_unique<State>()) {}
SimMediation::~SimMediation() = default;

void SimMediation::Initialize() {
  recorder_.Record("Initialize");
  if (initialized_ || initializing_) return;
  // Without a key neither flag is set: no event follows, and a later call can try again.
  if (Settings::Current().mediationSdkKey.empty()) {
    eng::Log::Error("Mediation SDK: no SDK key in the settings; not starting");
    return;
  }
  initializing_ = true;
  SimClock::Get().After(
      SimConfig::Current().mediationInitLatency,
      [this] {
        // The flags change before the event, so a handler may load ads straight away.
        initializing_ = false;
        initialized_ = true;
        onSdkInitialized.Emit();
      },
      TimeBase::Real, life());
}

namespace {

// Shared load path of the two full-screen kinds; answers after the kind's latency.
void LoadFullScreen(bool initialized, FullScreenUnit& unit, const std::string& id,
                    const AdKindSim& cfg, FullScreenAdEvents& events,
                    std::function<AdInfo()> makeInfo, std::weak_ptr<int> life) {
  // A load before initialization fails without counting in unit.loads, so it uses up none of the
  // failFirstLoads failures.
  if (!initialized) {
    SimClock::Get().Post(
        [&events, id] {
          events.onLoadFailed.Emit(id, {kNotInitializedCode, "SDK not initialized"});
        },
        std::move(life));
    return;
  }
  // A duplicate request gets no event of its own; callers wait for the running load or use the
  // ready ad.
  if (unit.loading || unit.ready) return;
  unit.loading = true;
  ++unit.loads;
  // With failFirstLoads at 2, loads 1 and 2 fail and load 3 fills; if fill is false, every load
  // fails.
  const bool fills = cfg.fill && unit.loads > cfg.failFirstLoads;
  const ErrorInfo error{cfg.errorCode, cfg.errorMessage};
  SimClock::Get().After(
      cfg.latency,
      [&unit, &events, id, fills, error, makeInfo = std::move(makeInfo)] {
        // Cleared before the events, so that an onLoadFailed handler can request the next load at
        // once instead of being ignored as a duplicate.
        unit.loading = false;
        if (!fills) {
          events.onLoadFailed.Emit(id, error);
          return;
        }
        unit.ready = true;
        unit.info = makeInfo();
        events.onLoaded.Emit(id, unit.info);
      },
      TimeBase::Real, std::move(life));
}

}  // namespace

void SimMediation::LoadInterstitial(const std::string& adUnitId) {
  recorder_.Record("LoadInterstitial", {adUnitId});
  const AdKindSim cfg = SimConfig::Current().interstitial;
  LoadFullScreen(
      initialized_, state_->interstitials[adUnitId], adUnitId, cfg, interstitial,
      [this, adUnitId, cfg] { return state_->MakeInfo(adUnitId, "INTER", cfg); }, life());
}

bool SimMediation::IsInterstitialReady(const std::string& adUnitId) const {
  auto it = state_->interstitials.find(adUnitId);
  return it != state_->interstitials.end() && it->second.ready;
}

void SimMediation::LoadRewardedAd(const std::string& adUnitId) {
  recorder_.Record("LoadRewardedAd", {adUnitId});
  const AdKindSim cfg = SimConfig::Current().rewarded;
  LoadFullScreen(
      initialized_, state_->rewardeds[adUnitId], adUnitId, cfg, rewarded,
      [this, adUnitId, cfg] { return state_->MakeInfo(adUnitId, "REWARDED", cfg); }, life());
}

bool SimMediation::IsRewardedAdReady(const std::string& adUnitId) const {
  auto it = state_->rewardeds.find(adUnitId);
  return it != state_->rewardeds.end() && it->second.ready;
}

void SimMediation::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
  recorder_.Record("ShowInterstitial", {adUnitId, placement});
  ShowFullScreen(adUnitId, placement, false);
}

void SimMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
  recorder_.Record("ShowRewardedAd", {adUnitId, placement});
  ShowFullScreen(adUnitId, placement, true);
}

void SimMediation::ShowFullScreen(const std::string& id, const std::string& placement,
                                  bool isRewarded) {
  // An id that was never loaded gets an empty record here and fails below as not ready.
  FullScreenUnit& unit = (isRewarded ? state_->rewardeds : state_->interstitials)[id];
  FullScreenAdEvents& events =
      isRewarded ? static_cast<FullScreenAdEvents&>(rewarded) : interstitial;
  const AdKindSim& cfg =
      isRewarded ? SimConfig::Current().rewarded : SimConfig::Current().interstitial;
  // A copy, since a later load overwrites the unit's info. Without a load it is empty, so the id
  // is set again for the failure event.
  AdInfo info = unit.info;
  info.adUnitId = id;
  info.placement = placement;
  auto fail = [&](ErrorInfo error) {
    SimClock::Get().Post(
        [&events, id, error, info] { events.onDisplayFailed.Emit(id, error, info); }, life());
  };
  if (showing_ && !showing_->overlay) showing_.reset();  // its overlay went with an old engine
  // A running ad takes precedence in the message. If the requested unit was ready, it stays ready
  // and can be shown later.
  if (!unit.ready || showing_) {
    fail({kNotReadyCode, showing_ ? "Another ad is showing" : "Ad not ready"});
    return;
  }
  unit.ready = false;  // an ad is used once
  // The ready flag is already cleared, so a simulated display failure costs the ad and a new load
  // is needed.
  if (cfg.showFails) {
    fail({kDisplayFailedCode, "Simulated display failure"});
    return;
  }
  showing_ = std::make_unique<Showing>();
  showing_->adUnitId = id;
  showing_->rewarded = isRewarded;
  showing_->info = info;
  // The overlay's callback may come after this object is gone, so it checks the life token before
  // touching it.
  std::weak_ptr<int> token = life();
  showing_->overlay = SimAdOverlay::Open(isRewarded ? "Rewarded video" : "Interstitial",
                                         cfg.duration, cfg.duration, [this, token](bool watched) {
                                           if (!token.expired()) FinishShow(watched);
                                         });
  const bool click = cfg.clickOnShow;
  // Display comes before payment and payment before the click, all in one task, so no other task
  // comes between them.
  SimClock::Get().Post(
      [&events, id, info, click] {
        events.onDisplayed.Emit(id, info);
        events.onRevenuePaid.Emit(id, info);
        if (click) events.onClicked.Emit(id, info);
      },
      life());
}

void SimMediation::FinishShow(bool watchedToEnd) {
  if (!showing_) return;
  // Moving it out first frees the slot: a second report finds nothing to finish, and a handler of
  // the events below can show the next ad.
  std::unique_ptr<Showing> shown = std::move(showing_);
  const std::string id = shown->adUnitId;
  const AdInfo info = shown->info;
  if (shown->rewarded) {
    SimClock::Get().Post(
        [this, id, info, watchedToEnd] {
          if (watchedToEnd) rewarded.onReceivedReward.Emit(id, Reward{}, info);
          rewarded.onHidden.Emit(id, info);
        },
        life());
  } else {
    SimClock::Get().Post([this, id, info] { interstitial.onHidden.Emit(id, info); }, life());
  }
}

void SimMediation::CloseShownAd() {
  if (!showing_) return;
  // Without a live overlay nobody would report the end, so the show is finished here as not
  // watched to the end, and a rewarded ad gives no reward.
  if (SimAdOverlay* o = showing_->overlay.get())
    o->Close();  // reports back through FinishShow
  else
    FinishShow(false);
}

void SimMediation::ClickShownAd() {
  if (!showing_) return;
  // Copied, because the ad may be closed and showing_ gone before the event runs.
  const std::string id = showing_->adUnitId;
  const AdInfo info = showing_->info;
  FullScreenAdEvents& events =
      showing_->rewarded ? static_cast<FullScreenAdEvents&>(rewarded) : interstitial;
  SimClock::Get().Post([&events, id, info] { events.onClicked.Emit(id, info); }, life());
}

// Views: a creation loads; a shown, loaded view pays once per show.

namespace {

// The creation path of both view kinds. Unlike a full-screen load, a repeated creation is not
// ignored: it starts a new load and silences the pending one. The view starts hidden, so ShowView
// must follow even if it was visible before.
void CreateView(ViewUnit& view, const std::string& id, AdViewPosition position, bool initialized,
                const AdKindSim& cfg, AdViewEvents& events, std::function<AdInfo()> makeInfo,
                std::function<void()> changed, std::weak_ptr<int> life) {
  view.visible = false;
  view.loaded = false;
  view.position = position;
  view.customDp.reset();
  view.network = cfg.network;
  // Each task remembers the number of its creation. If a new view is created twice within the
  // latency, the first task holds 1 while the record says 2, and only the second answers.
  const uint64_t generation = ++view.generation;
  // Counts even before initialization: with fill set and failFirstLoads at 1, a creation before
  // Initialize uses up that failure and the next one, once initialized, fills.
  ++view.loads;
  const bool fills = initialized && cfg.fill && view.loads > cfg.failFirstLoads;
  const ErrorInfo error = initialized ? ErrorInfo{cfg.errorCode, cfg.errorMessage}
                                      : ErrorInfo{kNotInitializedCode, "SDK not initialized"};
  SimClock::Get().After(
      cfg.latency,
      [&view, &events, id, fills, error, generation, makeInfo = std::move(makeInfo),
       changed = std::move(changed)] {
        if (view.generation != generation) return;  // destroyed or created again meanwhile
        if (!fills) {
          events.onLoadFailed.Emit(id, error);
          return;
        }
        view.loaded = true;
        changed();
        AdInfo info = makeInfo();
        events.onLoaded.Emit(id, info);
        if (view.visible) events.onRevenuePaid.Emit(id, info);
      },
      TimeBase::Real, std::move(life));
}

void ShowView(ViewUnit& view, const std::string& id, AdViewEvents& events, InfoPool& infos,
              const char* format, const AdKindSim& cfg, std::weak_ptr<int> life) {
  // A second show without a hide pays nothing; a hide followed by a show pays again.
  if (view.visible) return;
  view.visible = true;
  if (!view.loaded) return;  // pays when the load arrives
  // The task holds just references and this pointer, and the info returns to the pool only after
  // the handlers have read it.
  AdInfo* info = infos.Take();
  infos.Fill(*info, id, format, cfg);
  // Dropped unrun with the SDK, and its pool with it.
  SimClock::Get().Post(
      [&events, &infos, info] {
        events.onRevenuePaid.Emit(info->adUnitId, *info);
        infos.GiveBack(info);
      },
      std::move(life));
}

}  // namespace

void SimMediation::CreateBanner(const std::string& adUnitId, AdViewPosition position) {
  recorder_.Record("CreateBanner", {adUnitId, PositionName(position)});
  const AdKindSim cfg = SimConfig::Current().banner;
  CreateView(
      state_->banners[adUnitId], adUnitId, position, initialized_, cfg, banner,
      [this, adUnitId, cfg] { return state_->MakeInfo(adUnitId, "BANNER", cfg); },
      [this] { SyncViews(); }, life());
  SyncViews();
}

void SimMediation::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                           const std::string& value) {
  // Only recorded; the simulated banner does not change.
  recorder_.Record("SetBannerExtraParameter", {adUnitId, key, value});
}

void SimMediation::SetBannerBackgroundColor(const std::string& adUnitId, eng::Color color) {
  recorder_.Record("SetBannerBackgroundColor",
                   {adUnitId, fmt::format("{},{},{},{}", color.r, color.g, color.b, color.a)});
  // May come before CreateBanner: the record is made here, and CreateView leaves the background as
  // it is.
  state_->banners[adUnitId].background = color;
  SyncViews();
}

void SimMediation::SetBannerWidth(const std::string& adUnitId, float pixels) {
  recorder_.Record("SetBannerWidth", {adUnitId, fmt::format("{}", pixels)});
  state_->banners[adUnitId].widthPixels = pixels;
  SyncViews();
}

void SimMediation::ShowBanner(const std::string& adUnitId) {
  recorder_.Record("ShowBanner", {adUnitId});
  ShowView(state_->banners[adUnitId], adUnitId, banner, state_->infos, "BANNER",
           SimConfig::Current().banner, life());
  SyncViews();
}

void SimMediation::HideBanner(const std::string& adUnitId) {
  recorder_.Record("HideBanner", {adUnitId});
  state_->banners[adUnitId].visible = false;
  SyncViews();
}

void SimMediation::DestroyBanner(const std::string& adUnitId) {
  recorder_.Record("DestroyBanner", {adUnitId});
  ViewUnit& v = state_->banners[adUnitId];
  v.visible = v.loaded = false;
  // Makes a load still under way go unanswered: neither onLoaded nor onLoadFailed follows.
  ++v.generation;
  SyncViews();
}

void SimMediation::UpdateBannerPosition(const std::string& adUnitId, AdViewPosition position) {
  recorder_.Record("UpdateBannerPosition", {adUnitId, PositionName(position)});
  state_->banners[adUnitId].position = position;
  SyncViews();
}

void SimMediation::CreateMRec(const std::string& adUnitId, AdViewPosition position) {
  recorder_.Record("CreateMRec", {adUnitId, PositionName(position)});
  const AdKindSim cfg = SimConfig::Current().mrec;
  CreateView(
      state_->mrecs[adUnitId], adUnitId, position, initialized_, cfg, mrec,
      [this, adUnitId, cfg] { return state_->MakeInfo(adUnitId, "MREC", cfg); },
      [this] { SyncViews(); }, life());
  SyncViews();
}

void SimMediation::ShowMRec(const std::string& adUnitId) {
  recorder_.Record("ShowMRec", {adUnitId});
  ShowView(state_->mrecs[adUnitId], adUnitId, mrec, state_->infos, "MREC",
           SimConfig::Current().mrec, life());
  SyncViews();
}

void SimMediation::HideMRec(const std::string& adUnitId) {
  recorder_.Record("HideMRec", {adUnitId});
  state_->mrecs[adUnitId].visible = false;
  SyncViews();
}

void SimMediation::DestroyMRec(const std::string& adUnitId) {
  recorder_.Record("DestroyMRec", {adUnitId});
  ViewUnit& v = state_->mrecs[adUnitId];
  v.visible = v.loaded = false;
  ++v.generation;
  SyncViews();
}

void SimMediation::UpdateMRecPosition(const std::string& adUnitId, AdViewPosition position) {
  recorder_.Record("UpdateMRecPosition", {adUnitId, PositionName(position)});
  ViewUnit& v = state_->mrecs[adUnitId];
  v.position = position;
  // A named position replaces the point set by the other overload, which would otherwise stay in
  // the look.
  v.customDp.reset();
  SyncViews();
}

void SimMediation::UpdateMRecPosition(const std::string& adUnitId, float x, float y) {
  recorder_.Record("UpdateMRecPosition", {adUnitId, fmt::format("{},{}", x, y)});
  // The position field keeps its value, so MRecPosition() still reports the last named position
  // after a move to a point.
  state_->mrecs[adUnitId].customDp = eng::Vector2{x, y};
  SyncViews();
}

namespace {
template <typename Map>
const ViewUnit* FindView(const Map& m, const std::string& id) {
  auto it = m.find(id);
  return it == m.end() ? nullptr : &it->second;
}
}  // namespace

bool SimMediation::IsBannerVisible(const std::string& adUnitId) const {
  const ViewUnit* v = FindView(state_->banners, adUnitId);
  return v && v->visible;
}

bool SimMediation::IsMRecVisible(const std::string& adUnitId) const {
  const ViewUnit* v = FindView(state_->mrecs, adUnitId);
  return v && v->visible;
}

AdViewPosition SimMediation::BannerPosition(const std::string& adUnitId) const {
  const ViewUnit* v = FindView(state_->banners, adUnitId);
  return v ? v->position : AdViewPosition::BottomCenter;
}

AdViewPosition SimMediation::MRecPosition(const std::string& adUnitId) const {
  const ViewUnit* v = FindView(state_->mrecs, adUnitId);
  return v ? v->position : AdViewPosition::BottomCenter;
}

namespace {

// The view of a kind on screen: the first shown unit, else the first made.
template <typename Map>
const std::pair<const std::string, ViewUnit>* ShownView(const Map& m) {
  // The map runs in id order: with "a" and "b" both visible, "a" is taken, whatever the order they
  // were shown in.
  for (const auto& entry : m)
    if (entry.second.visible) return &entry;
  return m.empty() ? nullptr : &*m.begin();
}

// Refers to the unit's strings: valid until the unit changes.
AdViewLook LookOf(const std::pair<const std::string, ViewUnit>* entry) {
  AdViewLook look;
  if (!entry) return look;
  const ViewUnit& v = entry->second;
  look.visible = v.visible;
  look.loaded = v.loaded;
  look.position = v.position;
  look.customDp = v.customDp;
  look.widthPixels = v.widthPixels;
  look.background = v.background;
  look.network = v.network;
  return look;
}

}  // namespace

void SimMediation::SyncViews() {
  std::weak_ptr<int> token = life();
  // Both kinds are handed over each time. The looks refer to strings in the records, so each
  // change to a record needs another call.
  SimAdViews::Present(LookOf(ShownView(state_->banners)), LookOf(ShownView(state_->mrecs)),
                      [this, token](bool isBanner) {
                        if (!token.expired()) ClickView(isBanner);
                      });
}

void SimMediation::ClickView(bool isBanner) {
  auto& views = isBanner ? state_->banners : state_->mrecs;
  const auto* entry = ShownView(views);
  // Only a view that is shown and has loaded takes a click; ShownView may also return a hidden
  // record.
  if (!entry || !entry->second.visible || !entry->second.loaded) return;
  const std::string id = entry->first;
  recorder_.Record(isBanner ? "ClickBanner" : "ClickMRec", {id});
  AdInfo info;
  info.adUnitId = id;
  info.format = isBanner ? "BANNER" : "MREC";
  info.networkName = entry->second.network;
  AdViewEvents& events = isBanner ? banner : mrec;
  SimClock::Get().Post([&events, id, info] { events.onClicked.Emit(id, info); }, life());
}

int SimMediation::LoadCount(const std::string& adUnitId) const {
  int n = 0;
  // An id used for several kinds is summed: 2 interstitial loads and 1 banner creation give 3.
  // Full-screen requests ignored as duplicates are not counted.
  for (auto* m : {&state_->interstitials, &state_->rewardeds})
    if (auto it = m->find(adUnitId); it != m->end()) n += it->second.loads;
  for (auto* m : {&state_->banners, &state_->mrecs})
    if (auto it = m->find(adUnitId); it != m->end()) n += it->second.loads;
  return n;
}

}  // namespace sdk
