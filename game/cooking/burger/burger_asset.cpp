/*
 * Builds a BurgerAsset from the item catalogues in a file or a text. Both entry points hand the
 * shared catalogue reader the same options, whose hook BuildLayer turns an item's template entry
 * into a pooled sprite object. Make then wraps the resulting list, or passes a failed read on as
 * null.
 */
#include "game/cooking/burger/burger_asset.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/cooking/common/item_catalogue_file.h"
#include "game/core/pool/pool_manager.h"

namespace BurgerGame {

namespace {

using Games::Common::CatalogueFieldError;

// A burger layer: a pooled sprite.
eng::GameObject* BuildLayer(const Games::Common::ItemAsset& catalogue,
                            const Games::Common::BaseItemData& item,
                            const eng::ordered_json& entry) {
  auto sprite = entry.find("sprite");
  if (sprite == entry.end() || !sprite->is_string())
    throw CatalogueFieldError("sprite", "is not a sprite name");
  // Scale and order are optional: a missing one keeps its default of 1 or 10, while a present one
  // of the wrong kind is an error. Zero is refused as well as negative scales.
  float scale = 1;
  if (auto s = entry.find("scale"); s != entry.end()) {
    if (!s->is_number() || s->get<float>() <= 0)
      throw CatalogueFieldError("scale", "is not a positive number");
    scale = s->get<float>();
  }
  int order = 10;
  if (auto o = entry.find("order"); o != entry.end()) {
    if (!o->is_number_integer()) throw CatalogueFieldError("order", "is not a whole number");
    order = o->get<int>();
  }
  // Every field has been checked by now, so a bad entry throws before any template object exists.
  // The name joins catalogue and id: "Bun" with id 3 gives "Bun3".
  eng::GameObject* go =
      eng::Engine::Current().CreateTemplate(catalogue.Name + std::to_string(item.ID));
  go->transform()->set_localScale({scale, scale, 1});
  auto* sr = go->AddComponent<eng::SpriteRenderer>();
  sr->SetSprite(sprite->get<std::string>());
  sr->sortingOrder = order;
  // Each bite is a mask on the burger: what it covers of every layer is eaten.
  sr->maskInteraction = eng::SpriteMaskInteraction::VisibleOutsideMask;
  go->AddComponent<PoolElement>();
  return go;
}

std::shared_ptr<BurgerAsset> Make(
    std::optional<std::vector<std::shared_ptr<Games::Common::ItemAsset>>> list) {
  if (!list) return nullptr;
  auto asset = std::make_shared<BurgerAsset>();
  asset->ItemAssets = std::move(*list);
  return asset;
}

Games::Common::CatalogueReadOptions Options() {
  Games::Common::CatalogueReadOptions o;
  o.buildTemplate = BuildLayer;
  return o;
}

}  // namespace

std::shared_ptr<BurgerAsset> BurgerAsset::LoadFile(std::string_view fileName) {
  return Make(Games::Common::LoadItemCatalogues(fileName, "ItemAssets", Options()));
}

std::shared_ptr<BurgerAsset> BurgerAsset::ReadText(std::string_view text, std::string_view origin) {
  return Make(Games::Common::ReadItemCatalogues(text, origin, "ItemAssets", Options()));
}

}  // namespace BurgerGame
