#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/json_record.h"
#include "engine/render/sprite.h"
#include "game/core/data/game_data.h"
#include "game/core/decor/unlock_type.h"

// The item catalogues of the making games and their unlock records, as far as the home reads
// them (the viewer order, the level-up popup). The games extend them.

// Kind of a jelly or candy catalogue and of the unlock categories in the game records.
enum class EFoodSubDataType {
  None = 0,
  JellyMold = 1,
  JellyLiquid = 2,
  JellyTopping = 3,
  JellyBlink = 4,
  Jelly_MoldJelly = 5,
  Dalgona_PrintShape = 6,
};

namespace Games::Common {

// One catalogue item.
struct BaseItemData {
  virtual ~BaseItemData() = default;
  int ID = 0;  // unique within its catalogue; the unlock records store it
  const eng::Sprite* Icon = nullptr;
  EUnlockType UnlockType = EUnlockType::Unlocked;
  int MoneyCost = 0;  // coin price of a Coin item
  int DayCost = 0;    // days since the first start after which a Day item is free
  int LevelCost = 0;  // the profile level that makes a Level item available
  // Catalogue switches: whether Template and Color mean anything for this item.
  bool HasTemplate = false;
  bool HasColor = false;
  eng::Ref<eng::GameObject> Template;  // what a step spawns when the item is chosen
  eng::Color Color = eng::Color::clear();
};

// One item catalogue, in display order.
class ItemAsset : public GameAsset {
  ENG_TYPE_NAME("Games.Common.ItemAsset")
 public:
  std::string Name;
  EFoodSubDataType Type = EFoodSubDataType::None;
  std::vector<std::shared_ptr<BaseItemData>> DataList;
  // The first item with that id, or null.
  BaseItemData* GetItemDataByID(int itemID) const;
  // Its index in DataList, or -1.
  int GetItemDataIndexByID(int itemID) const;
  // DataList[index]; null outside the list.
  BaseItemData* GetItemDataByIndex(int index) const;
};

}  // namespace Games::Common

// One unlock category of a game record: the unlocked item ids of one catalogue.
struct FoodUnlockCategory {
  std::string Name;
  EFoodSubDataType Type = EFoodSubDataType::None;
  std::vector<int> UnlockedItems;
};
ENG_RECORD_FIELDS(FoodUnlockCategory, Name, Type, UnlockedItems)

struct FoodUnlockSave {
  std::vector<FoodUnlockCategory> Categories;
};
ENG_RECORD_FIELDS(FoodUnlockSave, Categories)

// A catalogue set of one making game: one catalogue per choice step, in configured order.
class FoodItemsAsset : public GameAsset {
 public:
  std::vector<std::shared_ptr<Games::Common::ItemAsset>> Items;
  // The first catalogue of that type, or null.
  Games::Common::ItemAsset* GetItemAssetByEnum(EFoodSubDataType type) const;

 protected:
  // Fills Items from a catalogue file's text ({"Items":[{"Name","Type","DataList":[...]}]});
  // false, with one error line naming `origin` and the field, when it is not such a file.
  bool ReadItems(std::string_view text, std::string_view origin);
};

// The unlock record of a making game, one category per catalogue of its asset.
class FoodUnlockData : public GameData {
 public:
  FoodUnlockSave& Save() { return _save; }
  // One category per catalogue, each unlocking its Unlocked items; not saved.
  void NewData() override;
  void SaveData() override;
  // Adds the categories of catalogues that the stored record lacks.
  void LoadData() override;
  // A random unlocked id of the first category of that type; -1 when there is no such category,
  // the category's index when it has no unlocked item.
  int GetRandomDataUnlocked(EFoodSubDataType type) const;

 protected:
  virtual const FoodItemsAsset* Catalogues() const = 0;

 private:
  static FoodUnlockCategory NewCategory(const Games::Common::ItemAsset& items);
  FoodUnlockSave _save;
};

