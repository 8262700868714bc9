#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/routine.h"
#include "engine/render/particles.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/pool/pool_manager.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/order/catalogue.h"

namespace Livestream {

// One cell of the live level-up card: an item the new level unlocks.
class ItemGift : public PoolElement {
  ENG_COMPONENT(ItemGift, "Livestream.ItemGift")
 public:
  static constexpr float kPunch = 0.1f, kPunchSeconds = 0.2f;
  eng::Ref<eng::Image> _icon;
  ItemGift* SetIcon(const eng::Sprite* icon);
  ItemGift* StartShowEffect();
};

// The live show's level-up card: the avatar, "Lv.{0}" and, one every 0.2 s, a cell for each
// catalogue item unlocked at the new level (burger catalogues first, then bubble tea). Nothing
// in the live show opens it; closing it loads the home.
class PopupLevelUp : public PopupBase {
  ENG_COMPONENT(PopupLevelUp, "Livestream.PopupLevelUp")
 public:
  using Catalogues = std::vector<std::shared_ptr<Games::Common::ItemAsset>>;
  static constexpr float kCellInterval = 0.2f;

  eng::Ref<eng::Button> _btnClose;
  eng::Ref<eng::RectTransform> _avatarBox;
  eng::Ref<eng::RectTransform> _textBlank;
  eng::Ref<eng::Image> _avatar;
  eng::Ref<eng::Text> _level;
  eng::Ref<eng::ParticleSystem> _confetti;
  eng::Ref<eng::RectTransform> _container;
  std::vector<eng::Ref<ItemGift>> _itemGifts;
  // The catalogue lists searched for the level's items, in order (scene data).
  std::vector<std::function<const Catalogues*()>> _catalogueSources;

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;
  void Setup(const eng::Sprite* avatar, int level);
  void ShowAvatarBox();
  eng::Routine ShowItemUnlocked();
  void OnButtonCloseClicked();

 private:
  eng::Routine ShowSequence();
};

}  // namespace Livestream
