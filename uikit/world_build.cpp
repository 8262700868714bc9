/*
 * Builds world objects by creating a positioned child with Placed and then adding a sprite
 * renderer or mask to it; a holder stops after the first step. WorldSprite goes through
 * AddSpriteRenderer, so new and existing objects get their renderer set up alike.
 */
#include "uikit/world_build.h"

namespace GameScenes::ui {

namespace {
eng::GameObject* Placed(eng::Transform* parent, const std::string& name, eng::Vector3 pos) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  go->transform()->set_localPosition(pos);
  return go;
}
}  // namespace

eng::SpriteRenderer* WorldSprite(eng::Transform* parent, const SpriteSpec& piece) {
  return AddSpriteRenderer(Placed(parent, piece.name, piece.pos), piece);
}

eng::SpriteRenderer* AddSpriteRenderer(eng::GameObject* go, const SpriteSpec& piece) {
  auto* renderer = go->AddComponent<eng::SpriteRenderer>();
  // A picture wins over a sprite name when both are given.
  if (piece.picture)
    renderer->set_sprite(piece.picture);
  else
    renderer->SetSprite(piece.sprite);
  // An empty layer leaves the renderer's own in place, whereas the order is written even when it
  // is 0.
  if (!piece.layer.empty()) renderer->set_sortingLayerName(piece.layer);
  renderer->sortingOrder = piece.order;
  if (piece.masked) renderer->maskInteraction = eng::SpriteMaskInteraction::VisibleInsideMask;
  return renderer;
}

eng::SpriteMask* WorldMask(eng::Transform* parent, const SpriteSpec& piece) {
  auto* mask = Placed(parent, piece.name, piece.pos)->AddComponent<eng::SpriteMask>();
  mask->SetSprite(piece.sprite);
  return mask;
}

eng::Transform* Holder(eng::Transform* parent, const HolderSpec& piece) {
  return Placed(parent, piece.name, piece.pos)->transform();
}

}  // namespace GameScenes::ui
