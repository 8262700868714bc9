// The making games' catalogues as configuration files (assets/config).
#include <fmt/format.h>

#include <array>
#include <set>

#include "engine/core/engine.h"
#include "game/core/decor/config_file.h"
#include "game/home/common/config_json.h"
#include "game/home/order/catalogue.h"

using Games::Common::BaseItemData;
using Games::Common::EUnlockType;
using Games::Common::ItemAsset;
using Home::ConfigError;
using Home::ConfigFields;

namespace {

// The position of a name is its enumerator value, because ReadItems casts the index to
// EFoodSubDataType: "JellyBlink" is found at 4 and becomes JellyBlink = 4. Keep the order in step
// with the enum.
constexpr std::array<std::string_view, 7> kSubTypes = {
    "None",       "JellyMold",       "JellyLiquid",       "JellyTopping",
    "JellyBlink", "Jelly_MoldJelly", "Dalgona_PrintShape"};
// ReadItems casts the index to EUnlockType, so a name moved here changes the kind of the items
// that use it.
constexpr std::array<std::string_view, 5> kUnlockTypes = {"Unlocked", "Ads", "Coin", "Day",
                                                          "Level"};
// Same order as EntityColor: "straw_berry" at 11 becomes straw_berry = 11. The configuration
// reader and EntityColorFromName share this table.
constexpr std::array<std::string_view, 12> kColors = {
    "apple", "bamboo_charcoal", "banana", "blue_berry", "cherry", "grape",
    "wiki",  "lemon",           "milk",   "rainbow",    "socola", "straw_berry"};

// Exact, case-sensitive search; -1 is left for the caller to turn into an error or an empty
// result.
template <size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

// Index of the field's text in `names`. A fallback goes through the same lookup, so it has to be
// one of the names too. The error carries the entry's path and the rejected text.
template <size_t N>
int Named(const ConfigFields& f, std::string_view key, const std::array<std::string_view, N>& names,
          std::optional<std::string> fallback = std::nullopt) {
  const std::string text = f.Text(key, fallback);
  const int i = IndexOf(names, text);
  if (i < 0) throw ConfigError(f.path + "." + std::string(key) + " '" + text + "' is unknown");
  return i;
}

// Ids are kept in the saved records (what is unlocked, what was picked): within range and each
// once in its list, so no id wraps or stands for two items.
constexpr int64_t kMaxItemId = 1'000'000;
constexpr int64_t kMaxLevel = 10'000;
constexpr int64_t kMaxDays = 10'000;

// The entry's id, once the rest of the entry has been read (`read` throws for a bad field).
template <typename Read>
int ItemId(const ConfigFields& f, std::set<int>& used, Read read) {
  const int id = f.Whole("ID", std::nullopt, 0, kMaxItemId);
  read();
  // The id is claimed only after `read` succeeded, so an entry that has both a bad field and a
  // repeated id is reported for the field. insert().second is false when the set already held the
  // id.
  if (!used.insert(id).second)
    throw ConfigError(fmt::format("{}.ID {} is already used in that list", f.path, id));
  return id;
}

Jelly::EntityColor ColorField(const ConfigFields& f, std::string_view key) {
  return static_cast<Jelly::EntityColor>(Named(f, key, kColors));
}

}  // namespace

// Unlike ColorField, an unknown name is an ordinary result here and throws nothing.
std::optional<Jelly::EntityColor> Jelly::EntityColorFromName(std::string_view name) {
  const int i = IndexOf(kColors, name);
  if (i < 0) return std::nullopt;
  return static_cast<EntityColor>(i);
}

