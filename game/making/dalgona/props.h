#pragma once
#include <functional>
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

// The stove under the pan: off, heating (the small flame, 0.5 s) and full (both flames); turned
// off it cools (the small flame, 0.5 s) to off. A new order stops the running one first.
class StoveMachineController : public eng::Component {
  ENG_COMPONENT(StoveMachineController, "StoveMachineController")
 public:
  static constexpr float kStageSeconds = 0.5f;

  eng::Ref<eng::GameObject> _goHeatHalf, _goHeatFull, _goStatusOn, _goStatusOff;

  void Awake() override;
  bool IsOn() const { return _isOn; }
  void TurnOn();
  void TurnOff();

 private:
  eng::Routine TurnOnRoutine();
  eng::Routine TurnOffRoutine();
  void StopRoutines();
  void Show(bool half, bool full, bool on);

  eng::RoutineHandle _turnOn, _turnOff;
  bool _isOn = false;
};

// The sugar bottle: upright, or tipped over the pan with the sugar falling. It turns between the
// two reference orientations at 100 degrees a second, the shortest way.
class BottleController : public eng::Component {
  ENG_COMPONENT(BottleController, "BottleController")
 public:
  static constexpr float kDegreesPerSecond = 100;

  eng::Ref<eng::GameObject> _goPourEffect, _goBottlePour;
  eng::Ref<eng::Transform> _tfBottleStand, _tfRotateStand, _tfRotatePour;

  void Awake() override { Stand({}); }
  // Upright; the callback when it stands.
  void Stand(std::function<void()> callback);
  // Tips over; once tipped the poured picture and the sugar show and the callback runs. A Stand
  // during the turn stops it: the callback never runs then.
  void Pour(std::function<void()> callback);

 private:
  void Turn(eng::Transform* reference, std::function<void()> done);
};

// The chopstick of the stir step: it flies in, stands in the pan while stirred, flies out.
class StirController : public eng::Component {
  ENG_COMPONENT(StirController, "StirController")
 public:
  static constexpr float kFadeInSeconds = 0.3f, kFlySeconds = 0.7f;
  static constexpr float kOutY = 2, kOutSeconds = 0.4f, kFadeOutSeconds = 0.3f;

  eng::Ref<eng::SpriteRenderer> _srFlyIn, _srStir;

  void Awake() override;
  void Appear(std::function<void()> callback);
  void Disappear();
};

// A looping frame animation: the renderer shows the list's frames one after another, `_interval`
// seconds apart. Disabled it pauses; enabled again it goes on with the next frame.
class SpriteSwap : public eng::Component {
  ENG_COMPONENT(SpriteSwap, "SpriteSwap")
 public:
  eng::Ref<eng::SpriteRenderer> _srImage;
  std::vector<const eng::Sprite*> _listSprite;
  float _interval = 0.25f;

  void OnEnable() override;
  void OnDisable() override;
  int Count() const { return _count; }

 private:
  eng::Routine Loop();
  eng::RoutineHandle _loop;
  int _count = 0;
};
