/*
 * Runs the sliding decor sheet: a row of category tabs and the options of the chosen category.
 * DecorPanel holds the parts and connects them in OnInit, which has to run once, after Build and
 * before the first OnShow. Picking a tab makes CategoryPanel fill the option panel and select the
 * saved choice there; a change reported by the option panel leads back to CategoryPanel::Refresh.
 * Refresh asks the DecorController which categories offer something affordable and sets the badges
 * on the tabs and the panel.
 */
#include "game/home/decor/decor_panel.h"

#include "engine/input/input.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "engine/ui/layout.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/service_locator.h"
#include "game/framework/framework_utility.h"
#include "game/home/decor/decor_controller.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

using namespace eng;

namespace Decor {

namespace ui = GameScenes::ui;

// ---- CategoryItem ----

CategoryItem* CategoryItem::Build(Transform* parent) {
  RectTransform* rt =
      ui::Rect(parent, {.name = "CategoryItem", .size = {136, 136}, .sprite = "decor/tab"});
  auto* item = rt->gameObject()->AddComponent<CategoryItem>();
  item->_button = rt->gameObject()->AddComponent<Button>();
  item->_icon =
      ui::AddImage(ui::Rect(rt, {.name = "Icon", .size = {100, 100}}), "", Color::white(), false);
  // Raycasts are off on this frame and on the badge, so taps on them reach the tab's button.
  item->_selected = ui::Rect(rt, {.name = "Selected",
                                  .size = {136, 136},
                                  .sprite = "decor/tab_selected",
                                  .raycast = false})
                        ->gameObject();
  item->_iconNoti = ui::Rect(rt, {.name = "Noti",
                                  .pos = {4, 4},
                                  .size = {44, 44},
                                  .anchor = {1, 1},
                                  .sprite = "home/badge",
                                  .raycast = false})
                        ->gameObject();
  return item;
}

CategoryItem* CategoryItem::OnInit(std::function<void(CategoryItem*)> onClicked) {
  // Adds a listener at every call, so an item is to be initialised once; after a second call each
  // tap would be reported twice.
  _button->onClick.AddListener(this, [this, f = std::move(onClicked)] { f(this); });
  return SetSelected(false);
}

CategoryItem* CategoryItem::SetSelected(bool selected) {
  if (_selected) _selected->SetActive(selected);
  if (_icon) _icon->set_sprite(selected ? _onSprite : _offSprite);
  return this;
}

// Meant for an unselected tab, as it shows the off picture until the next SetSelected. The icon
// takes the off sprite's native size and SetSelected does not resize it, so the on picture is
// drawn in the same rectangle.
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
  // Back to full size first: a second tap during a punch would otherwise start from a distorted
  // scale and settle there.
  t->set_localScale(Vector3{1, 1, 1});
  Tweens::Kill(t);
  DOPunchScale(t, Vector3{0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
}

// ---- CategoryPanel ----

CategoryPanel* CategoryPanel::Build(Transform* parent) {
  RectTransform* rt = ui::Rect(
      parent, {.name = "CategoryPanel", .pos = {0, -22}, .size = {1040, 140}, .anchor = {0.5f, 1}});
  auto* panel = rt->gameObject()->AddComponent<CategoryPanel>();
  RectTransform* content = ui::Full(rt, "Content");
  ui::Row(content, {.spacing = 12});  // the tabs, made when the panel initialises
  panel->_contentParent = content;
  return panel;
}

void CategoryPanel::OnInit(DecorPanel* panel) {
  _decorPanel = panel;
  Setup();
}

// Builds one tab per category in asset order, so a tab's position in _categoryItems is its
// category index; SelectedCategory and Refresh depend on that. Clearing the list drops references
// and not the tab objects, so this is to run once per panel.
void CategoryPanel::Setup() {
  _categoryItems.clear();
  DecorAsset* asset = DataManager::Instance()->GetAsset<DecorAsset>();
  for (int i = 0; asset && i < asset->GetCategoryAssetCount(); ++i) {
    const CategoryAsset* category = asset->GetCategoryAssetByIndex(i);
    CategoryItem* item = CategoryItem::Build(_contentParent ? _contentParent.get() : transform());
    item->gameObject()->set_name("CategoryTab" + std::to_string(i));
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
  // The old tab goes off before the new one goes on, so picking the selected tab again leaves it
  // on.
  if (_selectedCategoryItem) _selectedCategoryItem->SetSelected(false);
  _selectedCategoryItem = item;
  item->SetSelected(true);
  // Derives the category index from the tab's position: the third tab gives 2. The same index then
  // addresses the option panel and the saved choice.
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

// Asks anew at each call, since coins and owned options change. Until a DecorController is
// registered the badges stay off. The panel's own badge is on when at least one tab has one.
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
  RectTransform* root = ui::Full(parent, "DecorPanel");
  auto* panel = root->gameObject()->AddComponent<DecorPanel>();
  // The fade group holds the whole panel, so the tap-outside button goes with the sheet.
  panel->_canvasGroup = root->gameObject()->AddComponent<CanvasGroup>();
  // A clear button over the whole reference area. It is made before the sheet, which therefore
  // lies on top and keeps taps on itself from closing the panel.
  panel->_closeButton = ui::Button(root, {.name = "DecorCloseArea",
                                          .size = {kReferenceWidth, kReferenceHeight},
                                          .sprite = "",
                                          .color = Color::clear()});
  panel->_panel = ui::Rect(
      root, {.name = "Sheet", .size = {1080, 800}, .anchor = {0.5f, 0}, .sprite = "decor/sheet"});
  panel->_categoryPanel = CategoryPanel::Build(panel->_panel.get());
  panel->_optionPanel = OptionPanel::Build(panel->_panel.get());
  panel->_btnClose = ui::Button(panel->_panel.get(), {.name = "DecorCloseButton",
                                                      .pos = {-20, 90},
                                                      .size = {110, 110},
                                                      .anchor = {1, 1},
                                                      .sprite = "common/close",
                                                      .label = "X",
                                                      .fontSize = 52});
  panel->_iconNoti =
      ui::Rect(root,
               {.name = "DecorNoti", .size = {64, 64}, .sprite = "home/badge", .raycast = false})
          ->gameObject();
  return panel;
}

void DecorPanel::OnInit() {
  // The steps below, OnShow and OnHide use these references without testing them, so each has to
  // be set by now.
  GameScenes::CheckWired(TypeName(), {{"_panel", _panel},
                                      {"_canvasGroup", _canvasGroup},
                                      {"_categoryPanel", _categoryPanel},
                                      {"_optionPanel", _optionPanel},
                                      {"_btnClose", _btnClose},
                                      {"_closeButton", _closeButton},
                                      {"_iconNoti", _iconNoti}});
  // Set before Setup, because the Refresh that ends it passes the badge state on to this panel.
  _categoryPanel->_decorPanel = this;
  _categoryPanel->Setup();
  _optionPanel->OnInit();
  // Holds its own reference to the tabs and tests it at each call, so the callback does nothing
  // once they are gone.
  _optionPanel->OnCategoriesChanged = [tabs = _categoryPanel] {
    if (tabs) tabs->Refresh();
  };
  _btnClose->onClick.AddListener(this, [this] { OnButtonCloseClicked(); });
  _closeButton->onClick.AddListener(this, [this] { OnButtonCloseClicked(); });
  // The placed position is the open one, so it is read before the sheet moves. Hidden, the sheet
  // lies lower by its height plus _yOffset: from y 0, with a height of 800 and an offset of 50, it
  // goes to -850. A second run would take -850 as the open position.
  const Vector2 start = _panel->anchoredPosition();
  _initialPosition = Vector3{start.x, start.y, 0};
  _hideYPosition = start.y - (_panel->rect().height + _yOffset);
  _panel->set_anchoredPosition({start.x, _hideYPosition});
  FrameWorkUtility::SetActive(_canvasGroup.get(), false, 0);
}

void DecorPanel::OnShow() {
  FrameWorkUtility::SetActive(_canvasGroup.get(), true, 0);
  // A hide may still be sliding. Left alive it would pull against this tween and, on finishing,
  // switch the group off under the open sheet.
  Tweens::Kill(_panel.get());
  DOAnchorPos(_panel.get(), {_initialPosition.x, _initialPosition.y}, kSlideDuration);
  // Each opening starts on the first tab, whatever was selected when the sheet was last closed.
  _categoryPanel->SelectDefaultCategory();
  OnShowPanel.Emit(kSlideDuration);
}

void DecorPanel::OnHide() {
  Tweens::Kill(_panel.get());
  // The callback captures the group alone and tests it, because the panel may be destroyed before
  // the slide ends. The group stays on until then, or the sheet would vanish instead of sliding
  // out.
  Ref<CanvasGroup> group = _canvasGroup;
  DOAnchorPos(_panel.get(), {_initialPosition.x, _hideYPosition}, kSlideDuration)
      .OnComplete([group] {
        if (group) FrameWorkUtility::SetActive(group.get(), false, 0);
      });
  OnHidePanel.Emit(kSlideDuration);
}

void DecorPanel::OnButtonCloseClicked() {
  Framework::AudioHelper::PlaySound(ESound::click);
  OnHide();
}

void DecorPanel::SetActiveIconNoti(bool active) { _iconNoti->SetActive(active); }

}  // namespace Decor
