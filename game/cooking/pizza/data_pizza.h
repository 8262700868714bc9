#pragma once
#include <vector>

#include "engine/platform/json_record.h"
#include "game/cooking/pizza/pizza_assets.h"
#include "game/core/data/game_data.h"

namespace Pizza {

// The pizza's unlock record: the unlocked ids of each catalogue, in unlock order.
class DataPizza : public GameData {
  ENG_COMPONENT(DataPizza, "Pizza.DataPizza")
 public:
  struct DataSavePizza {
    std::vector<int> UnlockedSauces;
    std::vector<int> UnlockedIngredients;
    std::vector<int> UnlockedSpices;
    std::vector<int> UnlockedToppings;
  };

  DataSavePizza& Save() { return _dataPizza; }

  void NewData() override;
  // Writes nothing while the catalogues are missing, so a broken file never costs a record.
  void SaveData() override;
  // A record saved before a catalogue grew gets its new free items.
  void LoadData() override;

  bool IsItemUnlocked(EItemType itemType, int id) const;
  // True when newly added (then saved).
  bool UnlockItem(EItemType itemType, int id);
  bool IsSauceUnlocked(int id) const { return IsItemUnlocked(EItemType::Sauce, id); }
  bool IsToppingUnlocked(int id) const { return IsItemUnlocked(EItemType::Topping, id); }
  bool IsIngredientUnlocked(int id) const { return IsItemUnlocked(EItemType::Ingredient, id); }
  bool IsSpicesUnlocked(int id) const { return IsItemUnlocked(EItemType::Spice, id); }
  bool UnlockSauce(int id) { return UnlockItem(EItemType::Sauce, id); }
  bool UnlockTopping(int id) { return UnlockItem(EItemType::Topping, id); }
  bool UnlockIngredient(int id) { return UnlockItem(EItemType::Ingredient, id); }
  bool UnlockSpice(int id) { return UnlockItem(EItemType::Spice, id); }

 private:
  std::vector<int>* List(EItemType itemType);
  const std::vector<int>* List(EItemType itemType) const;
  bool AddFreeItems();
  DataSavePizza _dataPizza;
};

ENG_RECORD_FIELDS(DataPizza::DataSavePizza, UnlockedSauces, UnlockedIngredients, UnlockedSpices,
                  UnlockedToppings)

}  // namespace Pizza
