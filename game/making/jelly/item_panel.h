#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/order/catalogue.h"

namespace Jelly {

// The item strip of the choice steps. Raises OnSelectedItemPanel with the id of the item the
// player has obtained and chosen.
class ItemPanel : public eng::Component {
  ENG_COMPONENT(ItemPanel, "Jelly.ItemPanel")
 public:
  static constexpr float kShownY = 25;
  static constexpr float kHiddenY = -512;
  static constexpr float kSlideDuration = 0.5f;

  eng::Ref<eng::RectTransform> _itemPanelRect;
  eng::Ref<eng::CanvasGroup> _canvasGroup;
  eng::Signal<int> OnSelectedItemPanel;

  void OnInit(ScreenBase* inGameScreen, const std::string& position);
  void OnShow(std::function<void()> onCompleted = {});
  void OnHide(std::function<void()> onCompleted = {});
  void CreateItemUIList(const std::vector<std::shared_ptr<Games::Common::BaseItemData>>& list);

 private:
  eng::Ref<ScreenBase> _inGameScreen;
};

}  // namespace Jelly
