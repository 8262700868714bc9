// What the games' completion screens share: the confetti burst and the glow behind the banner.

#include "engine/render/particles.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes::ui {

eng::ParticleSystem* BuildConfetti(const ConfettiSpec& spec) {
  eng::GameObject* go = eng::GameObject::Create(spec.name);
  go->transform()->set_position(spec.pos);
  auto* confetti = go->AddComponent<eng::ParticleSystem>();
  confetti->playOnAwake = false;
  confetti->loop = false;
  confetti->duration = spec.duration;
  confetti->burstCount = spec.burst;
  confetti->emissionRate = spec.emissionRate;
  confetti->startSpeed = spec.speed;
  confetti->spreadAngle = spec.spread;
  confetti->gravityModifier = spec.gravity;
  confetti->startLifetime = spec.lifetime;
  confetti->startSize = spec.size;
  confetti->startColor = spec.color;
  confetti->shape = eng::SpriteShape::Star;
  confetti->sortingOrder = spec.sortingOrder;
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
