/*
 * Keeps the player's pizza unlocks as four id lists and moves them to and from storage through
 * DataManager. A new record and a loaded one both pass through AddFreeItems, which merges in the
 * catalogues' free entries without duplicates. Queries and unlocks pick their list by EItemType
 * through List, and an unlock that adds an id goes straight on to SaveData.
 */
#include "game/cooking/pizza/data_pizza.h"

#include <algorithm>

#include "game/core/data/data_manager.h"

namespace Pizza {

namespace {
template <class Asset>
bool AddFree(const Asset* asset, std::vector<int>& list) {
  // False tells the caller that the catalogue is missing; the list is then left as it was.
  if (!asset) return false;
  for (const auto& c : asset->Contents)
    if (c && c->UnlockType == Games::Common::EUnlockType::Unlocked &&
        std::ranges::find(list, c->ID) == list.end())
      list.push_back(c->ID);
  return true;
}
}  // namespace

bool DataPizza::AddFreeItems() {
  DataManager* dm = DataManager::Instance();
  bool all = AddFree(dm->GetAsset<SauceAsset>(), _dataPizza.UnlockedSauces);
  // The call stands to the left of && so that it runs even when an earlier catalogue was missing.
  all = AddFree(dm->GetAsset<IngredientAsset>(), _dataPizza.UnlockedIngredients) && all;
  all = AddFree(dm->GetAsset<SpiceAsset>(), _dataPizza.UnlockedSpices) && all;
  all = AddFree(dm->GetAsset<ToppingAsset>(), _dataPizza.UnlockedToppings) && all;
  return all;
}

void DataPizza::NewData() {
  _dataPizza = {};
  AddFreeItems();
}

void DataPizza::SaveData() {
  DataManager* dm = DataManager::Instance();
  // The pizza catalogue reader returns all four catalogues or none, so the sauce one answers for
  // the rest.
  if (!dm->GetAsset<SauceAsset>()) return;
  dm->SaveData(GetName(), _dataPizza);
}

void DataPizza::LoadData() {
  auto body = DataManager::Instance()->LoadData<DataSavePizza>(GetName());
  if (!body) {
    NewData();
    return;
  }
  _dataPizza = std::move(*body);
  AddFreeItems();
}

std::vector<int>* DataPizza::List(EItemType itemType) {
  return const_cast<std::vector<int>*>(std::as_const(*this).List(itemType));
}

const std::vector<int>* DataPizza::List(EItemType itemType) const {
  switch (itemType) {
    case EItemType::Sauce:
      return &_dataPizza.UnlockedSauces;
    case EItemType::Topping:
      return &_dataPizza.UnlockedToppings;
    case EItemType::Ingredient:
      return &_dataPizza.UnlockedIngredients;
    case EItemType::Spice:
      return &_dataPizza.UnlockedSpices;
  }
  // A value outside the enum has no list: it reads as locked and cannot be unlocked.
  return nullptr;
}

bool DataPizza::IsItemUnlocked(EItemType itemType, int id) const {
  const std::vector<int>* list = List(itemType);
  return list && std::ranges::find(*list, id) != list->end();
}

bool DataPizza::UnlockItem(EItemType itemType, int id) {
  std::vector<int>* list = List(itemType);
  if (!list || std::ranges::find(*list, id) != list->end()) return false;
  list->push_back(id);
  SaveData();
  return true;
}

}  // namespace Pizza
