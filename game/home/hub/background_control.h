#pragma once
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/mono_singleton.h"
#include "game/home/common/home_world.h"

// Stretches the home background to the camera's visible width when it starts (never narrows
// it). The width fitted is the sprite's own, so any starting scale ends covering the view.
class BackgroundControl : public MonoSingleton<BackgroundControl> {
  ENG_COMPONENT(BackgroundControl, "BackgroundControl")
 public:
  bool _scaleFit = true;
  eng::Ref<eng::SpriteRenderer> _renderer;
  eng::Ref<eng::Camera> _mainCamera;

  void Start() override { ScaleFit(); }
  void ScaleFit();
  // The renderer on or off (nothing calls it).
  void SetActive(bool active);
};
