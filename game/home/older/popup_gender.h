#pragma once
#include <functional>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"

namespace Home {

// One character of the gender choice.
class GenderItem : public eng::Component {
  ENG_COMPONENT(GenderItem, "Home.GenderItem")
 public:
  eng::Ref<eng::Button> _button;
  eng::Ref<eng::Image> _selectedImage;
  const eng::Sprite* _selectedSprite = nullptr;
  const eng::Sprite* _unselectedSprite = nullptr;
  bool _isSelected = false;

  GenderItem* OnInit(std::function<void(GenderItem*)> onSelected);
  GenderItem* Selected(bool isSelected);

 private:
  eng::Connection clicked_;
};

// The choice of the main character: Next saves the chosen item's index as the character.
class PopupGender : public PopupBase {
  ENG_COMPONENT(PopupGender, "Home.PopupGender")
 public:
  eng::Ref<eng::Button> _btnNext;
  std::vector<eng::Ref<GenderItem>> _genderItems;
  eng::Ref<GenderItem> _selectedGenderItem;

  // The popup's whole look with `items` characters under `parent`.
  static PopupGender* Build(eng::Transform* parent, int items);

  void OnInit(UIManager* manager) override;
  void OnGenderSelected(GenderItem* item);
  int GetIndexSelected() const;
  void SaveSelectedGender();
  void OnButtonNextClicked();
};

}  // namespace Home
