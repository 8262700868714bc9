#include "game/home/decor/decor_panel.h"

#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/service_locator.h"
#include "game/framework/framework_utility.h"
#include "game/home/decor/decor_controller.h"
#include "game/scenes/build/ui_build.h"

using namespace eng;

namespace Decor {

namespace ui = GameScenes::ui;

// ---- CategoryItem ----

CategoryItem* CategoryItem::Build(Transform* parent) {
  GameObject* go = ui::Rect(parent, {.name = "CategoryItem"})->gameObject();
  auto* item = go->AddComponent<CategoryItem>();
  go->AddComponent<Image>();
  item->_button = go->AddComponent<Button>();
  item->_icon = ui::Rect(go->transform(), {.name = "Icon"})->gameObject()->AddComponent<Image>();
  item->_iconNoti = ui::Rect(go->transform(), {.name = "Noti"})->gameObject();
  item->_selected = ui::Rect(go->transform(), {.name = "Selected"})->gameObject();
  return item;
}

CategoryItem* CategoryItem::OnInit(std::function<void(CategoryItem*)> onClicked) {
  _button->onClick.AddListener(this, [this, f = std::move(onClicked)] { f(this); });
  return SetSelected(false);
}

CategoryItem* CategoryItem::SetSelected(bool selected) {
  if (_selected) _selected->SetActive(selected);
  if (_icon) _icon->set_sprite(selected ? _onSprite : _offSprite);
  return this;
}

CategoryItem* CategoryItem::SetIcon(const Sprite* on, const Sprite* off) {
  _onSprite = on;
  _offSprite = off;
  if (_icon) {
    _icon->set_sprite(off);
    if (off) _icon->SetNativeSize();
  }
  return this;
}

CategoryItem* CategoryItem::SetActiveNotification(bool active) {
  if (_iconNoti) _iconNoti->SetActive(active);
  return this;
}

void CategoryItem::StartClickEffect() {
  if (!_icon) return;
  Transform* t = _icon->transform();
  t->set_localScale(Vector3{1, 1, 1});
  Tweens::Kill(t);
  DOPunchScale(t, Vector3{0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
}

// ---- CategoryPanel ----

CategoryPanel* CategoryPanel::Build(Transform* parent) {
  GameObject* go = ui::Rect(parent, {.name = "CategoryPanel"})->gameObject();
  auto* panel = go->AddComponent<CategoryPanel>();
  panel->_contentParent = ui::Rect(go->transform(), {.name = "Content"})->gameObject()->transform();
  return panel;
}

void CategoryPanel::OnInit(DecorPanel* panel) {
  _decorPanel = panel;
  Setup();
}

void CategoryPanel::Setup() {
  _categoryItems.clear();
  DecorAsset* asset = DataManager::Instance()->GetAsset<DecorAsset>();
  for (int i = 0; asset && i < asset->GetCategoryAssetCount(); ++i) {
    const CategoryAsset* category = asset->GetCategoryAssetByIndex(i);
    CategoryItem* item = CategoryItem::Build(_contentParent ? _contentParent.get() : transform());
    item->transform()->set_localScale(Vector3{1, 1, 1});
    _categoryItems.emplace_back(item);
    item->OnInit([this](CategoryItem* c) { OnCategoryItemClicked(c); });
    item->SetIcon(category->OnIcon, category->OffIcon);
  }
  Refresh();
}

void CategoryPanel::SelectDefaultCategory() {
  if (!_categoryItems.empty()) SelectedCategory(_categoryItems.front().get());
  Refresh();
}

void CategoryPanel::SelectedCategory(CategoryItem* item) {
  if (_selectedCategoryItem) _selectedCategoryItem->SetSelected(false);
  _selectedCategoryItem = item;
  item->SetSelected(true);
  int index = 0;
  while (index < static_cast<int>(_categoryItems.size()) &&
         _categoryItems[static_cast<size_t>(index)].get() != item)
    ++index;
  OptionPanel* options = _decorPanel ? _decorPanel->optionPanel() : nullptr;
  if (!options) return;
  // Saved option IDs are cell positions.
  options->Setup(index)->SelectedOptionItemByIndex(
      DataManager::Instance()->GetData<DataDecor>()->GetSelectedItem(index));
}

void CategoryPanel::Refresh() {
  DecorController* controller = nullptr;
  ServiceLocator::Global()->TryGet(controller);
  bool any = false;
  for (size_t i = 0; i < _categoryItems.size(); ++i) {
    const bool badge = controller && controller->CanAnyBuyOption(static_cast<int>(i));
    _categoryItems[i]->SetActiveNotification(badge);
    any = any || badge;
  }
  if (_decorPanel) _decorPanel->SetActiveIconNoti(any);
}

void CategoryPanel::OnCategoryItemClicked(CategoryItem* item) {
  Refresh();
  Framework::AudioHelper::PlaySound(ESound::click);
  Framework::VibrationManager::Instance()->Haptic(
      Framework::VibrationManager::EHapticType::LightImpact);
  item->StartClickEffect();
  SelectedCategory(item);
}

// ---- DecorPanel ----

DecorPanel* DecorPanel::Build(Transform* parent) {
  GameObject* go = ui::Rect(parent, {.name = "DecorPanel"})->gameObject();
  auto* panel = go->AddComponent<DecorPanel>();
  GameObject* sheet =
      ui::Rect(go->transform(), {.name = "Sheet", .size = {1080, 800}})->gameObject();
  panel->_panel = sheet->GetComponent<RectTransform>();
  panel->_canvasGroup = sheet->AddComponent<CanvasGroup>();
  panel->_categoryPanel = CategoryPanel::Build(sheet->transform());
  panel->_optionPanel = OptionPanel::Build(sheet->transform());
  panel->_btnClose = ui::PlainButton(sheet->transform(), "BtnClose");
  panel->_closeButton = ui::PlainButton(go->transform(), "CloseButton");
  panel->_iconNoti = ui::Rect(go->transform(), {.name = "DecorNoti"})->gameObject();
  return panel;
}

void DecorPanel::OnInit() {
  _categoryPanel->_decorPanel = this;
  _categoryPanel->Setup();
  _optionPanel->OnInit();
  _optionPanel->OnCategoriesChanged = [tabs = _categoryPanel] {
    if (tabs) tabs->Refresh();
  };
  _btnClose->onClick.AddListener(this, [this] { OnButtonCloseClicked(); });
  if (_closeButton) _closeButton->onClick.AddListener(this, [this] { OnButtonCloseClicked(); });
  const Vector2 start = _panel->anchoredPosition();
  _initialPosition = Vector3{start.x, start.y, 0};
  _hideYPosition = start.y - (_panel->rect().height + _yOffset);
  _panel->set_anchoredPosition({start.x, _hideYPosition});
  FrameWorkUtility::SetActive(_canvasGroup.get(), false, 0);
}

void DecorPanel::OnShow() {
  FrameWorkUtility::SetActive(_canvasGroup.get(), true, 0);
  Tweens::Kill(_panel.get());
  DOAnchorPos(_panel.get(), {_initialPosition.x, _initialPosition.y}, kSlideDuration);
  _categoryPanel->SelectDefaultCategory();
  if (OnShowPanel) OnShowPanel(kSlideDuration);
}

void DecorPanel::OnHide() {
  Tweens::Kill(_panel.get());
  Ref<CanvasGroup> group = _canvasGroup;
  DOAnchorPos(_panel.get(), {_initialPosition.x, _hideYPosition}, kSlideDuration)
      .OnComplete([group] {
        if (group) FrameWorkUtility::SetActive(group.get(), false, 0);
      });
  if (OnHidePanel) OnHidePanel(kSlideDuration);
}

void DecorPanel::OnButtonCloseClicked() {
  Framework::AudioHelper::PlaySound(ESound::click);
  OnHide();
}

void DecorPanel::SetActiveIconNoti(bool active) {
  if (_iconNoti) _iconNoti->SetActive(active);
}

}  // namespace Decor
