#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/core/game_object.h"

namespace eng {

// A state of a frame animator: sprite names shown in turn at fps.
struct FrameState {
  std::string name;
  std::vector<std::string> frames;
  float fps = 12;
  bool loop = true;
  std::string next;  // entered when a non-looping state ends; empty holds the last frame
};

// Moves from `from` ("*" or empty: any state) to `to` when `trigger` is set.
struct FrameTransition {
  std::string from;
  std::string trigger;
  std::string to;
};

// A small state machine of sprite frames. Triggers stay set until a transition uses them or they
// are reset; transitions are checked in the order added, once per update.
class FrameAnimator : public Component, public Animated {
  ENG_COMPONENT(FrameAnimator, "FrameAnimator")
 public:
  float speed = 1;
  // Receives the current frame's sprite name whenever it changes. It gets the animator's object
  // (not a captured renderer) so copies made by Instantiate drive their own renderer.
  std::function<void(GameObject&, const std::string&)> spriteSetter;

  void AddState(FrameState state);  // the first state added is the default
  void AddTransition(FrameTransition transition);

  void Play(const std::string& stateName);  // unknown name: error, state kept
  void SetTrigger(const std::string& name) { triggers_.insert(name); }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool GetTrigger(const std::string& name) const { return triggers_.count(name) > 0; }
  void SetBool(const std::string& name, bool v) { bools_[name] = v; }
  bool GetBool(const std::string& name) const;
  void SetInt(const std::string& name, int v) { ints_[name] = v; }
  int GetInt(const std::string& name) const;
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  float GetFloat(const std::string& name) const;

  const std::string& currentStateName() const;
  const std::vector<FrameState>& states() const { return states_; }
  const std::vector<FrameTransition>& transitions() const { return transitions_; }
  enum class ParameterType { Float, Int, Bool, Trigger };
  // Parameters set so far; a trigger also counts when a transition uses it.
  bool HasParameter(const std::string& name, ParameterType type) const;
  int currentFrame() const { return frame_; }
  std::string currentSprite() const;
  float stateTime() const { return state_time_; }

  // Takes a transition whose trigger is set, then advances by gameDelta * speed.
  void Animate(float gameDelta) override;

  bool IsPassive() const override { return true; }  // the AnimationSystem advances it
  void OnEnable() override;
  void OnDisable() override;

 private:
  const FrameState* Current() const;
  void Enter(int index);
  void ShowFrame(bool force);
  int Find(const std::string& name) const;

  std::vector<FrameState> states_;
  std::vector<FrameTransition> transitions_;
  std::unordered_set<std::string> triggers_;
  std::unordered_map<std::string, bool> bools_;
  std::unordered_map<std::string, int> ints_;
  std::unordered_map<std::string, float> floats_;
  int state_ = -1;
  int frame_ = 0;
  float state_time_ = 0;
  std::string shown_;
};

}  // namespace eng
