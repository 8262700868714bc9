/*
 * Turns the decor configuration into categories of options and keeps the player's record of owned
 * and selected ones. Loading builds a DecorAsset, or gives null when reading fails; DataDecor gets
 * the asset from the data manager to make its first-run entries. The two are joined by position
 * alone: category i of the configuration goes with entry i of the record, and option IDs are
 * positions too, so reordering the configuration changes what stored records mean. Unlocking and
 * selecting save at once, while NewData and LoadData write nothing themselves.
 */
#include "game/core/decor/decor_data.h"

#include <algorithm>
#include <array>

#include "game/core/character/motion_state_machine.h"
#include "game/core/data/data_manager.h"
#include "game/core/decor/config_file.h"
#include "game/framework/framework_utility.h"

namespace Decor {

using Games::Common::EUnlockType;

// ---- configuration ----

const OptionData* CategoryAsset::GetOptionDataByID(int id) const {
  for (const OptionData& o : OptionDatas)
    if (o.ID == id) return &o;
  return nullptr;
}

const OptionData* CategoryAsset::GetOptionDataByIndex(int index) const {
  if (index < 0 || index >= GetOptionDataCount()) return nullptr;
  return &OptionDatas[static_cast<size_t>(index)];
}

// Compares addresses, so the pointer has to come from this category's own list; a copy of an
// option with the same ID gives -1.
int CategoryAsset::GetOptionDataIndex(const OptionData* option) const {
  for (int i = 0; i < GetOptionDataCount(); ++i)
    if (&OptionDatas[static_cast<size_t>(i)] == option) return i;
  return -1;
}

CategoryAsset* DecorAsset::GetCategoryAssetByIndex(int index) const {
  if (index < 0 || index >= GetCategoryAssetCount()) return nullptr;
  return CategoryAssets[static_cast<size_t>(index)].get();
}

int DecorAsset::GetCategoryAssetIndex(const CategoryAsset* category) const {
  for (int i = 0; i < GetCategoryAssetCount(); ++i)
    if (CategoryAssets[static_cast<size_t>(i)].get() == category) return i;
  return -1;
}

CategoryAsset* DecorAsset::GetCategoryAssetByName(std::string_view name) const {
  return GetCategoryAssetByIndex(GetCategoryIndexByName(name));
}

// Null slots are skipped but still counted: a match in slot 2 returns 2 even when slot 1 is null.
// The -1 for an unknown name becomes null in GetCategoryAssetByName through the range check.
int DecorAsset::GetCategoryIndexByName(std::string_view categoryName) const {
  for (int i = 0; i < GetCategoryAssetCount(); ++i)
    if (CategoryAssets[static_cast<size_t>(i)] &&
        CategoryAssets[static_cast<size_t>(i)]->Name == categoryName)
      return i;
  return -1;
}

namespace {

// A name's position is cast straight to EUnlockType, so the order here has to follow the enum:
// "Coin" stands at 2 and becomes EUnlockType::Coin.
constexpr std::array<std::string_view, 5> kUnlockTypeNames = {"Unlocked", "Ads", "Coin", "Day",
                                                              "Level"};

const eng::Sprite* SpriteField(const eng::ordered_json& j, const char* field) {
  std::string name = j.value(field, std::string());
  return name.empty() ? nullptr : eng::SpriteLibrary::Instance().Get(name);
}

// An absent field means a free option; a whole number is taken as the enum value and a name is
// looked up. An unknown name throws, which makes LoadJson reject the configuration.
EUnlockType UnlockTypeField(const eng::ordered_json& j) {
  auto it = j.find("UnlockType");
  if (it == j.end()) return EUnlockType::Unlocked;
  if (it->is_number_integer()) return static_cast<EUnlockType>(it->get<int>());
  auto name = it->get<std::string>();
  for (size_t i = 0; i < kUnlockTypeNames.size(); ++i)
    if (kUnlockTypeNames[i] == name) return static_cast<EUnlockType>(i);
  throw std::invalid_argument("unknown UnlockType '" + name + "'");
}

OptionData ReadOption(const eng::ordered_json& j, int id, const std::string& categoryName) {
  OptionData o;
  o.ID = id;
  o.Icon = SpriteField(j, "Icon");
  o.UnlockType = UnlockTypeField(j);
  // The prefix puts the place into the error text: a bad price on the fourth option of a category
  // named Hat is reported as `Hat[3].Price`.
  o.Price = ConfigFile::Whole(j, "Price", 0, 0, ConfigFile::kMaxCoins,
                              categoryName + "[" + std::to_string(id) + "].");
  o.IconDefault = SpriteField(j, "IconDefault");
  o.HasIconDefault = j.value("HasIconDefault", false);
  o.IsSkin = j.value("IsSkin", false);
  o.ImageSprite = SpriteField(j, "ImageSprite");
  o.SkinName = j.value("SkinName", std::string());
  // The template is built when the field is an object. Skeleton is then required, since `at`
  // throws without it, while Skin may be left out.
  if (auto p = j.find("PrefabSkeleton"); p != j.end() && p->is_object())
    o.PrefabSkeleton = Character::BuildCharacterTemplate(categoryName + "/" + std::to_string(id),
                                                         p->at("Skeleton").get<std::string>(),
                                                         p->value("Skin", std::string()));
  return o;
}

}  // namespace

std::shared_ptr<DecorAsset> DecorAsset::LoadJson(std::string_view text, std::string_view origin) {
  auto j = eng::Json::Parse(text);
  // Loading is all or nothing: an exception from a field helper ends in the handler below, and the
  // half-built asset is released with its shared_ptr.
  try {
    if (!j || !j->is_object() || !j->contains("CategoryAssets") ||
        !(*j)["CategoryAssets"].is_array())
      throw std::invalid_argument("no CategoryAssets list");
    auto asset = std::make_shared<DecorAsset>();
    for (const auto& c : (*j)["CategoryAssets"]) {
      auto category = std::make_shared<CategoryAsset>();
      category->Name = c.at("Name").get<std::string>();
      category->OnIcon = SpriteField(c, "OnIcon");
      category->OffIcon = SpriteField(c, "OffIcon");
      // The option count is read before the new option is appended, so IDs run 0, 1, 2 in list
      // order. A category without OptionDatas stays empty.
      if (auto opts = c.find("OptionDatas"); opts != c.end())
        for (const auto& o : *opts)
          category->OptionDatas.push_back(
              ReadOption(o, category->GetOptionDataCount(), category->Name));
      asset->CategoryAssets.push_back(std::move(category));
    }
    return asset;
  } catch (const std::exception& e) {
    eng::Log::Error("decor configuration '{}' is broken: {}", origin, e.what());
    return nullptr;
  }
}

std::shared_ptr<DecorAsset> DecorAsset::LoadFile() {
  auto path = ConfigFile::Path(kConfigFile);
  auto text = ConfigFile::Read(path);
  return text ? LoadJson(*text, path.string()) : nullptr;
}

// ---- save record ----

DecorAsset* DataDecor::Asset() { return DataManager::Instance()->GetAsset<DecorAsset>(); }

CategoryData* DataDecor::Entry(int categoryIndex) {
  auto& list = _dataSave.CategoryDataList;
  if (categoryIndex < 0 || categoryIndex >= static_cast<int>(list.size())) {
    eng::Log::Error("Decor.DataDecor: no category {}", categoryIndex);
    return nullptr;
  }
  return &list[static_cast<size_t>(categoryIndex)];
}

// Shares the range check and the log line with the other overload; casting const away is sound
// because that overload changes nothing in the record.
const CategoryData* DataDecor::Entry(int categoryIndex) const {
  return const_cast<DataDecor*>(this)->Entry(categoryIndex);
}

bool DataDecor::UnlockItem(int categoryIndex, int itemID) {
  CategoryData* c = Entry(categoryIndex);
  if (!c || std::ranges::find(c->UnlockedItems, itemID) != c->UnlockedItems.end()) return false;
  c->UnlockedItems.push_back(itemID);
  SaveData();
  return true;
}

bool DataDecor::HasUnlockedItem(int categoryIndex, int itemID) const {
  const CategoryData* c = Entry(categoryIndex);
  return c && std::ranges::find(c->UnlockedItems, itemID) != c->UnlockedItems.end();
}

void DataDecor::SetSelectedItem(int categoryIndex, int itemID) {
  CategoryData* c = Entry(categoryIndex);
  if (!c) return;
  c->SelectedItemID = itemID;
  SaveData();
}

int DataDecor::GetSelectedItem(int categoryIndex) const {
  const CategoryData* c = Entry(categoryIndex);
  return c ? c->SelectedItemID : -1;
}

CategoryData DataDecor::FirstRunEntry(const CategoryAsset& category, int index) {
  CategoryData c;
  c.ID = index;
  for (const OptionData& o : category.OptionDatas)
    if (o.UnlockType == EUnlockType::Unlocked) c.UnlockedItems.push_back(o.ID);
  if (!c.UnlockedItems.empty()) {
    // The pick comes from the IDs just gathered, so the selected item is also an owned one: with
    // free options 0, 2 and 5, one of those three.
    c.SelectedItemID = FrameWorkUtility::PickRandom(c.UnlockedItems);
  } else {
    // The configuration promises a free option per category; wear the first one rather than fail.
    eng::Log::Error("decor category {} '{}' has no free option", index, category.Name);
    c.SelectedItemID = 0;
  }
  return c;
}

void DataDecor::NewData() {
  _dataSave = DataSaveDecor{};
  DecorAsset* asset = Asset();
  // Without an asset the record stays empty; a later LoadData can still add the entries, as it
  // tops up a short list.
  if (!asset) return;
  for (int i = 0; i < asset->GetCategoryAssetCount(); ++i) {
    eng::Log::Error("======================================================  i : {}", i);
    _dataSave.CategoryDataList.push_back(FirstRunEntry(*asset->GetCategoryAssetByIndex(i), i));
  }
}

void DataDecor::LoadData() {
  auto body = DataManager::Instance()->LoadData<DataSaveDecor>(GetName());
  if (!body) {
    NewData();
    return;
  }
  _dataSave = std::move(*body);
  // With 3 stored entries and 5 categories, entries 3 and 4 are added. This works by count, so new
  // categories belong at the end of the configuration; one inserted earlier would take over
  // another category's entry.
  if (DecorAsset* asset = Asset())
    for (int i = static_cast<int>(_dataSave.CategoryDataList.size());
         i < asset->GetCategoryAssetCount(); ++i)
      _dataSave.CategoryDataList.push_back(FirstRunEntry(*asset->GetCategoryAssetByIndex(i), i));
}

void DataDecor::SaveData() { DataManager::Instance()->SaveData(GetName(), _dataSave); }

}  // namespace Decor
