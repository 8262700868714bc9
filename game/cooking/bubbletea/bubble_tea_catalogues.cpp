/*
 * Turns the bubble tea configuration into a BubbleTeaAsset. Reading from text and loading from the
 * file share the same options and the same wrapping, and differ only in where the JSON comes from.
 * While the list is read, MakeBubbleTeaCatalogue supplies an object of the right class for each
 * catalogue name.
 */
#include "game/cooking/bubbletea/bubble_tea_catalogues.h"

#include "game/core/decor/config_file.h"

namespace BubbleTeaGame {

using Games::Common::ItemAsset;

// Names are compared exactly, so "TeaTopping" gives a ToppingAsset while "Topping" gives a plain
// ItemAsset. A new catalogue class needs a line here, or its entries silently become plain ones.
std::shared_ptr<ItemAsset> MakeBubbleTeaCatalogue(std::string_view name) {
  if (name == CatalogueNames::Cup) return std::make_shared<CupAsset>();
  if (name == CatalogueNames::Beverage) return std::make_shared<BeverageAsset>();
  if (name == CatalogueNames::Bubble) return std::make_shared<BubbleAsset>();
  if (name == CatalogueNames::Topping) return std::make_shared<ToppingAsset>();
  if (name == CatalogueNames::Lid) return std::make_shared<LidAsset>();
  if (name == CatalogueNames::Straw) return std::make_shared<StrawAsset>();
  if (name == CatalogueNames::Label) return std::make_shared<LabelAsset>();
  return std::make_shared<ItemAsset>();
}

namespace {
Games::Common::CatalogueReadOptions Options(TemplateBuilder buildTemplate) {
  Games::Common::CatalogueReadOptions o;
  o.makeCatalogue = MakeBubbleTeaCatalogue;
  o.buildTemplate = std::move(buildTemplate);
  return o;
}
// Keeps failure apart from emptiness: no list gives null, while an empty list gives an asset
// without catalogues.
std::shared_ptr<BubbleTeaAsset> Wrap(std::optional<std::vector<std::shared_ptr<ItemAsset>>> list) {
  if (!list) return nullptr;
  auto asset = std::make_shared<BubbleTeaAsset>();
  asset->ItemAssets = std::move(*list);
  return asset;
}
}  // namespace

std::shared_ptr<BubbleTeaAsset> ReadBubbleTeaAsset(std::string_view text, std::string_view origin,
                                                   TemplateBuilder buildTemplate) {
  return Wrap(Games::Common::ReadItemCatalogues(text, origin, "ItemAssets",
                                                Options(std::move(buildTemplate))));
}

std::shared_ptr<BubbleTeaAsset> LoadBubbleTeaAsset(TemplateBuilder buildTemplate) {
  return Wrap(Games::Common::LoadItemCatalogues(kBubbleTeaConfigFile, "ItemAssets",
                                                Options(std::move(buildTemplate))));
}

}  // namespace BubbleTeaGame
