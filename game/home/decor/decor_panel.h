#pragma once
#include <functional>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/canvas.h"
#include "game/home/decor/option_panel.h"

namespace Decor {

class DecorPanel;

// One category tab.
class CategoryItem : public eng::Component {
  ENG_COMPONENT(CategoryItem, "Decor.CategoryItem")
 public:
  eng::Ref<eng::Button> _button;
  eng::Ref<eng::Image> _icon;
  eng::Ref<eng::GameObject> _iconNoti;
  eng::Ref<eng::GameObject> _selected;
  const eng::Sprite* _onSprite = nullptr;
  const eng::Sprite* _offSprite = nullptr;

  static CategoryItem* Build(eng::Transform* parent);

  CategoryItem* OnInit(std::function<void(CategoryItem*)> onClicked);
  CategoryItem* SetSelected(bool selected);
  CategoryItem* SetIcon(const eng::Sprite* on, const eng::Sprite* off);
  CategoryItem* SetActiveNotification(bool active);
  void StartClickEffect();
};

// The tab row; a tab's position is its category index.
class CategoryPanel : public eng::Component {
  ENG_COMPONENT(CategoryPanel, "Decor.CategoryPanel")
 public:
  eng::Ref<eng::Transform> _contentParent;
  std::vector<eng::Ref<CategoryItem>> _categoryItems;
  eng::Ref<CategoryItem> _selectedCategoryItem;
  eng::Ref<DecorPanel> _decorPanel;

  static CategoryPanel* Build(eng::Transform* parent);

  void OnInit(DecorPanel* panel);
  void Setup();
  void SelectDefaultCategory();
  void SelectedCategory(CategoryItem* item);
  // Tab badges from the global controller; the decor button's badge while any tab shows one.
  void Refresh();
  void OnCategoryItemClicked(CategoryItem* item);
};

// The dressing-up sheet sliding up from the bottom of the home screen.
class DecorPanel : public eng::Component {
  ENG_COMPONENT(DecorPanel, "Decor.DecorPanel")
 public:
  static constexpr float kSlideDuration = 0.36f;

  eng::Ref<eng::RectTransform> _panel;
  eng::Ref<eng::CanvasGroup> _canvasGroup;
  eng::Ref<CategoryPanel> _categoryPanel;
  eng::Ref<OptionPanel> _optionPanel;
  eng::Ref<eng::GameObject> _iconNoti;
  eng::Ref<eng::Button> _btnClose;
  eng::Ref<eng::Button> _closeButton;
  float _yOffset = 200;
  eng::Vector3 _initialPosition{};
  float _hideYPosition = 0;
  // Raised with the slide duration when the sheet starts to show or to hide; the home screen and
  // the home scene's controller listen.
  eng::Signal<float> OnShowPanel;
  eng::Signal<float> OnHidePanel;

  static DecorPanel* Build(eng::Transform* parent);

  CategoryPanel* categoryPanel() const { return _categoryPanel.get(); }
  OptionPanel* optionPanel() const { return _optionPanel.get(); }

  void OnInit();
  void OnShow();
  void OnHide();
  void OnButtonCloseClicked();
  void SetActiveIconNoti(bool active);
};

}  // namespace Decor
