#pragma once
#include <functional>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/pool/pool_manager.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/order/catalogue.h"

namespace Home {

// One reward cell of the level-up popup: an unlocked item's icon, or coins.
class LevelUpItem : public PoolElement {
  ENG_COMPONENT(LevelUpItem, "Home.LevelUpItem")
 public:
  eng::Ref<eng::Image> _iconImage;
  eng::Ref<eng::Text> _coinText;

  static LevelUpItem* Build(eng::Transform* parent);
  void SetSprite(const eng::Sprite* sprite);
  void SetCoin(int coin);
  LevelUpItem* SetActiveCoin(bool active);
};

// Shown at home after a level-up: the items the new level unlocks, the rest of the cells paying
// coins on continue.
class LevelUpPopup : public PopupBase {
  ENG_COMPONENT(LevelUpPopup, "Home.LevelUpPopup")
 public:
  static constexpr int kCoinCellFirstLevel = 500;  // each coin cell at level 2
  static constexpr int kCoinCell = 100;
  static constexpr int kCoinObjects = 10;
  static constexpr float kGrowDuration = 0.35f;

  eng::Ref<eng::RectTransform> _panel;
  eng::Ref<eng::Text> _levelText;
  eng::Ref<eng::Image> _avatarImage;
  eng::Ref<eng::Button> _continueButton;
  const eng::Sprite* _coinSprite = nullptr;
  std::vector<eng::Ref<LevelUpItem>> _levelUpItems;
  eng::Ref<Jelly::JellyAsset> _jellyAsset;  // else the data manager's
  std::function<void()> _onHidePopupAction;
  int _totalMoney = 0;

  static LevelUpPopup* Build(eng::Transform* parent, int cells = 4);

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;

  // Runs once, when the popup next closes.
  LevelUpPopup* RegisterOnHideAction(std::function<void()> callback);
  void SetUp();
  void OnContinueClicked();

 private:
  void Close();
  void ClearLevelUp();  // the flag off and saved
  bool _continuePressed = false;
};

}  // namespace Home
