/*
 * Turns the pizza catalogue JSON into four typed assets, all of them or none. The shared item
 * reader parses the common fields first and calls back into BuildTemplate for the sprite objects;
 * Read then walks the same entries again in the raw JSON to add what only sauces and spices have.
 * Any bad field is thrown as a CatalogueFieldError carrying its path, and one catch in Read turns
 * it into a single log line and an empty result.
 */
#include "game/cooking/pizza/pizza_assets.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/cooking/common/item_catalogue_file.h"
#include "game/core/decor/config_file.h"

namespace Pizza {

namespace {

using eng::ordered_json;
using Games::Common::CatalogueFieldError;

constexpr const char* kList = "Catalogues";
// The index of a name equals the value of the matching EItemType, and Read uses it as its kind
// number.
constexpr const char* kKinds[] = {"Sauce", "Topping", "Ingredient", "Spice"};

// Throws with just the field's own name; for a bottle, Read puts the path in front.
std::string SpriteName(const ordered_json& entry, const char* field) {
  auto s = entry.find(field);
  if (s == entry.end() || !s->is_string()) throw CatalogueFieldError(field, "is not a sprite name");
  return s->get<std::string>();
}

eng::GameObject* SpriteTemplate(const std::string& name, const std::string& sprite, int order) {
  eng::GameObject* go = eng::Engine::Current().CreateTemplate(name);
  auto* sr = go->AddComponent<eng::SpriteRenderer>();
  sr->SetSprite(sprite);
  sr->sortingOrder = order;
  return go;
}

eng::GameObject* BuildTemplate(const Games::Common::ItemAsset& catalogue,
                               const Games::Common::BaseItemData& item, const ordered_json& entry) {
  // Sorting orders stack the layers: toppings at 6, ingredients at 7 above them, spice flakes at
  // 8, and the bottle made in Read at 9.
  int order = catalogue.Name == "Spice" ? 8 : catalogue.Name == "Ingredient" ? 7 : 6;
  eng::GameObject* go =
      SpriteTemplate(catalogue.Name + std::to_string(item.ID), SpriteName(entry, "sprite"), order);
  // What lies on the pizza is cut with it: each piece shows the toppings of its own quarter.
  if (catalogue.Name == "Topping" || catalogue.Name == "Ingredient")
    go->GetComponent<eng::SpriteRenderer>()->maskInteraction =
        eng::SpriteMaskInteraction::VisibleInsideMask;
  return go;
}

// Assigns the shared fields into the richer type; what Content adds stays at its default until
// Read fills it.
template <class Content>
std::shared_ptr<Content> Copy(const Games::Common::BaseItemData& base) {
  auto c = std::make_shared<Content>();
  static_cast<Games::Common::BaseItemData&>(*c) = base;
  return c;
}

// Const operator[] does not check that a key or index exists, so both indices must come from the
// list read out of this same text, in the same order.
const ordered_json& Entry(const ordered_json& root, size_t cat, size_t item) {
  return root[kList][cat]["DataList"][item];
}

std::vector<std::shared_ptr<GameAsset>> Read(std::string_view text, std::string_view origin) {
  Games::Common::CatalogueReadOptions options;
  options.buildTemplate = BuildTemplate;
  auto list = Games::Common::ReadItemCatalogues(text, origin, kList, options);
  if (!list) return {};
  // Parsed a second time because SkinName, SpiceBottle and Spices are taken from the raw JSON, not
  // from the shared reader's items.
  auto root = eng::Json::Parse(text);
  auto sauces = std::make_shared<SauceAsset>();
  auto toppings = std::make_shared<ToppingAsset>();
  auto ingredients = std::make_shared<IngredientAsset>();
  auto spices = std::make_shared<SpiceAsset>();
  // Marks kinds rather than counting them, so two catalogues named Sauce both append to the one
  // SauceAsset.
  bool seen[4] = {};
  std::string field;
  try {
    for (size_t c = 0; c < list->size(); ++c) {
      const auto& cat = *(*list)[c];
      std::string path = std::string(kList) + "[" + std::to_string(c) + "]";
      int kind = -1;
      for (int k = 0; k < 4; ++k)
        if (cat.Name == kKinds[k]) kind = k;
      if (kind < 0)
        throw CatalogueFieldError(path + ".Name", "is not Sauce, Topping, Ingredient or Spice");
      seen[kind] = true;
      for (size_t i = 0; i < cat.DataList.size(); ++i) {
        const auto& base = *cat.DataList[i];
        const ordered_json& j = Entry(*root, c, i);
        std::string at = path + ".DataList[" + std::to_string(i) + "]";
        if (kind == 0) {
          auto s = Copy<SauceContent>(base);
          auto n = j.find("SkinName");
          if (n == j.end() || !n->is_string())
            throw CatalogueFieldError(at + ".SkinName", "is not a skin name");
          s->Name = n->get<std::string>();
          sauces->Contents.push_back(s);
        } else if (kind == 1 || kind == 2) {
          if (!base.Template) throw CatalogueFieldError(at + ".Template", "is missing");
          if (kind == 1)
            toppings->Contents.push_back(Copy<ToppingContent>(base));
          else
            ingredients->Contents.push_back(Copy<IngredientContent>(base));
        } else {
          if (!base.Template) throw CatalogueFieldError(at + ".Template", "is missing");
          auto s = Copy<SpiceContent>(base);
          auto b = j.find("SpiceBottle");
          if (b == j.end() || !b->is_object())
            throw CatalogueFieldError(at + ".SpiceBottle", "is not an object");
          // The inner error knows only "sprite". Caught here, it is thrown again with its full
          // path, for example Catalogues[3].DataList[0].SpiceBottle.sprite.
          try {
            s->SpiceBottle =
                SpriteTemplate("Bottle" + std::to_string(base.ID), SpriteName(*b, "sprite"), 9);
          } catch (const CatalogueFieldError& e) {
            throw CatalogueFieldError(at + ".SpiceBottle." + e.field, e.what());
          }
          auto f = j.find("Spices");
          if (f == j.end() || !f->is_array() || f->empty())
            throw CatalogueFieldError(at + ".Spices", "is not a list of sprite names");
          for (const auto& name : *f) {
            if (!name.is_string())
              throw CatalogueFieldError(at + ".Spices", "is not a list of sprite names");
            s->Spices.push_back(eng::SpriteLibrary::Instance().Get(name.get<std::string>()));
          }
          spices->Contents.push_back(s);
        }
      }
    }
    // Each kind must occur at least once, since callers get a complete set or nothing.
    for (int k = 0; k < 4; ++k)
      if (!seen[k])
        throw CatalogueFieldError(kList, std::string("has no ") + kKinds[k] + " catalogue");
  } catch (const CatalogueFieldError& e) {
    eng::Log::Error("{}: {} {}; the pizza catalogues are not loaded", origin, e.field, e.what());
    // Entries gathered before the error are dropped with their assets, so no half-filled catalogue
    // gets out.
    return {};
  }
  return {sauces, toppings, ingredients, spices};
}

}  // namespace

std::vector<std::shared_ptr<GameAsset>> ReadPizzaCatalogues(std::string_view text,
                                                            std::string_view origin) {
  return Read(text, origin);
}

std::vector<std::shared_ptr<GameAsset>> LoadPizzaCatalogues(std::string_view fileName) {
  auto path = ConfigFile::Path(fileName);
  auto text = ConfigFile::Read(path);
  // An unreadable file gives the same empty list as a rejected one.
  if (!text) return {};
  return Read(*text, path.string());
}

}  // namespace Pizza
