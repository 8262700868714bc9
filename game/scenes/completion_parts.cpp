// What the games' completion screens share: the confetti burst and the glow behind the banner.

#include "engine/render/particles.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes::ui {

eng::ParticleSystem* BuildConfetti(const ConfettiSpec& opts) {
  eng::GameObject* go = eng::GameObject::Create(opts.name);
  go->transform()->set_position(opts.pos);
  auto* confetti = go->AddComponent<eng::ParticleSystem>();
  confetti->playOnAwake = false;
  confetti->loop = false;
  confetti->duration = opts.duration;
  confetti->burstCount = opts.burst;
  confetti->emissionRate = opts.emissionRate;
  confetti->startSpeed = opts.speed;
  confetti->spreadAngle = opts.spread;
  confetti->gravityModifier = opts.gravity;
  confetti->startLifetime = opts.lifetime;
  confetti->startSize = opts.size;
  confetti->startColor = opts.color;
  confetti->shape = eng::SpriteShape::Star;
  confetti->sortingOrder = opts.sortingOrder;
  go->SetActive(false);
  return confetti;
}

CompletionBanner BuildCompletionBanner(eng::Transform* screen, const CompletionBannerLook& look) {
  CompletionBanner b;
  // The glow turns behind the banner, clear of the food: canvases draw over the world.
  b.glow = Rect(screen, {.name = "Glow",
                         .pos = {0, 640},
                         .size = {760, 760},
                         .sprite = look.glowSprite,
                         .color = eng::Color{1, 1, 1, look.glowAlpha},
                         .raycast = false});
  b.image = Rect(screen, {.name = "CompleteImage",
                          .pos = {0, 640},
                          .size = {760, 200},
                          .sprite = look.imageSprite,
                          .raycast = false});
  return b;
}

}  // namespace GameScenes::ui
