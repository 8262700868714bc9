#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/signal.h"
#include "engine/render/sprite.h"
#include "game/core/comments/comment_asset.h"
#include "game/core/data/game_data.h"
#include "game/core/session/game_session.h"
#include "game/home/order/catalogue.h"

// The viewer's food order for the next making game: drawn by the preparation popup, marked by the
// games' choice steps and read by the live show's reward. Kept alive across scene changes and
// registered on the global locator. Held in memory only.
class InGameMission : public eng::Component {
  ENG_COMPONENT(InGameMission, "InGameMission")
 public:
  struct FoodInfo {
    int ID = 0;
    const eng::Sprite* Icon = nullptr;
    EFoodType Type = EFoodType::None;
    std::string Name;  // the step that fills it: "Mold", "Liquid", "Topping", "Blink", "Dalgona"
    bool IsDone = false;
  };

  // Raised when CheckMission completes the order.
  static inline eng::Signal<> OnCompleted;

  // Scene data.
  eng::Ref<Jelly::JellyAsset> _asset;
  eng::Ref<DalgonaAsset> _dalgonaAsset;
  eng::Ref<Jelly::LiquidMoldAsset> _liquidMoldAsset;

  std::string ViewerName;
  const eng::Sprite* ViewerAvatar = nullptr;

  void Awake() override;

  // Replaces the order with a new one for the session's food type (Dalgona, otherwise jelly).
  void Setup();
  // Mark the first matching item done; no completion event.
  void CheckJellyMission(int id, std::string_view stepName);
  void CheckDalgonaMission(int id, std::string_view stepName);
  // Marks the first matching item and raises OnCompleted when that completes the order; nothing
  // once the order is complete. The asset is not read.
  template <typename Asset>
  void CheckMission(Asset&& /*gameAsset*/, int id, std::string_view stepName, EFoodType type) {
    CheckMission(id, stepName, type);
  }
  void CheckMission(int id, std::string_view stepName, EFoodType type);
  void CheckCompleted();

  // Before the first order: no order, nothing is done or correct.
  bool HasOrder() const { return _foodInfos.has_value(); }
  const std::vector<FoodInfo>& FoodInfos() const;
  bool IsCompleted() const;
  bool IsCorrectMission() const;
  bool IsCorrectJellyMission() const;
  bool IsCorrectDalgonaMission() const;
  // The icon of the first item of that name, or null.
  const eng::Sprite* GetFoodInfoData(std::string_view foodName) const;

 private:
  void SetupJelly();
  void SetupDalgona();
  bool Mark(int id, std::string_view stepName, EFoodType type);
  bool AllDoneOfType(EFoodType type) const;
  static EFoodType SessionFoodType();

  std::optional<std::vector<FoodInfo>> _foodInfos;
};
