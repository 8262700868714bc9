#pragma once
#include <functional>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/decor/unlock_type.h"
#include "game/core/pool/pool_manager.h"

namespace BubbleTeaGame {

// One cell of an item strip: the item's icon, a selection mark and a lock badge (ad, coin, day or
// level) with its cost. Cells are pooled and lent to a strip. The setters return the cell, so
// calls chain; the costs are written before SetUnlockType resolves the lock.
class ItemUI : public PoolElement {
  ENG_COMPONENT(ItemUI, "BubbleTeaGame.ItemUI")
 public:
  using EUnlockType = Games::Common::EUnlockType;

  // Scene data (the cell template).
  eng::Ref<eng::Button> _button;
  eng::Ref<eng::Image> _icon;
  eng::Ref<eng::GameObject> _selected;
  eng::Ref<eng::GameObject> _unlockTypeParent;
  eng::Ref<eng::GameObject> _adsIcon, _coinIcon, _dayIcon, _levelIcon;
  eng::Ref<eng::Transform> _scaler;
  eng::Ref<eng::Text> _txtCoinCost, _txtDayCost, _txtLevelCost;

  void Awake() override;

  // Icon, selection mark hidden, and the button's only listener: onClicked with this cell.
  ItemUI* Setup(const eng::Sprite* icon, std::function<void(ItemUI*)> onClicked);
  ItemUI* SetID(int id);
  // The price, kept as a number and written as plain digits.
  ItemUI* SetCoinCost(int cost);
  // Days still missing ("Day {0}").
  ItemUI* SetDayCost(int days);
  // The required profile level ("Lv. {0}").
  ItemUI* SetLevelCost(int level);
  // Resolves the lock: a Level lock opens at the required profile level, a Day lock once no day is
  // missing; then shows exactly that lock's badge (none when unlocked).
  ItemUI* SetUnlockType(EUnlockType type);
  ItemUI* SetSelected(bool selected);
  ItemUI* SetInteractable(bool interactable);
  // The button is interactable unless the lock is Day or Level.
  void Refresh();
  // Punches the icon's scale by 0.1 over 0.2 s.
  void StartClickEffect();
  // Squashes the scaler to (0.9, 1.1) and back.
  void PlayAnimation();

  int GetMoneyCost() const { return _moneyCost; }
  EUnlockType UnlockType() const { return _unlockType; }
  int GetItemID() const { return _id; }
  const eng::Sprite* GetIcon() const;
  std::string GetNameSprite() const;
  int CurrentDayCost() const { return _currentDayCost; }
  int CurrentLevelCost() const { return _currentLevelCost; }

  static constexpr float kPunch = 0.1f;
  static constexpr float kPunchDuration = 0.2f;
  static constexpr float kSquashDuration = 0.2f;

 private:
  int _id = 0;
  EUnlockType _unlockType = EUnlockType::Unlocked;
  int _moneyCost = 0;
  int _currentDayCost = 0;
  int _currentLevelCost = 0;
};

// The profile level that level locks compare with (1 without a profile service).
int CurrentProfileLevel();

}  // namespace BubbleTeaGame
