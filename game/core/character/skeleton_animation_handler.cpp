/*
 * Puts animations on track 0 and turns the engine's Start and Complete signals into callbacks that
 * run once. The PlayAnimation overloads form a chain: the longest stores and subscribes the start
 * callback, the next does so for completion, then SetTrack sets the animation and the last
 * restores the time scale to 1. Pausing is a time scale of 0 kept in _stateTimeScale and written
 * to whichever entry is current. The skeleton is looked up at each use; without one nothing plays
 * and the getters return defaults.
 */
#include "game/core/character/skeleton_animation_handler.h"

#include <utility>

#include "engine/core/log.h"

// The connections are left out because their handlers capture the source's `this`.
SkeletonAnimationHandler::SkeletonAnimationHandler(const SkeletonAnimationHandler& o)
    : eng::Component(o),
      PlayOnAwake(o.PlayOnAwake),
      IsLoop(o.IsLoop),
      AnimationPlayOnAwake(o.AnimationPlayOnAwake) {}

eng::SkeletonCommon* SkeletonAnimationHandler::Skeleton() const {
  return GetComponent<eng::SkeletonCommon>();
}

eng::AnimationState* SkeletonAnimationHandler::State() const {
  eng::SkeletonCommon* s = Skeleton();
  return s ? &s->state() : nullptr;
}

// Finds only the world skeleton component, so on a UI skeleton the sorting and mask setters do
// nothing.
eng::Renderer* SkeletonAnimationHandler::SkeletonRenderer() const {
  return GetComponent<eng::SkeletonAnimation>();
}

void SkeletonAnimationHandler::Start() {
  // Uses SetTrack rather than PlayAnimation, so callbacks already pending and a pause made before
  // Start both stay in force.
  if (PlayOnAwake) SetTrack(AnimationPlayOnAwake, IsLoop);
}

// The signal handlers hold a bare `this`, so they must be gone before the component is.
void SkeletonAnimationHandler::OnDestroy() {
  _startConnection.Disconnect();
  _completeConnection.Disconnect();
  _stopConnection.Disconnect();
}

void SkeletonAnimationHandler::SetTrack(EAnimationSkeletonType type, bool isLoop) {
  if (eng::AnimationState* s = State())
    s->SetAnimation(0, std::string(AnimationName(type)), isLoop);
  // The new entry does not know of an earlier pause or play, so the kept scale is written to it.
  ApplyStateTimeScale();
}

// The engine's state has no time scale of its own; the track's current entry carries it.
void SkeletonAnimationHandler::ApplyStateTimeScale() {
  // With no entry on the track, the value waits in _stateTimeScale for the next SetTrack.
  if (eng::AnimationState* s = State())
    if (eng::TrackEntry* e = s->GetCurrent(0)) e->timeScale = _stateTimeScale;
}

void SkeletonAnimationHandler::PlayAnimation(EAnimationSkeletonType type, bool isLoop,
                                             std::function<void()> onStart,
                                             std::function<void()> onCompleted) {
  // Stored and subscribed before the track is set, so a Start raised while setting it is caught
  // too.
  OnStartAnimation = std::move(onStart);
  SubscribeStart();
  PlayAnimation(type, isLoop, std::move(onCompleted));
}

// Leaves a pending start callback in place; only the four-argument overload replaces that one.
void SkeletonAnimationHandler::PlayAnimation(EAnimationSkeletonType type, bool isLoop,
                                             std::function<void()> onCompleted) {
  OnCompletedAnimation = std::move(onCompleted);
  SubscribeComplete();
  PlayAnimation(type, isLoop);
}

// Touches neither callback: a completion still pending from an earlier play runs when this
// animation completes.
void SkeletonAnimationHandler::PlayAnimation(EAnimationSkeletonType type, bool isLoop) {
  SetTrack(type, isLoop);
  PlayAnimation();
}

void SkeletonAnimationHandler::PlayAnimation() {
  _stateTimeScale = 1;
  ApplyStateTimeScale();
}

// A frozen entry does not advance, so a pending completion waits until playback resumes.
void SkeletonAnimationHandler::PauseAnimation() {
  _stateTimeScale = 0;
  ApplyStateTimeScale();
}

void SkeletonAnimationHandler::SetAnimation(EAnimationSkeletonType type, bool isLoop) {
  SetTrack(type, isLoop);
  PauseAnimation();
}

void SkeletonAnimationHandler::SetAnimation(EAnimationSkeletonType type, bool isLoop,
                                            std::function<void()> onCompleted) {
  // With A pending and B passed in, one completion runs A and then B. A null `onCompleted` leaves
  // the pending one unchanged.
  if (OnCompletedAnimation && onCompleted)
    OnCompletedAnimation = [first = std::move(OnCompletedAnimation),
                            then = std::move(onCompleted)] {
      first();
      then();
    };
  else if (onCompleted)
    OnCompletedAnimation = std::move(onCompleted);
  SubscribeComplete();
  // This pauses the animation, so the completion can come only after a later PlayAnimation().
  SetAnimation(type, isLoop);
}

