#pragma once
#include <functional>
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/core/game_object.h"
#include "engine/core/signal.h"
#include "engine/render/renderer.h"
#include "game/core/character/animation_skeleton_type.h"

// Plays named animations on track 0 of the skeleton on the same object (world or UI) and reports
// their start and end. Each play replaces the pending start and completion callbacks.
class SkeletonAnimationHandler : public eng::Component {
  ENG_COMPONENT(SkeletonAnimationHandler, "SkeletonAnimationHandler")
 public:
  SkeletonAnimationHandler() = default;
  // A copy keeps the settings only: no callbacks, no subscriptions.
  SkeletonAnimationHandler(const SkeletonAnimationHandler& o);

  // Scene data.
  bool PlayOnAwake = false;
  bool IsLoop = false;
  EAnimationSkeletonType AnimationPlayOnAwake = EAnimationSkeletonType::idle;

  std::function<void()> OnStartAnimation;
  std::function<void()> OnCompletedAnimation;

  void Start() override;
  void OnDestroy() override;

  void PlayAnimation(EAnimationSkeletonType type, bool isLoop, std::function<void()> onStart,
                     std::function<void()> onCompleted);
  void PlayAnimation(EAnimationSkeletonType type, bool isLoop, std::function<void()> onCompleted);
  void PlayAnimation(EAnimationSkeletonType type, bool isLoop);
  // The animation state runs (time scale 1) or freezes on the current frame (0).
  void PlayAnimation();
  void PauseAnimation();
  // Takes the animation's pose, paused.
  void SetAnimation(EAnimationSkeletonType type, bool isLoop);
  // As above; `onCompleted` is added to the pending completion callbacks.
  void SetAnimation(EAnimationSkeletonType type, bool isLoop, std::function<void()> onCompleted);

  // Seconds; 0 when the skeleton has no such animation.
  float GetAnimationLength(EAnimationSkeletonType type);
  void SetLoop(bool isLooping);
  // At the next completion: unsubscribe and pause.
  void StopWhenCompleteAnimation();
  void ClearCallback() { OnCompletedAnimation = nullptr; }
  // Switches skin ("folder/name"), back to the setup pose with the current animation applied.
  void SetSkin(const std::string& skinName);
  // Developer aid: every animation name followed by ",", as one error line.
  void GetAllAnimationName();

  // The skeleton's renderer (world skeletons only) and the skeleton's own time scale.
  std::string SortingLayerName() const;
  void set_SortingLayerName(const std::string& name);
  int SortingOrder() const;
  void set_SortingOrder(int order);
  float TimeScale() const;
  void set_TimeScale(float scale);
  eng::SpriteMaskInteraction MaskInteraction() const;
  void set_MaskInteraction(eng::SpriteMaskInteraction interaction);

  // Time scale of the animation state (1 playing, 0 paused).
  float StateTimeScale() const { return _stateTimeScale; }
  eng::SkeletonCommon* Skeleton() const;

 private:
  eng::AnimationState* State() const;
  eng::Renderer* SkeletonRenderer() const;
  void SetTrack(EAnimationSkeletonType type, bool isLoop);
  void ApplyStateTimeScale();
  void SubscribeStart();
  void SubscribeComplete();
  void HandleStart();
  void HandleComplete();

  float _stateTimeScale = 1;
  eng::Connection _startConnection;
  eng::Connection _completeConnection;
  eng::Connection _stopConnection;
};
