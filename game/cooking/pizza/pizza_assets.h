#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/data/game_data.h"
#include "game/home/order/catalogue.h"

namespace Pizza {

enum class EItemType { Sauce = 0, Topping = 1, Ingredient = 2, Spice = 3 };

struct SauceContent : Games::Common::BaseItemData {
  std::string Name;  // the pizza animation's skin for this sauce
};
struct ToppingContent : Games::Common::BaseItemData {};
struct IngredientContent : Games::Common::BaseItemData {};
struct SpiceContent : Games::Common::BaseItemData {
  eng::Ref<eng::GameObject> SpiceBottle;
  std::vector<const eng::Sprite*> Spices;  // flake pictures
};

// One pizza catalogue: entries of one kind, in strip order.
template <class Content>
class PizzaCatalogue : public GameAsset {
 public:
  std::vector<std::shared_ptr<Content>> Contents;
  std::vector<std::shared_ptr<Games::Common::BaseItemData>> GetBaseContents() const {
    return {Contents.begin(), Contents.end()};
  }
  // The first entry with that id, or null.
  const Content* Find(int id) const {
    for (const auto& c : Contents)
      if (c && c->ID == id) return c.get();
    return nullptr;
  }
};

class SauceAsset : public PizzaCatalogue<SauceContent> {
  ENG_TYPE_NAME("Pizza.SauceAsset")
};
class ToppingAsset : public PizzaCatalogue<ToppingContent> {
  ENG_TYPE_NAME("Pizza.ToppingAsset")
};
class IngredientAsset : public PizzaCatalogue<IngredientContent> {
  ENG_TYPE_NAME("Pizza.IngredientAsset")
};
class SpiceAsset : public PizzaCatalogue<SpiceContent> {
  ENG_TYPE_NAME("Pizza.SpiceAsset")
};

// The four catalogues of assets/config/pizza_items.json: {"Catalogues": [{"Name": "Sauce" |
// "Topping" | "Ingredient" | "Spice", "DataList": [...]}]}. Sauces add "SkinName"; toppings and
// ingredients a "Template" {"sprite"}; spices a "Template" (one flake), "SpiceBottle" {"sprite"}
// and "Spices" (flake sprite names). Empty when the file cannot be used (one error line naming
// the file and the field).
std::vector<std::shared_ptr<GameAsset>> LoadPizzaCatalogues(
    std::string_view fileName = "pizza_items.json");
std::vector<std::shared_ptr<GameAsset>> ReadPizzaCatalogues(std::string_view text,
                                                            std::string_view origin);

}  // namespace Pizza
