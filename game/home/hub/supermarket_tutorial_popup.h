#pragma once
#include <functional>

#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"

namespace Home {

// Introduces the supermarket after the first game; its close runs the registered action (the
// trip to the supermarket) at most once per registration.
class SupermarketTutorialPopup : public PopupBase {
  ENG_COMPONENT(SupermarketTutorialPopup, "Home.SupermarketTutorialPopup")
 public:
  static constexpr float kGrowSeconds = 0.36f;

  eng::Ref<eng::Button> _closeButton;
  eng::Ref<eng::RectTransform> _panel;
  std::function<void()> _onCloseAction;

  // The popup under `parent`, hidden until its manager initialises it.
  static SupermarketTutorialPopup* Build(eng::Transform* parent);

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  // Replaces any earlier action; returns the popup.
  SupermarketTutorialPopup* RegisterListenOnCloseTrigger(std::function<void()> action);
  void OnCloseButtonClicked();
};

}  // namespace Home
