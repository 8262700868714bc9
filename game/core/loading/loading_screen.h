#pragma once
#include <string>
#include <vector>

#include "engine/anim/skeleton_graphic.h"
#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

// The small components that animate the loading screen.

// Vertical sync off and the target frame rate set, when it starts.
class LitmitFps : public eng::Component {
  ENG_COMPONENT(LitmitFps, "LitmitFps")
 public:
  int targetFrameRate = 60;
  void Start() override;
};

namespace Loading {

// A wave of bouncing jellies: each rises 10 units and falls back, one after the other, one wave
// per second, for as long as the component is enabled.
class LoadingJelly : public eng::Component {
  ENG_COMPONENT(LoadingJelly, "Loading.LoadingJelly")
 public:
  static constexpr float kRise = 10;

  std::vector<eng::Ref<eng::RectTransform>> _jellyTransforms;

  // A fresh chain each time; disabling stops the chain and puts the moving jelly back, so that
  // enabling again never runs two chains at once.
  void OnEnable() override;
  void OnDisable() override;

  // One wave over all jellies in `duration` seconds.
  void PlayAnimation(float duration);
  // Bounces jelly `index` (wrapping past the end) over `duration`, then the next one.
  void PlayAnimation(float duration, int index);

 private:
  void Stop();
  eng::Tween _tween;
  eng::Ref<eng::RectTransform> _moving;
  eng::Vector2 _restPosition;
};

}  // namespace Loading

namespace Games {

// A character picture of the loading screen that plays one of its skeleton's animations.
class RandomAnimation : public eng::Component {
  ENG_COMPONENT(RandomAnimation, "Games.RandomAnimation")
 public:
  eng::Ref<eng::SkeletonGraphic> _skeletonGraphic;
  std::vector<std::string> _animationList;

  void Awake() override { GetAllAnimationName(); }
  // Every animation name of the skeleton, in the skeleton's order (none without skeleton data).
  void GetAllAnimationName();
  // Track 0 loops a uniformly chosen animation; nothing when the list is empty.
  void PlayRandomAnimation();
};

struct RandomAnimationConfig {
  int ID = 0;  // a character option of decor category 0
  eng::Ref<Games::RandomAnimation> RandomAnimation;
};

// Shows the loading animation of the saved character.
class CharacterLoadingSelector : public eng::Component {
  ENG_COMPONENT(CharacterLoadingSelector, "Games.CharacterLoadingSelector")
 public:
  std::vector<RandomAnimationConfig> _randomAnimations;
  eng::Ref<Games::RandomAnimation> _currentAnimation;

  // Hides every configured animation and shows the one of the selected character. A character
  // without a config (a configuration gap) shows the first config, with a warning.
  void Setup();
  void PlayAnimation();
};

}  // namespace Games

// Cycles its texts on its own text, one every _timeInterval seconds of game time.
class TextAnim : public eng::Component {
  ENG_COMPONENT(TextAnim, "TextAnim")
 public:
  std::vector<std::string> _contents;
  float _timeInterval = 2;

  void Awake() override;
  void OnEnable() override { _isEnable = true; }
  void OnDisable() override { _isEnable = false; }
  void Update() override;

 private:
  eng::Ref<eng::Text> _text;
  int _id = 0;
  bool _isEnable = false;
  float _targetTime = 0;
  bool _warnedEmpty = false;
};

// Scrolls the texture of its image (or raw image) by (_x, _y) per second.
class Scroller : public eng::Component {
  ENG_COMPONENT(Scroller, "Scroller")
 public:
  bool _isRawImage = false;
  float _x = 0;
  float _y = 0;

  void Awake() override;
  void Update() override;

 private:
  eng::Ref<eng::RawImage> _rawImage;
  eng::Ref<eng::Image> _image;
};
