#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "game/cooking/common/bubble_tea_asset.h"
#include "game/cooking/common/item_catalogue_file.h"

namespace BubbleTeaGame {

// The catalogue kinds of the bubble tea steps; a catalogue's Name picks its kind.
class BeverageAsset : public Games::Common::ItemAsset {
  ENG_TYPE_NAME("BubbleTeaGame.BeverageAsset")
};
class BubbleAsset : public Games::Common::ItemAsset {
  ENG_TYPE_NAME("BubbleTeaGame.BubbleAsset")
};
class CupAsset : public Games::Common::ItemAsset {
  ENG_TYPE_NAME("BubbleTeaGame.CupAsset")
};
class LabelAsset : public Games::Common::ItemAsset {
  ENG_TYPE_NAME("BubbleTeaGame.LabelAsset")
};
class LidAsset : public Games::Common::ItemAsset {
  ENG_TYPE_NAME("BubbleTeaGame.LidAsset")
};
class StrawAsset : public Games::Common::ItemAsset {
  ENG_TYPE_NAME("BubbleTeaGame.StrawAsset")
};
class ToppingAsset : public Games::Common::ItemAsset {
  ENG_TYPE_NAME("BubbleTeaGame.ToppingAsset")
};

// Catalogue names, as the data and the viewer orders write them.
struct CatalogueNames {
  static constexpr std::string_view Cup = "Cup";
  static constexpr std::string_view Beverage = "Beverage";
  static constexpr std::string_view Bubble = "Bubble";
  static constexpr std::string_view Topping = "TeaTopping";
  static constexpr std::string_view Lid = "Lid";
  static constexpr std::string_view Shake = "Shake";
  static constexpr std::string_view Straw = "Straw";
  static constexpr std::string_view Label = "Label";
};

// The kind of catalogue for a name; a plain ItemAsset for other names (the shake's).
std::shared_ptr<Games::Common::ItemAsset> MakeBubbleTeaCatalogue(std::string_view name);

using TemplateBuilder = decltype(Games::Common::CatalogueReadOptions::buildTemplate);

// The bubble tea catalogue list from JSON text ({"ItemAssets": [...]}), or null (one error line
// naming `origin` and the field).
std::shared_ptr<BubbleTeaAsset> ReadBubbleTeaAsset(std::string_view text, std::string_view origin,
                                                   TemplateBuilder buildTemplate);
// The same from assets/config/bubble_tea.json.
std::shared_ptr<BubbleTeaAsset> LoadBubbleTeaAsset(TemplateBuilder buildTemplate);

inline constexpr std::string_view kBubbleTeaConfigFile = "bubble_tea.json";

}  // namespace BubbleTeaGame
