#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

// ---- data ----

struct SkeletonEventData {
  std::string name;
  float time = 0;
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0;
  std::vector<SkeletonEventData> events;  // sorted by time
};

// Which drawing shows the figure: the first rule whose skin is one of the figure's skins (or a
// folder of one: "girl" holds "girl/chef"; empty for any) and whose animations hold a prefix of
// the current animation's name (empty for any) names it.
struct SkeletonArtRule {
  std::string skin;
  std::vector<std::string> animations;
  std::string art;  // full path of the SVG file
};

// A skeleton as described in assets/skeletons/<name>.json:
// {"name": "cat", "animations": {"idle": {"duration": 1.0, "events": [{"name": "bite",
//  "time": 0.4}]}}, "skins": ["default", "hair/short"], "size": [w, h], "color": "#rrggbb",
//  "art": [{"skin": "girl", "animations": ["eat", "drink"], "art": "people/girl_eat.svg"}],
//  "points": {"mouth": [x, y]}}
// Art paths are under assets/art/; points are in pixels from the figure's feet, y up.
struct SkeletonData {
  std::string name;
  std::vector<SkeletonAnimationData> animations;
  std::vector<std::string> skins;
  Vector2 size{200, 300};  // pixels at scale 1; world size = size / 100
  Color color{0.85f, 0.6f, 0.4f, 1};
  std::vector<SkeletonArtRule> art;
  std::unordered_map<std::string, Vector2> points;

  // The drawing for this animation and these skins; empty when no rule matches.
  const std::string& ArtFor(std::string_view animation,
                            const std::vector<std::string>& skins) const;
  // A named point in world units from the feet at scale 1 (pixels / 100); `fallback` if absent.
  Vector2 Point(std::string_view name, Vector2 fallback) const;

  bool empty() const { return animations.empty() && skins.empty(); }
  const SkeletonAnimationData* FindAnimation(std::string_view animation) const;
  bool HasSkin(std::string_view skin) const;
};

// Skeleton data by name, loaded once from <assets>/skeletons/<name>.json. A missing or broken file
// logs one error line and yields empty data (cached, so the error is not repeated).
class SkeletonLibrary {
 public:
  static SkeletonLibrary& Instance();
  const SkeletonData& Get(const std::string& name);
  // Parses and caches data under `name`; a bad document logs and caches empty data.
  const SkeletonData& LoadJson(const std::string& name, const std::string& text,
                               const std::string& origin);
  // Folder holding skeletons/; defaults to $SNACK_ASSETS, then the source tree's assets.
  void SetRoot(std::string dir) { root_ = std::move(dir); }
  void Clear() { cache_.clear(); }

 private:
  std::string root_;
  std::unordered_map<std::string, std::unique_ptr<SkeletonData>> cache_;
};

// ---- animation state ----

struct SkeletonEvent {
  std::string name;
  float time = 0;  // in the animation
};

// One animation playing (or queued) on a track. Owned by the AnimationState; a pointer stays
// valid until the update after the entry ended.
class TrackEntry {
 public:
  const std::string& animationName() const { return animation_->name; }
  int trackIndex() const { return track_; }
  bool loop = false;
  float timeScale = 1;
  float trackTime = 0;     // seconds played, growing past the end for a finished entry
  float animationEnd = 0;  // the animation's duration
  float delay = 0;         // seconds still to wait (an entry added to an empty track)
  bool IsComplete() const { return trackTime >= animationEnd; }

  Signal<TrackEntry*> Start;
  Signal<TrackEntry*> Complete;  // every loop end of a looping entry; once for a one-shot
  Signal<TrackEntry*> End;       // the entry stopped being current
  Signal<TrackEntry*, const SkeletonEvent&> Event;

 private:
  friend class AnimationState;
  const SkeletonAnimationData* animation_ = nullptr;
  int track_ = 0;
  bool started_ = false;
  bool completed_ = false;  // a one-shot's Complete went out
  bool ended_ = false;
  int64_t ended_at_ = 0;
  float switch_at_ = 0;  // trackTime of the previous entry at which this queued one takes over
};

// Tracks of entries over one skeleton's data. Events go out in time order, one at a time: a
// handler that changes the state (SetAnimation, ClearTrack...) is safe; what it causes is
// dispatched after it returns.
// Rules: Start fires in the first update an entry is current; Complete when trackTime reaches the
// end (each loop for a looping entry); End when the entry stops being current (replaced, cleared,
// or followed by a queued entry). A finished one-shot with nothing queued stays current.
class AnimationState {
 public:
  AnimationState() = default;
  // A copy has the same data and no tracks or listeners (the copy of a template starts fresh).
  AnimationState(const AnimationState& o) : data_(o.data_) {}
  AnimationState& operator=(const AnimationState&) = delete;

  void SetData(const SkeletonData* data) { data_ = data; }
  const SkeletonData* data() const { return data_; }

