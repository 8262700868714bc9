/*
 * Draws a random food order from the player's unlocked items and ticks its entries off as choices
 * are reported. Setup has to run first: it starts an empty list in _foodInfos, which the jelly or
 * the dalgona builder fills; before that, marking does nothing and the completion queries answer
 * false. Mark alone sets IsDone. CheckJellyMission and CheckDalgonaMission stop there, while
 * CheckMission goes on to emit OnCompleted when the last entry is done.
 */
#include "game/home/order/in_game_mission.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/random.h"
#include "game/core/data/data_manager.h"
#include "game/core/service_locator.h"
#include "game/framework/framework_utility.h"

using Games::Common::ItemAsset;

namespace {

// The component T on the template of the catalogue item with that id, or null.
template <typename T>
T* TemplateComponent(const ItemAsset* items, int id) {
  // Each link may be missing (catalogue, item, template, component) and gives null. The component
  // is read on the template itself; nothing is spawned.
  if (!items) return nullptr;
  const auto* item = items->GetItemDataByID(id);
  eng::GameObject* prefab = item ? item->Template.get() : nullptr;
  return prefab ? prefab->GetComponent<T>() : nullptr;
}

// Lives as long as the program, so FoodInfos can return a reference to it when there is no order.
const std::vector<InGameMission::FoodInfo> kNoOrder;

}  // namespace

void InGameMission::Awake() { ServiceLocator::Global()->Register<InGameMission>(this); }

EFoodType InGameMission::SessionFoodType() {
  return ServiceLocator::Global()->Get<GameSession>()->FoodType;
}

void InGameMission::Setup() {
  // Discards the old entries with their marks. HasOrder is true from here on, even if the builder
  // below returns early.
  _foodInfos.emplace();
  if (SessionFoodType() == EFoodType::Dalgona)
    SetupDalgona();
  else
    SetupJelly();
}

void InGameMission::SetupJelly() {
  auto* data = DataManager::Instance()->GetData<Jelly::JellyData>();
  if (!data || !_asset) {
    eng::Log::Error("InGameMission: no jelly catalogue or record");
    return;
  }
  auto& order = *_foodInfos;
  const int mold = data->GetRandomDataUnlocked(EFoodSubDataType::JellyMold);
  const int liquid = data->GetRandomDataUnlocked(EFoodSubDataType::JellyLiquid);
  // The picture depends on both the mold and the liquid's colour, so both ids are drawn first and
  // the two entries share it. It stays null when the liquid has no bottle component; the entries
  // are added all the same.
  const eng::Sprite* shape = nullptr;
  auto* bottle = TemplateComponent<Jelly::ILiquidColor>(
      _asset->GetItemAssetByEnum(EFoodSubDataType::JellyLiquid), liquid);
  if (bottle && _liquidMoldAsset)
    shape = _liquidMoldAsset->GetSpriteMoldShape(mold, bottle->GetColor());
  // The names are the keys Mark compares with the reported step name, so they must match what the
  // steps pass.
  order.push_back({mold, shape, EFoodType::Jelly, "Mold"});
  order.push_back({liquid, shape, EFoodType::Jelly, "Liquid"});

  const int topping = data->GetRandomDataUnlocked(EFoodSubDataType::JellyTopping);
  const ItemAsset* toppings = _asset->GetItemAssetByEnum(EFoodSubDataType::JellyTopping);
  const auto* toppingItem = toppings ? toppings->GetItemDataByID(topping) : nullptr;
  order.push_back(
      {topping, toppingItem ? toppingItem->Icon : nullptr, EFoodType::Jelly, "Topping"});

  // Half of the orders ask for glitter; glitter 0 is the plain one.
  if (eng::Random::Shared().Range(0, 2) == 0) return;
  const int glitter = data->GetRandomDataUnlocked(EFoodSubDataType::JellyBlink);
  // The order then ends with three entries; any other glitter makes a fourth.
  if (glitter == 0) return;
  auto* blink = TemplateComponent<Jelly::IBlinkAsset>(
      _asset->GetItemAssetByEnum(EFoodSubDataType::JellyBlink), glitter);
  order.push_back({glitter, blink ? blink->GetAsset() : nullptr, EFoodType::Jelly, "Blink"});
}

