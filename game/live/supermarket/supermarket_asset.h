#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/data/game_data.h"

namespace Supermarket {

// The character's reaction after eating a product (the last one is spelled so in the data).
enum class FoodTaste { happy = 0, sour = 1, spicy = 2, suprise = 3 };

// One product of the catalogue.
struct SupermarketItemData {
  std::string Name;  // key in the "Supermarket" text table
  int Id = 0;
  FoodTaste Taste = FoodTaste::happy;
  ESound EatSound = ESound::None;
  int Price = 0;
  const eng::Sprite* StoreSprite = nullptr;  // packaged: on the shelf and before unboxing
  bool IsDrink = false;
  bool HasFoodPiece = false;
  const eng::Sprite* PieceSprite = nullptr;  // a piece, or the lifted drink
  std::vector<const eng::Sprite*> PhaseSprites;

  // The name as shown on the shelf label and printed on the receipt.
  std::string LocalizedName() const;
  // The key as an object name: "cup_noodle" gives "CupNoodle".
  std::string ObjectName() const;
};

// The supermarket's catalogue, assets/config/supermarket.json.
class SupermarketAsset : public GameAsset {
  ENG_TYPE_NAME("Supermarket.SupermarketAsset")
 public:
  static constexpr std::string_view kConfigFile = "supermarket.json";
  static constexpr const char* kTextTable = "Supermarket";

  std::vector<SupermarketItemData> DataList;

  // The first entry with that id, or null.
  const SupermarketItemData* GetData(int id) const;
  // One random entry; null when the list is empty.
  const SupermarketItemData* PickRandomData() const;

  // What would break a product's eating: "" when it can be eaten. A drink needs a lifted picture
  // and three phases, a piece product a piece and three, a whole one two.
  static std::string EatingFault(const SupermarketItemData& item);

  // Null when the file is broken (one line names the file and the field). A product that could
  // not be eaten is left out, with a line naming it.
  static std::shared_ptr<SupermarketAsset> LoadJson(std::string_view text, std::string_view origin);
  static std::shared_ptr<SupermarketAsset> LoadFile();
};

}  // namespace Supermarket