  // Replaces the track's entries; the old current gets End now, the new one Start on the next
  // update. Unknown name: error log, null, no change.
  TrackEntry* SetAnimation(int track, const std::string& animation, bool loop);
  // Queues after the track's last entry; delay <= 0 means when that entry completes (its current
  // loop for a looping one), otherwise after delay seconds of its track time. On an empty track
  // the entry becomes current and waits delay seconds.
  TrackEntry* AddAnimation(int track, const std::string& animation, bool loop, float delay);
  void ClearTrack(int track);
  void ClearTracks();
  TrackEntry* GetCurrent(int track) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  // Advances every track by `delta` (already scaled by the owner) times each entry's timeScale.
  void Update(float delta);

  Signal<TrackEntry*> Start;
  Signal<TrackEntry*> Complete;
  Signal<TrackEntry*> End;
  Signal<TrackEntry*, const SkeletonEvent&> Event;

 private:
  enum class Kind { Start, Complete, End, Event };
  struct Queued {
    Kind kind;
    TrackEntry* entry;
    SkeletonEvent event;
  };
  struct Track {
    TrackEntry* current = nullptr;
    std::deque<TrackEntry*> queue;
  };
  TrackEntry* NewEntry(int track, const std::string& animation, bool loop);
  Track& TrackAt(int track);
  void Retire(TrackEntry* e);
  void DropQueue(Track& t);
  void EndCurrent(Track& t, TrackEntry* successor);
  void AdvanceTrack(size_t track, float delta);
  bool Advance(size_t track, TrackEntry* e, float from, float to);
  bool Occur(size_t track, TrackEntry* e, float at, Kind kind, SkeletonEvent ev = {});
  void Post(Kind kind, TrackEntry* e, SkeletonEvent ev = {});
  void Drain();

  const SkeletonData* data_ = nullptr;
  std::vector<Track> tracks_;
  void RecycleEnded();
  std::vector<std::unique_ptr<TrackEntry>> entries_;  // live and recently ended
  std::vector<std::unique_ptr<TrackEntry>> spare_;    // ended, kept for the next ones
  std::vector<Queued> events_;
  bool draining_ = false;
  int64_t updates_ = 0;
};

// ---- the skeleton face shared by the world and the UI component ----

// Data, state, skins, tint and the placeholder figure's label of one skeleton.
class SkeletonCommon : public Animated {
 public:
  std::string skeletonDataName;
  std::string initialSkinName;    // applied when the data is loaded ("default" when listed)
  std::string startingAnimation;  // played on track 0 when the data is loaded
  bool startingLoop = true;
  float timeScale = 1;

  // The state, with the data loaded first if skeletonDataName changed.
  eng::AnimationState& state() {
    Initialize();
    return state_;
  }
  const SkeletonData* skeletonData() const { return state_.data(); }
  bool valid() const { return state_.data() && !state_.data()->empty(); }
  // Loads skeletonDataName when it changed (or always with overwrite), clearing the tracks and
  // applying the initial skin and the starting animation. Runs on Awake.
  void Initialize(bool overwrite = false);

  // A plain name or a "folder/name" path as listed in the data. Unknown: error, old skin kept.
  bool SetSkin(const std::string& skin);
  // A combined skin of several listed ones; all must exist.
  bool SetSkins(const std::vector<std::string>& skins);
  // Like state(), these load the data first if skeletonDataName changed.
  const std::vector<std::string>& skins() {
    Initialize();
    return skins_;
  }
  std::string skinName();  // "girl1+hair/short" for a combined skin
  // Back to the unanimated pose until the next update applies the animation again.
  void SetToSetupPose() { pose_time_ = 0; }
  // The placeholder keys no slot (attachment or colour), so slots are always at setup pose.
  void SetSlotsToSetupPose() {}
  float poseTime() const { return pose_time_; }  // animation time of track 0 shown by the figure

  // Advances the state by a game delta times timeScale and poses the figure.
  void Animate(float gameDelta) override;
  std::string Label() const;                // "<skeleton>\n<animation>\n<skin>"
  void WriteLabel(std::string& out) const;  // the same, into kept storage
  // The figure's body: the data's size and colour, labelled after each update.
  const Sprite& bodySprite() const { return body_; }

 protected:
  SkeletonCommon() = default;
  SkeletonCommon(const SkeletonCommon& o);
  ~SkeletonCommon() override = default;

 private:
  eng::AnimationState state_;
  std::string loaded_name_;
  std::vector<std::string> skins_;
  float pose_time_ = 0;
  Sprite body_;
  // What the label was made from: the current animation's name (its address in the data) and
  // the data.
  void RefreshLabel();
  void ForceLabel();
  void ShowPose();
  const std::string* label_animation_ = nullptr;
  const SkeletonData* label_data_ = nullptr;
};

// A skeleton in the world, drawn as a rounded placeholder figure (feet at the transform)
// labelled with its data name, animation and skin. Sorted and masked like any world renderer.
class SkeletonAnimation : public Renderer, public SkeletonCommon {
  ENG_COMPONENT(SkeletonAnimation, "Skeleton.SkeletonAnimation")
 public:
  SkeletonAnimation() = default;
  SkeletonAnimation(const SkeletonAnimation& o) = default;

  Color color = Color::white();  // tint over the data colour

  bool IsPassive() const override { return true; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void EmitDraws(const WorldView& view, std::vector<DrawCommand>& out) override;
};

}  // namespace eng