// The duration as the data has it, with no time scale applied: a 2 second animation gives 2 even
// when TimeScale is 2.
float SkeletonAnimationHandler::GetAnimationLength(EAnimationSkeletonType type) {
  eng::SkeletonCommon* s = Skeleton();
  if (!s) return 0;
  s->state();  // loads the data when needed
  const eng::SkeletonData* data = s->skeletonData();
  const eng::SkeletonAnimationData* a = data ? data->FindAnimation(AnimationName(type)) : nullptr;
  return a ? a->duration : 0;
}

void SkeletonAnimationHandler::SetLoop(bool isLooping) {
  if (eng::SkeletonCommon* s = Skeleton()) s->startingLoop = isLooping;
}

void SkeletonAnimationHandler::StopWhenCompleteAnimation() {
  eng::AnimationState* s = State();
  if (!s) return;
  // Dropping the earlier connection keeps repeated calls down to one subscription. The completion
  // callback has its own connection and is not affected.
  _stopConnection.Disconnect();
  _stopConnection = s->Complete.Connect(this, [this](eng::TrackEntry*) {
    _stopConnection.Disconnect();
    PauseAnimation();
  });
}

void SkeletonAnimationHandler::SetSkin(const std::string& skinName) {
  eng::SkeletonCommon* s = Skeleton();
  if (!s) return;
  // The resets follow the switch so that the setup pose is taken with the new skin.
  s->SetSkin(skinName);
  s->SetSlotsToSetupPose();
  s->SetToSetupPose();  // the next animation update poses it from the current state again
}

void SkeletonAnimationHandler::GetAllAnimationName() {
  eng::SkeletonCommon* s = Skeleton();
  if (!s) return;
  s->state();
  std::string names;
  if (const eng::SkeletonData* data = s->skeletonData())
    for (const auto& a : data->animations) names += a.name + ",";
  eng::Log::Error("{}", names);
}

void SkeletonAnimationHandler::SubscribeStart() {
  eng::AnimationState* s = State();
  if (!s) return;
  // Disconnecting first keeps a single subscription, however many plays are requested before the
  // signal comes.
  _startConnection.Disconnect();
  _startConnection = s->Start.Connect(this, [this](eng::TrackEntry*) { HandleStart(); });
}

void SkeletonAnimationHandler::SubscribeComplete() {
  eng::AnimationState* s = State();
  if (!s) return;
  _completeConnection.Disconnect();
  _completeConnection = s->Complete.Connect(this, [this](eng::TrackEntry*) { HandleComplete(); });
}

// Disconnects and empties the member before the call, because the callback may itself start
// another animation; clearing afterwards would wipe the callbacks that play had just stored.
void SkeletonAnimationHandler::HandleStart() {
  _startConnection.Disconnect();
  auto callback = std::exchange(OnStartAnimation, nullptr);
  if (callback) callback();
}

void SkeletonAnimationHandler::HandleComplete() {
  _completeConnection.Disconnect();
  auto callback = std::exchange(OnCompletedAnimation, nullptr);
  // Empty when the play had no completion callback or ClearCallback removed it while the
  // subscription stayed.
  if (callback) callback();
}

std::string SkeletonAnimationHandler::SortingLayerName() const {
  eng::Renderer* r = SkeletonRenderer();
  return r ? r->sortingLayerName() : std::string();
}

void SkeletonAnimationHandler::set_SortingLayerName(const std::string& name) {
  if (eng::Renderer* r = SkeletonRenderer()) r->set_sortingLayerName(name);
}

int SkeletonAnimationHandler::SortingOrder() const {
  eng::Renderer* r = SkeletonRenderer();
  return r ? r->sortingOrder : 0;
}

void SkeletonAnimationHandler::set_SortingOrder(int order) {
  if (eng::Renderer* r = SkeletonRenderer()) r->sortingOrder = order;
}

float SkeletonAnimationHandler::TimeScale() const {
  eng::SkeletonCommon* s = Skeleton();
  return s ? s->timeScale : 1;
}

// Separate from the pause: a scale of 2 set here is still 2 after PauseAnimation and
// PlayAnimation.
void SkeletonAnimationHandler::set_TimeScale(float scale) {
  if (eng::SkeletonCommon* s = Skeleton()) s->timeScale = scale;
}

eng::SpriteMaskInteraction SkeletonAnimationHandler::MaskInteraction() const {
  eng::Renderer* r = SkeletonRenderer();
  return r ? r->maskInteraction : eng::SpriteMaskInteraction::None;
}

void SkeletonAnimationHandler::set_MaskInteraction(eng::SpriteMaskInteraction interaction) {
  if (eng::Renderer* r = SkeletonRenderer()) r->maskInteraction = interaction;
}