// Builds the whole list in a local and moves it into Items at the end, so a file that fails
// halfway leaves the previous catalogues in place.
bool FoodItemsAsset::ReadItems(std::string_view text, std::string_view origin) {
  std::vector<std::shared_ptr<ItemAsset>> items;
  const bool read = Home::ParseConfig(text, origin, [&](const ConfigFields& root) {
    root.ForEach("Items", [&](const ConfigFields& c) {
      const auto type = static_cast<EFoodSubDataType>(Named(c, "Type", kSubTypes));
      std::shared_ptr<ItemAsset> catalogue;
      // The print-shape catalogue needs the derived class: InGameMission::SetupDalgona reaches its
      // candy pictures through a dynamic_cast, which gives null for a plain ItemAsset.
      if (type == EFoodSubDataType::Dalgona_PrintShape) {
        auto shapes = std::make_shared<Dalgona::PrintShapeAsset>();
        // This set is separate from the one for DataList below: a shape carries the id of the
        // presser it belongs to, so the same id is expected once in each list.
        std::set<int> used;
        c.ForEachEntry("ShapeDataList", [&](const ConfigFields& s) {
          Dalgona::PrintShapeDataItem shape;
          shape.ID = ItemId(s, used, [&] {
            shape.PresserSprite = s.Sprite("PresserSprite");
            shape.CandyShapeSprite = s.Sprite("CandyShapeSprite", true);
          });
          shapes->ShapeDataList.push_back(shape);
        });
        catalogue = shapes;
      } else {
        catalogue = std::make_shared<ItemAsset>();
      }
      catalogue->Name = c.Text("Name");
      catalogue->Type = type;
      std::set<int> used;
      c.ForEachEntry("DataList", [&](const ConfigFields& d) {
        auto item = std::make_shared<BaseItemData>();
        item->ID = ItemId(d, used, [&] {
          item->Icon = d.Sprite("Icon", true);
          // With no UnlockType given the item counts as Unlocked, the free kind that SetupNewData
          // adds to the player's record.
          item->UnlockType =
              static_cast<EUnlockType>(Named(d, "UnlockType", kUnlockTypes, "Unlocked"));
          // All three costs are read and range-checked whatever the unlock kind is, and default to
          // 0.
          item->LevelCost = d.Whole("LevelCost", 0, 0, kMaxLevel);
          item->MoneyCost = d.Whole("MoneyCost", 0, 0, ConfigFile::kMaxCoins);
          item->DayCost = d.Whole("DayCost", 0, 0, kMaxDays);
        });
        catalogue->DataList.push_back(std::move(item));
      });
      // File order matters: the position in Items is also the index of the catalogue's entry in
      // the unlock record.
      items.push_back(std::move(catalogue));
    });
  });
  if (read) Items = std::move(items);
  return read;
}

namespace {

// Asset has to offer kConfigFile and a static FromJsonText. Null when the file gives no text or
// the text is rejected.
template <typename Asset>
std::shared_ptr<Asset> LoadCatalogue() {
  auto text = ConfigFile::Read(ConfigFile::Path(Asset::kConfigFile));
  return text ? Asset::FromJsonText(*text, Asset::kConfigFile) : nullptr;
}

}  // namespace

namespace Jelly {

std::shared_ptr<LiquidMoldAsset> LiquidMoldAsset::FromJsonText(std::string_view text,
                                                               std::string_view origin) {
  auto asset = std::make_shared<LiquidMoldAsset>();
  const bool read = Home::ParseConfig(text, origin, [&](const ConfigFields& root) {
    root.ForEach("Contents", [&](const ConfigFields& c) {
      MoldContent mold;
      mold.Id = c.Int("Id");
      c.ForEach("DataList", [&](const ConfigFields& d) {
        ColorData color;
        color.Color = ColorField(d, "Color");
        color.LiquidSprite = d.Sprite("LiquidSprite");
        // The key is tested first so that [] is applied only to a key that exists.
        const eng::ordered_json* phases =
            d.json.contains("JellySprites") ? &d.json["JellySprites"] : nullptr;
        // A missing key, another kind of value and an empty list are all refused, so a loaded
        // colour has at least one picture, the whole jelly shape.
        if (!phases || !phases->is_array() || phases->empty())
          throw ConfigError(d.path + ".JellySprites is not a list of pictures");
        for (const auto& p : *phases) {
          // Tested before get<std::string>(), which would throw the JSON library's own exception
          // without the entry's path.
          if (!p.is_string()) throw ConfigError(d.path + ".JellySprites holds a non-text");
          color.JellySprites.push_back(eng::SpriteLibrary::Instance().Get(p.get<std::string>()));
        }
        mold.DataList.push_back(std::move(color));
      });
      asset->Contents.push_back(std::move(mold));
    });
  });
  // A partly filled asset is dropped here; callers see a complete one or null.
  return read ? asset : nullptr;
}

std::shared_ptr<LiquidMoldAsset> LiquidMoldAsset::LoadFile() {
  return LoadCatalogue<LiquidMoldAsset>();
}

}  // namespace Jelly

std::shared_ptr<DalgonaAsset> DalgonaAsset::FromJsonText(std::string_view text,
                                                         std::string_view origin) {
  auto asset = std::make_shared<DalgonaAsset>();
  return asset->ReadItems(text, origin) ? asset : nullptr;
}

std::shared_ptr<DalgonaAsset> DalgonaAsset::LoadFile() { return LoadCatalogue<DalgonaAsset>(); }
