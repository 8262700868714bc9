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

// One entry of a making game's unlock record: the unlocked item ids of one catalogue, in the
// order they were added. Entry i belongs to catalogue i of the game's asset.
struct FoodUnlockCategory {
  std::string Name;
  EFoodSubDataType Type = EFoodSubDataType::None;
  std::vector<int> UnlockedItems;
};
ENG_RECORD_FIELDS(FoodUnlockCategory, Name, Type, UnlockedItems)

struct FoodUnlockSave {
  std::vector<FoodUnlockCategory> Data;
};
ENG_RECORD_FIELDS(FoodUnlockSave, Data)

// A catalogue set of one making game: one catalogue per choice step, in configured order.
class FoodItemsAsset : public GameAsset {
 public:
  std::vector<std::shared_ptr<Games::Common::ItemAsset>> Items;
  // Items[index]; null when out of range.
  Games::Common::ItemAsset* GetItemAsset(int index) const;
  // The catalogue's position in Items, or -1.
  int GetIndex(const Games::Common::ItemAsset* asset) const;
  // The first catalogue of that name or type, or null.
  Games::Common::ItemAsset* GetItemAssetByName(std::string_view name) const;
  Games::Common::ItemAsset* GetItemAssetByEnum(EFoodSubDataType type) const;

 protected:
  // Fills Items from a catalogue file's text ({"Items":[{"Name","Type","DataList":[...]}]});
  // false, with one error line naming `origin` and the field, when it is not such a file.
  bool ReadItems(std::string_view text, std::string_view origin);
};

// The unlock record of a making game, one entry per catalogue of its asset. Free items (unlock
// kind Unlocked) are added at every creation and load, so a catalogue update brings its free
// items; entries are matched to catalogues by name at load and addressed by position after.
class FoodUnlockData : public GameData {
 public:
  FoodUnlockSave& Save() { return _save; }
  FoodUnlockSave& DataSave() { return _save; }
  // One entry per catalogue, each holding its free items; not saved.
  void NewData() override;
  void SaveData() override;
  // A record that cannot be read is set aside by the data manager and starts as new.
  void LoadData() override;
  // Appends the id of every free item of the list that it does not hold yet, in catalogue order.
  static void SetupNewData(const std::vector<std::shared_ptr<Games::Common::BaseItemData>>& items,
                           std::vector<int>& unlocked);
  bool HasUnlockedItem(int index, int itemID) const;
  // Adds the id to entry `index` and saves at once; false (nothing saved) when it is listed or
  // the entry does not exist.
  bool UnlockItem(int index, int itemID);
  // Position of the first entry of that name or type, or -1.
  int GetIndexDataByName(std::string_view name) const;
  int GetIndexDataByEnum(EFoodSubDataType type) const;
  // A random unlocked id of the first entry of that name or type; -1 when there is no such
  // entry, the entry's index when it has no unlocked item.
  int GetRandomDataUnlocked(std::string_view name) const;
  int GetRandomDataUnlocked(EFoodSubDataType type) const;

 protected:
  virtual const FoodItemsAsset* Catalogues() const = 0;

 private:
  int RandomOf(int index) const;
  FoodUnlockSave _save;
};

namespace Jelly {

class JellyAsset : public FoodItemsAsset {
  ENG_TYPE_NAME("Jelly.JellyAsset")
 public:
  // Read by the jelly game, which builds each item's prop template (Jelly::JellyConfig).
  static constexpr std::string_view kConfigFile = "jelly_items.json";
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

// The jelly pictures per mold and flavour colour: the liquid poured into the mold, then the whole
// jelly shape followed by one picture per bite (the eat phases).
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
  // Inputs of the authoring action UpdateData.
  int IndexLiquid = 0;
  std::vector<const eng::Sprite*> Sprites;

  // Each finds the first content of the mold, then its first entry of the colour; a failed
  // lookup is logged and gives null (0 for GetMaxStep, an empty list for the pictures).
  const eng::Sprite* GetDataLiquid(int moldId, EntityColor jellyColor) const;
  const eng::Sprite* GetSpriteMoldShape(int moldId, EntityColor jellyColor) const;
  int GetMaxStep(int moldId, EntityColor jellyColor) const;
  std::vector<const eng::Sprite*> GetJellyDataSprites(int moldId, EntityColor jellyColor) const;
  // Authoring: for contents 0 to 5, the first three pictures of Sprites become the eat phases of
  // that content's colour entry at position IndexLiquid, and leave Sprites.
  void UpdateData();

  static constexpr std::string_view kConfigFile = "jelly_shapes.json";
  // {"Contents":[{"Id","DataList":[{"Color","LiquidSprite","JellySprites":[...]}]}]}; null
  // (logged) when unreadable.
  static std::shared_ptr<LiquidMoldAsset> FromJsonText(std::string_view text,
                                                       std::string_view origin = kConfigFile);
  static std::shared_ptr<LiquidMoldAsset> LoadFile();

 private:
  const ColorData* Find(int moldId, EntityColor jellyColor) const;
};

// The flavour colour named as in the configuration ("straw_berry"); nullopt for another text.
std::optional<EntityColor> EntityColorFromName(std::string_view name);

// What the viewer's order reads of a liquid item's template (its flavour colour) and of a
// glitter item's template (its overlay picture); the jelly game's bottles implement them.
class ILiquidColor {
 public:
  virtual ~ILiquidColor() = default;
  virtual EntityColor GetColor() const = 0;
};
class IBlinkAsset {
 public:
  virtual ~IBlinkAsset() = default;
  virtual const eng::Sprite* GetAsset() const = 0;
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
  // The candy and the cutter picture of that presser; an id the catalogue lacks is logged, null.
  const eng::Sprite* GetCandySprite(int presserId) const;
  const eng::Sprite* GetPresserSprite(int presserId) const;
  // That presser's pictures; for an id the list lacks (logged) the first shape's, so the print
  // step never shows an empty cutter. Null only for an empty list.
  const PrintShapeDataItem* ShapeOrFirst(int presserId) const;

 private:
  const PrintShapeDataItem* Find(int presserId) const;
};

class DalgonaData : public FoodUnlockData {
  ENG_COMPONENT(DalgonaData, "Dalgona.DalgonaData")
 protected:
  const FoodItemsAsset* Catalogues() const override;
};

}  // namespace Dalgona
