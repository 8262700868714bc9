/*
 * Turns the supermarket's JSON text into a catalogue and answers lookups on it. LoadFile reads the
 * text and passes it to LoadJson, which runs ReadItem on every DataList entry, refuses repeated
 * ids and asks EatingFault whether the product can be kept. A bad field throws and costs the whole
 * catalogue, while an eating fault costs only that product. The lookups return pointers into
 * DataList, so they hold only until that vector is changed.
 */
#include "game/live/supermarket/supermarket_asset.h"

#include <cctype>
#include <set>

#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/platform/random.h"
#include "game/core/decor/config_file.h"
#include "game/home/common/config_json.h"

namespace Supermarket {

namespace {

using Field = Home::ConfigFields;

// The position in kNames is cast straight to the enum, so the names must stay in the order of
// FoodTaste's values: "spicy" is found at 2 and gives FoodTaste::spicy.
FoodTaste ReadTaste(const Field& f) {
  static constexpr std::string_view kNames[] = {"happy", "sour", "spicy", "suprise"};
  std::string name = f.Text("Taste");
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (name == kNames[i]) return static_cast<FoodTaste>(i);
  throw Home::ConfigError(f.path + ".Taste is not one of happy, sour, spicy, suprise");
}

// A product without the field is looked up as "None" like any written name; a name that matches no
// sound throws instead of falling back to silence.
ESound ReadSound(const Field& f) {
  std::string name = f.Text("EatSound", "None");
  for (int i = 0; i < kSoundCount; ++i)
    if (ESoundName(static_cast<ESound>(i)) == name) return static_cast<ESound>(i);
  throw Home::ConfigError(f.path + ".EatSound is not a sound name");
}

SupermarketItemData ReadItem(const Field& f) {
  SupermarketItemData d;
  d.Name = f.Text("Name");
  if (d.Name.empty()) throw Home::ConfigError(f.path + ".Name is empty");
  d.Id = f.Int("Id");
  d.Taste = ReadTaste(f);
  d.EatSound = ReadSound(f);
  d.Price = f.Int("Price");
  if (d.Price < 0) throw Home::ConfigError(f.path + ".Price is negative");
  d.StoreSprite = f.Sprite("StoreSprite", true);
  d.IsDrink = f.Bool("IsDrink", false);
  d.HasFoodPiece = f.Bool("HasFoodPiece", false);
  d.PieceSprite = f.Sprite("PieceSprite");
  // The pictures keep the order of the file, which becomes the order of the phases. An empty name
  // is refused here, before the sprite library is asked for it.
  f.ForEach("PhaseSprites", [&](const Field& phase) {
    if (!phase.json.is_string() || phase.json.get<std::string>().empty())
      throw Home::ConfigError(phase.path + " is not a picture name");
    d.PhaseSprites.push_back(eng::SpriteLibrary::Instance().Get(phase.json.get<std::string>()));
  });
  return d;
}

}  // namespace

std::string SupermarketItemData::LocalizedName() const {
  return eng::Localization::Instance().GetString(SupermarketAsset::kTextTable, Name);
}

// Separators are dropped and only raise the next character, so leading or doubled ones leave no
// trace: "_iced  tea" gives "IcedTea".
std::string SupermarketItemData::ObjectName() const {
  std::string out;
  bool upper = true;
  for (char c : Name) {
    if (c == '_' || c == ' ') {
      upper = true;
      continue;
    }
    // toupper is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast to unsigned char first.
    out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return out;
}

const SupermarketItemData* SupermarketAsset::GetData(int id) const {
  for (const SupermarketItemData& d : DataList)
    if (d.Id == id) return &d;
  return nullptr;
}

const SupermarketItemData* SupermarketAsset::PickRandomData() const {
  // Without this the index below would point into an empty vector.
  if (DataList.empty()) return nullptr;
  return &DataList[eng::Random::Shared().Range(0, static_cast<int>(DataList.size()))];
}

// IsDrink is tested first because a drink also needs HasFoodPiece and would otherwise be judged as
// a piece product. A whole product with two phase pictures passes; the same two on a drink or a
// piece product do not.
std::string SupermarketAsset::EatingFault(const SupermarketItemData& item) {
  size_t phases = item.PhaseSprites.size();
  if (item.IsDrink) {
    if (!item.HasFoodPiece || !item.PieceSprite) return "a drink without its lifted picture";
    if (phases < 3) return "a drink with fewer than three phase pictures";
  } else if (item.HasFoodPiece) {
    if (!item.PieceSprite) return "a piece product without its piece picture";
    if (phases < 3) return "a piece product with fewer than three phase pictures";
  } else if (phases < 2) {
    return "a whole product with fewer than two phase pictures";
  }
  return {};
}

std::shared_ptr<SupermarketAsset> SupermarketAsset::LoadJson(std::string_view text,
                                                             std::string_view origin) {
  auto a = std::make_shared<SupermarketAsset>();
  bool read = Home::ParseConfig(text, origin, [&](const Field& root) {
    if (!root.Has("SupermarketAsset")) throw Home::ConfigError("SupermarketAsset is missing");
    Field body(root.json["SupermarketAsset"], "SupermarketAsset");
    std::set<int> ids;
    body.ForEach("DataList", [&](const Field& entry) {
      SupermarketItemData d = ReadItem(entry);
      // The id is recorded before the eating check, so a product that is then left out still
      // claims its id and a later entry with the same one is refused.
      if (!ids.insert(d.Id).second)
        throw Home::ConfigError(entry.path + ".Id repeats an earlier product's id");
      if (std::string fault = EatingFault(d); !fault.empty()) {
        eng::Log::Error("{}: {} ('{}', Id {}) is left out: {}", origin, entry.path, d.Name, d.Id,
                        fault);
        // Leaves only this entry's callback; the loop goes on with the next product.
        return;
      }
      a->DataList.push_back(std::move(d));
    });
    // Checked after the loop so that a list whose products were all left out fails just like an
    // empty one.
    if (a->DataList.empty()) throw Home::ConfigError("SupermarketAsset.DataList holds no product");
  });
  return read ? a : nullptr;
}

std::shared_ptr<SupermarketAsset> SupermarketAsset::LoadFile() {
  auto text = ConfigFile::Read(ConfigFile::Path(kConfigFile));
  return text ? LoadJson(*text, kConfigFile) : nullptr;
}

}  // namespace Supermarket
