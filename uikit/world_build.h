#pragma once
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

// The world-object helpers for scene builders and templates, with named fields like the UI
// helpers, so a sprite name can never be passed where an object name is meant:
//   ui::WorldSprite(parent, {.name = "Table", .sprite = "pizza/table", .pos = {0, -5.5f, 0}});
// Positions are local positions under `parent` (null: a scene root).
namespace GameScenes::ui {

struct SpriteSpec {
  std::string name;
  std::string sprite;                    // a name in the sprite library
  const eng::Sprite* picture = nullptr;  // a sprite already looked up, used instead of `sprite`
  eng::Vector3 pos{};
  int order = 0;           // sorting order
  std::string_view layer;  // sorting layer; empty keeps the renderer's default
  bool masked = false;     // drawn only inside the masks over it
};
// A child object of `parent` at `pos` drawing the sprite.
eng::SpriteRenderer* WorldSprite(eng::Transform* parent, const SpriteSpec& piece);
// The sprite renderer of `piece` on an existing object (its name and position are not used).
eng::SpriteRenderer* AddSpriteRenderer(eng::GameObject* go, const SpriteSpec& piece);
// A child object of `parent` at `pos` masking with the sprite (its order, layer and masking
// are not used).
eng::SpriteMask* WorldMask(eng::Transform* parent, const SpriteSpec& piece);

struct HolderSpec {
  std::string name;
  eng::Vector3 pos{};
};
// An empty object that parts are put under or moved to.
eng::Transform* Holder(eng::Transform* parent, const HolderSpec& piece);

}  // namespace GameScenes::ui