namespace Jelly {

class JellyAsset : public FoodItemsAsset {
  ENG_TYPE_NAME("Jelly.JellyAsset")
 public:
  static constexpr std::string_view kConfigFile = "jelly_items.json";
  // A liquid item carries "Color" (its bottle's flavour), a glitter item "Glitter" (the picture
  // its bottle shows). Null (logged) when unreadable.
  static std::shared_ptr<JellyAsset> FromJsonText(std::string_view text,
                                                  std::string_view origin = kConfigFile);
  static std::shared_ptr<JellyAsset> LoadFile();
};

enum class EntityColor {
  apple = 0,
  bamboo_charcoal = 1,
  banana = 2,
  blue_berry = 3,
  cherry = 4,
  grape = 5,
  wiki = 6,
  lemon = 7,
  milk = 8,
  rainbow = 9,
  socola = 10,
  straw_berry = 11,
};

// The jelly shape pictures per mold and flavour colour.
class LiquidMoldAsset : public GameAsset {
  ENG_TYPE_NAME("Jelly.LiquidMoldAsset")
 public:
  struct ColorData {
    EntityColor Color = EntityColor::apple;
    const eng::Sprite* LiquidSprite = nullptr;
    std::vector<const eng::Sprite*> JellySprites;  // the eating phases
  };
  struct MoldContent {
    int Id = 0;
    std::vector<ColorData> DataList;
  };
  std::vector<MoldContent> Contents;
  // The first eating phase of that mold in that colour; a failed lookup is logged, null.
  const eng::Sprite* GetSpriteMoldShape(int moldId, EntityColor jellyColor) const;

  static constexpr std::string_view kConfigFile = "jelly_shapes.json";
  // {"Contents":[{"Id","DataList":[{"Color","LiquidSprite","JellySprites":[...]}]}]}; null
  // (logged) when unreadable.
  static std::shared_ptr<LiquidMoldAsset> FromJsonText(std::string_view text,
                                                       std::string_view origin = kConfigFile);
  static std::shared_ptr<LiquidMoldAsset> LoadFile();
};

// The flavour colour named as in the configuration ("straw_berry"); nullopt for another text.
std::optional<EntityColor> EntityColorFromName(std::string_view name);

// The flavour bottle on a liquid item's template.
class LiquidBottle : public eng::Component {
  ENG_COMPONENT(LiquidBottle, "Jelly.LiquidBottle")
 public:
  EntityColor _color = EntityColor::apple;
};

// The glitter bottle on a glitter item's template.
class BlinkBottle : public eng::Component {
  ENG_COMPONENT(BlinkBottle, "Jelly.BlinkBottle")
 public:
  const eng::Sprite* _asset = nullptr;
};

class JellyData : public FoodUnlockData {
  ENG_COMPONENT(JellyData, "Jelly.JellyData")
 protected:
  const FoodItemsAsset* Catalogues() const override;
};

}  // namespace Jelly

class DalgonaAsset : public FoodItemsAsset {
  ENG_TYPE_NAME("DalgonaAsset")
 public:
  static constexpr std::string_view kConfigFile = "dalgona_items.json";
  // Its print-shape catalogue also lists "ShapeDataList" ({"ID","PresserSprite",
  // "CandyShapeSprite"}). Null (logged) when unreadable.
  static std::shared_ptr<DalgonaAsset> FromJsonText(std::string_view text,
                                                    std::string_view origin = kConfigFile);
  static std::shared_ptr<DalgonaAsset> LoadFile();
};

namespace Dalgona {

struct PrintShapeDataItem {
  int ID = 0;
  const eng::Sprite* PresserSprite = nullptr;
  const eng::Sprite* CandyShapeSprite = nullptr;
};

// The print-shape catalogue with the candy picture of each presser.
class PrintShapeAsset : public Games::Common::ItemAsset {
  ENG_TYPE_NAME("Dalgona.PrintShapeAsset")
 public:
  std::vector<PrintShapeDataItem> ShapeDataList;
  // The candy picture of that presser; an id the catalogue lacks is logged, null.
  const eng::Sprite* GetCandySprite(int presserId) const;
};

class DalgonaData : public FoodUnlockData {
  ENG_COMPONENT(DalgonaData, "Dalgona.DalgonaData")
 protected:
  const FoodItemsAsset* Catalogues() const override;
};

}  // namespace Dalgona