void InGameMission::SetupDalgona() {
  auto* data = DataManager::Instance()->GetData<Dalgona::DalgonaData>();
  if (!data || !_dalgonaAsset) {
    eng::Log::Error("InGameMission: no dalgona catalogue or record");
    return;
  }
  const int presser = data->GetRandomDataUnlocked(EFoodSubDataType::Dalgona_PrintShape);
  // ReadItems creates this catalogue as a PrintShapeAsset; for null or a plain ItemAsset the cast
  // gives null and the entry has no icon.
  auto* shapes = dynamic_cast<Dalgona::PrintShapeAsset*>(
      _dalgonaAsset->GetItemAssetByEnum(EFoodSubDataType::Dalgona_PrintShape));
  _foodInfos->push_back(
      {presser, shapes ? shapes->GetCandySprite(presser) : nullptr, EFoodType::Dalgona, "Dalgona"});
}

// Type, step name and id must all match: with liquid 2 ordered, reporting liquid 3 returns false
// and changes nothing. An entry already done still counts as a match, and no call clears a mark.
bool InGameMission::Mark(int id, std::string_view stepName, EFoodType type) {
  if (!_foodInfos) return false;
  auto it = std::ranges::find_if(*_foodInfos, [&](const FoodInfo& f) {
    return f.Type == type && f.Name == stepName && f.ID == id;
  });
  if (it == _foodInfos->end()) return false;
  it->IsDone = true;
  return true;
}

void InGameMission::CheckJellyMission(int id, std::string_view stepName) {
  Mark(id, stepName, EFoodType::Jelly);
}

void InGameMission::CheckDalgonaMission(int id, std::string_view stepName) {
  Mark(id, stepName, EFoodType::Dalgona);
}

void InGameMission::CheckMission(int id, std::string_view stepName, EFoodType type) {
  // Leaving before marking keeps OnCompleted from being raised again when a step repeats its
  // report after completion.
  if (!_foodInfos || IsCompleted()) return;
  if (Mark(id, stepName, type)) CheckCompleted();
}

// Emits on each call while the order is complete; the once-only rule is kept by CheckMission.
void InGameMission::CheckCompleted() {
  if (IsCompleted()) OnCompleted.Emit();
}

const std::vector<InGameMission::FoodInfo>& InGameMission::FoodInfos() const {
  return _foodInfos ? *_foodInfos : kNoOrder;
}

bool InGameMission::IsCompleted() const {
  // all_of is true for an empty list, so an order without entries counts as complete, whereas no
  // order at all does not.
  return _foodInfos && std::ranges::all_of(*_foodInfos, &FoodInfo::IsDone);
}

// An entry of another type makes this false, so a finished jelly order is not a correct dalgona
// one.
bool InGameMission::AllDoneOfType(EFoodType type) const {
  return _foodInfos && std::ranges::all_of(*_foodInfos, [type](const FoodInfo& f) {
           return f.Type == type && f.IsDone;
         });
}

bool InGameMission::IsCorrectJellyMission() const { return AllDoneOfType(EFoodType::Jelly); }

bool InGameMission::IsCorrectDalgonaMission() const { return AllDoneOfType(EFoodType::Dalgona); }

// Judges by the session's food type at the time of the call, not the one Setup used.
bool InGameMission::IsCorrectMission() const {
  return SessionFoodType() == EFoodType::Dalgona ? IsCorrectDalgonaMission()
                                                 : IsCorrectJellyMission();
}

const eng::Sprite* InGameMission::GetFoodInfoData(std::string_view foodName) const {
  for (const FoodInfo& f : FoodInfos())
    if (f.Name == foodName) return f.Icon;
  return nullptr;
}
