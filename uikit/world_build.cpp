#include "uikit/world_build.h"

namespace GameScenes::ui {

namespace {
eng::GameObject* Placed(eng::Transform* parent, const std::string& name, eng::Vector3 pos) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  go->transform()->set_localPosition(pos);
  return go;
}
}  // namespace

eng::SpriteRenderer* WorldSprite(eng::Transform* parent, const SpriteSpec& spec) {
  return AddSpriteRenderer(Placed(parent, spec.name, spec.pos), spec);
}

eng::SpriteRenderer* AddSpriteRenderer(eng::GameObject* go, const SpriteSpec& spec) {
  auto* renderer = go->AddComponent<eng::SpriteRenderer>();
  if (spec.picture)
    renderer->set_sprite(spec.picture);
  else
    renderer->SetSprite(spec.sprite);
  if (!spec.layer.empty()) renderer->set_sortingLayerName(spec.layer);
  renderer->sortingOrder = spec.order;
  if (spec.masked) renderer->maskInteraction = eng::SpriteMaskInteraction::VisibleInsideMask;
  return renderer;
}

eng::SpriteMask* WorldMask(eng::Transform* parent, const SpriteSpec& spec) {
  auto* mask = Placed(parent, spec.name, spec.pos)->AddComponent<eng::SpriteMask>();
  mask->SetSprite(spec.sprite);
  return mask;
}

eng::Transform* Holder(eng::Transform* parent, const HolderSpec& spec) {
  return Placed(parent, spec.name, spec.pos)->transform();
}

}  // namespace GameScenes::ui
