#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/json_record.h"
#include "engine/render/sprite.h"
#include "game/core/data/game_data.h"
#include "game/core/decor/unlock_type.h"

namespace Decor {

// One option of a decor category. Its ID equals its position in the category.
struct OptionData {
  int ID = 0;
  const eng::Sprite* Icon = nullptr;  // panel cell; for the character category also the avatar
  Games::Common::EUnlockType UnlockType = Games::Common::EUnlockType::Unlocked;
  int Price = 0;
  const eng::Sprite* IconDefault = nullptr;  // character category: the session avatar
  bool HasIconDefault = false;
  bool IsSkin = false;
  eng::Ref<eng::GameObject> PrefabSkeleton;  // character category: the character template
  const eng::Sprite* ImageSprite = nullptr;  // world picture of the sprite changers
  std::string SkinName;  // outfit: skin name in the current skin folder; pet: animation name
};

// One decor category, shown in the world by the changer whose class name is `Name`.
class CategoryAsset {
 public:
  std::string Name;
  const eng::Sprite* OnIcon = nullptr;
  const eng::Sprite* OffIcon = nullptr;
  std::vector<OptionData> OptionDatas;

  // The first option with that ID; null when none.
  const OptionData* GetOptionDataByID(int id) const;
  // Null when out of range.
  const OptionData* GetOptionDataByIndex(int index) const;
  int GetOptionDataCount() const { return static_cast<int>(OptionDatas.size()); }
  // Position of the option (by identity), or -1.
  int GetOptionDataIndex(const OptionData* option) const;
};

// The ordered decor categories; a category's position is its index everywhere. Index 0 is the
// character category "CharacterChanger".
class DecorAsset : public GameAsset {
  ENG_TYPE_NAME("Decor.DecorAsset")
 public:
  static constexpr std::string_view kConfigFile = "decor.json";

  std::vector<std::shared_ptr<CategoryAsset>> CategoryAssets;

  // Null when out of range.
  CategoryAsset* GetCategoryAssetByIndex(int index) const;
  int GetCategoryAssetCount() const { return static_cast<int>(CategoryAssets.size()); }
  int GetCategoryAssetIndex(const CategoryAsset* category) const;
  // The first category whose Name equals `name` exactly; null when none.
  CategoryAsset* GetCategoryAssetByName(std::string_view name) const;
  int GetCategoryIndexByName(std::string_view categoryName) const;

  // Reads the configuration (format: assets/config/decor.json). Option IDs are their positions;
  // sprites are looked up by name; character templates are built from their skeleton and skin.
  // Null (logged) when the text is not a decor configuration.
  static std::shared_ptr<DecorAsset> LoadJson(std::string_view text, std::string_view origin);
  static std::shared_ptr<DecorAsset> LoadFile();  // <assets>/config/decor.json
};

struct CategoryData {
  int ID = 0;
  int SelectedItemID = 0;
  std::vector<int> UnlockedItems;  // in the order obtained, without repeats
};
ENG_RECORD_FIELDS(CategoryData, ID, SelectedItemID, UnlockedItems)

struct DataSaveDecor {
  std::vector<CategoryData> CategoryDataList;  // entry i belongs to category i
};
ENG_RECORD_FIELDS(DataSaveDecor, CategoryDataList)

// The decor save record: per category the owned option IDs and the selected one.
class DataDecor : public GameData {
  ENG_COMPONENT(DataDecor, "Decor.DataDecor")
 public:
  using CategoryData = Decor::CategoryData;
  using DataSaveDecor = Decor::DataSaveDecor;

  DataSaveDecor& DataSave() { return _dataSave; }
  const DataSaveDecor& DataSave() const { return _dataSave; }

  // Adds the ID and saves when it is new; false (nothing written) when already owned.
  bool UnlockItem(int categoryIndex, int itemID);
  bool HasUnlockedItem(int categoryIndex, int itemID) const;
  // Stores any ID (ownership is the caller's business) and saves.
  void SetSelectedItem(int categoryIndex, int itemID);
  // The selected option ID; -1 for a category the record does not have.
  int GetSelectedItem(int categoryIndex) const;

  // Every free option owned and a random free one selected, per category; not saved.
  void NewData() override;
  // A stored record is taken as stored; categories added since get their first-run entry.
  void LoadData() override;
  void SaveData() override;

 private:
  CategoryData* Entry(int categoryIndex);
  const CategoryData* Entry(int categoryIndex) const;
  static CategoryData FirstRunEntry(const CategoryAsset& category, int index);
  static DecorAsset* Asset();
  DataSaveDecor _dataSave;
};

}  // namespace Decor
