#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/localized/localize_asset.h"
#include "game/core/ui/ui_manager.h"

// One language cell of the language popup: flag, region label and selection mark.
class LanguageUIItem : public eng::Component {
  ENG_COMPONENT(LanguageUIItem, "LanguageUIItem")
 public:
  static constexpr eng::Color kOffColor{1, 0, 0, 1};
  static constexpr eng::Color kOnColor{0, 1, 0, 1};

  eng::Ref<eng::Image> _imgFlag;
  eng::Ref<eng::Text> _txtRegion;
  eng::Ref<eng::GameObject> _goSelected;
  std::optional<LanguageDataItem> _cachedData;
  bool Selected = false;

  // A cell with a button, flag, label and mark under parent.
  static LanguageUIItem* Build(eng::Transform* parent);

  const std::optional<LanguageDataItem>& Data() const { return _cachedData; }
  // With data: shown, unselected; without: hidden.
  void SetData(const LanguageDataItem* data);
  void Select(bool on);
};

namespace Home {

// The language choice: a tap switches the texts at once, the confirm button (shown after the
// first tap) stores the choice in the user record.
class PopupLanguage : public PopupBase {
  ENG_COMPONENT(PopupLanguage, "Home.PopupLanguage")
 public:
  eng::Ref<eng::Button> _btnConfirm;
  eng::Ref<LanguageUIItem> _cellItem;  // the template, inside the list container
  std::vector<eng::Ref<LanguageUIItem>> _languageList;

  // The popup with its confirm button and a template cell in a list container.
  static PopupLanguage* Build(eng::Transform* parent);

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;

  void LoadLanguage();
  void ClickLanguageItem(LanguageUIItem* cell);
  void OnButtonNextClicked();
};

}  // namespace Home

// An older language cell that no screen uses.
class LanguageItem : public eng::Component {
  ENG_COMPONENT(LanguageItem, "LanguageItem")
 public:
  eng::Ref<eng::Button> _button;
  eng::Ref<eng::Image> _boxImage;
  eng::Ref<eng::Image> _icon;
  eng::Ref<eng::Text> _titleText;
  eng::Ref<eng::GameObject> _selectedIcon;
  const eng::Sprite* _selectedBoxSprite = nullptr;
  const eng::Sprite* _unselectedBoxSprite = nullptr;
  bool _isSelected = false;

  void Init(const std::string& title, const eng::Sprite* icon, bool isSelected,
            std::function<void(LanguageItem*)> onSelected);
  void SetSelected(bool on);
};
