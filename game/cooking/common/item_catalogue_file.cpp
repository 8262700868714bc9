/*
 * Turns JSON text into item catalogues, strictly: the first bad field throws and the whole text is
 * refused. LoadItemCatalogues fetches the text and hands it to ReadItemCatalogues, which runs
 * ReadCatalogue for each list entry, which in turn runs ReadItem for each item. The small field
 * readers above them add the range and name checks and put the field's path into the error.
 * Game-specific parts come in through the two callbacks of CatalogueReadOptions.
 */
#include "game/cooking/common/item_catalogue_file.h"

#include <array>
#include <set>

#include <fmt/format.h>

#include "game/core/decor/config_file.h"
#include "game/home/common/config_json.h"

namespace Games::Common {

namespace {

using eng::ordered_json;
using Home::ConfigError;
using Home::ConfigFields;

// The position of a name is the enum's number, so the order must follow EUnlockType: "Coin" and 2
// both give value 2.
constexpr std::array<std::string_view, 5> kUnlockNames = {"Unlocked", "Ads", "Coin", "Day",
                                                          "Level"};
constexpr std::array<std::string_view, 7> kSubTypeNames = {
    "None",       "JellyMold",       "JellyLiquid",       "JellyTopping",
    "JellyBlink", "Jelly_MoldJelly", "Dalgona_PrintShape"};

std::string PathOf(const ConfigFields& f, std::string_view key) {
  return f.path.empty() ? std::string(key) : fmt::format("{}.{}", f.path, key);
}

// An absent cost counts as 0; only a negative one is refused.
int Cost(const ConfigFields& f, std::string_view key) {
  int n = f.Int(key, 0);
  if (n < 0) throw ConfigError(PathOf(f, key) + " is out of range");
  return n;
}

// An enum given by name or by number.
template <typename E, size_t N>
E Named(const ConfigFields& f, std::string_view key, const std::array<std::string_view, N>& names) {
  // An absent field takes value 0, the first name of the table: "Unlocked" or "None".
  if (!f.Has(key)) return static_cast<E>(0);
  const ordered_json& v = f.json.at(std::string(key));
  if (v.is_number_integer()) {
    // Checked as 64 bits before the cast, so a huge number cannot be narrowed into the valid
    // range.
    auto n = v.get<int64_t>();
    if (n < 0 || n >= static_cast<int64_t>(N))
      throw ConfigError(PathOf(f, key) + " is not a known value");
    return static_cast<E>(n);
  }
  const std::string name = f.Text(key);
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  throw ConfigError(PathOf(f, key) + " '" + name + "' is not a known value");
}

eng::Color ColorOf(const ConfigFields& f) {
  if (!f.Has("Color")) return eng::Color::clear();
  const ordered_json& v = f.json.at("Color");
  if (!v.is_array() || (v.size() != 3 && v.size() != 4))
    throw ConfigError(PathOf(f, "Color") + " is not three or four numbers");
  // Alpha starts at 1, so three numbers give an opaque colour: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
  // An absent colour is fully clear instead.
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) throw ConfigError(PathOf(f, "Color") + " is not three or four numbers");
    c[i] = v[i].get<float>();
  }
  return {c[0], c[1], c[2], c[3]};
}

std::shared_ptr<BaseItemData> ReadItem(const ConfigFields& d, const ItemAsset& catalogue,
                                       const CatalogueReadOptions& options) {
  auto item = std::make_shared<BaseItemData>();
  item->ID = d.Int("ID");
  item->Icon = d.Sprite("Icon");
  item->UnlockType = Named<EUnlockType>(d, "UnlockType", kUnlockNames);
  item->MoneyCost = Cost(d, "MoneyCost");
  item->DayCost = Cost(d, "DayCost");
  item->LevelCost = Cost(d, "LevelCost");
  item->HasTemplate = d.Bool("HasTemplate", false);
  item->HasColor = d.Bool("HasColor", false);
  item->Color = ColorOf(d);
  // The template comes last because the builder receives the item and may read its ID, costs and
  // colour. It depends on the "Template" entry alone, not on HasTemplate, and a non-object is
  // refused even without a builder.
  if (d.Has("Template")) {
    const ordered_json& entry = d.json.at("Template");
    const std::string at = PathOf(d, "Template");
    if (!entry.is_object()) throw ConfigError(at + " is not an object");
    if (options.buildTemplate) {
      // CatalogueFieldError has to be caught before std::exception, its base, or its field would
      // be lost. A field "Size" thrown for the first item of the second catalogue is reported
      // under "ItemAssets[1].DataList[0].Template.Size".
      try {
        item->Template = options.buildTemplate(catalogue, *item, entry);
      } catch (const CatalogueFieldError& e) {
        throw ConfigError(at + (e.field.empty() ? "" : "." + e.field) + " " + e.what());
      } catch (const ConfigError&) {
        throw;
      } catch (const std::exception& e) {
        throw ConfigError(at + " " + e.what());
      }
    }
  }
  return item;
}

std::shared_ptr<ItemAsset> ReadCatalogue(const ConfigFields& c,
                                         const CatalogueReadOptions& options) {
  const std::string name = c.Text("Name");
  std::shared_ptr<ItemAsset> catalogue =
      options.makeCatalogue ? options.makeCatalogue(name) : nullptr;
  if (!catalogue) catalogue = std::make_shared<ItemAsset>();
  catalogue->Name = name;
  catalogue->Type = Named<EFoodSubDataType>(c, "Type", kSubTypeNames);
  // Ids must be unique within one catalogue only; two catalogues may both have an item 0. Without
  // a DataList the catalogue stays empty.
  std::set<int> ids;
  c.ForEach(
      "DataList",
      [&](const ConfigFields& d) {
        auto item = ReadItem(d, *catalogue, options);
        if (!ids.insert(item->ID).second)
          throw ConfigError(PathOf(d, "ID") + " repeats id " + std::to_string(item->ID));
        catalogue->DataList.push_back(std::move(item));
      },
      /*required=*/false);
  return catalogue;
}

}  // namespace

std::optional<std::vector<std::shared_ptr<ItemAsset>>> ReadItemCatalogues(
    std::string_view text, std::string_view origin, std::string_view listField,
    const CatalogueReadOptions& options) {
  std::vector<std::shared_ptr<ItemAsset>> out;
  bool read = Home::ParseConfig(text, origin, [&](const ConfigFields& root) {
    root.ForEach(listField,
                 [&](const ConfigFields& c) { out.push_back(ReadCatalogue(c, options)); });
  });
  // Catalogues read before the error are still in the list here, so it is dropped rather than
  // returned.
  if (!read) return std::nullopt;
  return out;
}

std::optional<std::vector<std::shared_ptr<ItemAsset>>> LoadItemCatalogues(
    std::string_view fileName, std::string_view listField, const CatalogueReadOptions& options) {
  auto path = ConfigFile::Path(fileName);
  auto text = ConfigFile::Read(path);  // logs a file it cannot read
  if (!text) return std::nullopt;
  // The file name doubles as the origin, so field errors name the file.
  return ReadItemCatalogues(*text, fileName, listField, options);
}

}  // namespace Games::Common
