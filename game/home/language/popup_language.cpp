/*
 * Offers the available languages as a list of cells, applies the tapped one at once and stores it
 * when the player confirms. Build makes one template cell and styles it, and LoadLanguage clones
 * it for the entries of the localisation asset. A tap goes through ClickLanguageItem, which moves
 * the selection mark and reveals the confirm button; OnButtonNextClicked then looks for the marked
 * cell and writes its language to the user record. The selection lives in the cells' Selected
 * flags, not in the popup. LanguageItem at the end is a separate cell that reports taps through a
 * callback.
 */
#include "game/home/language/popup_language.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ads_manager.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/home/common/popup_look.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace ui = GameScenes::ui;

// Creates the parts without position or size; for the template these come from DrawLook. The names
// given here are the ones its style paths spell, so renaming a part means changing the matching
// row as well.
LanguageUIItem* LanguageUIItem::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Rect(parent, {.name = "LanguageCell"});
  root->gameObject()->AddComponent<eng::Image>();
  root->gameObject()->AddComponent<eng::Button>();
  auto* cell = root->gameObject()->AddComponent<LanguageUIItem>();
  cell->_imgFlag = ui::Part<eng::Image>(root, "Flag");
  cell->_txtRegion = ui::Part<eng::Text>(root, "Region");
  cell->_goSelected = ui::Rect(root, {.name = "Selected"})->gameObject();
  return cell;
}

void LanguageUIItem::SetData(const LanguageDataItem* data) {
  if (!data) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  // Keeps a copy, so the cell doesn't depend on the list it was filled from staying alive.
  _cachedData = *data;
  if (_imgFlag) _imgFlag->set_sprite(data->Flag);
  if (_txtRegion) {
    _txtRegion->text = data->RegionName;
    _txtRegion->color = kOffColor;
  }
  if (_goSelected) _goSelected->SetActive(false);
  // Flag, mark and label colour are reset together, which leaves the same state as Select(false).
  Selected = false;
}

void LanguageUIItem::Select(bool on) {
  Selected = on;
  if (_goSelected) _goSelected->SetActive(on);
  if (_txtRegion) _txtRegion->color = on ? kOnColor : kOffColor;
}

namespace Home {

namespace {
// Needs the finished tree, since the rows find their targets by path from the popup's root.
// Styling the template here is enough for the whole list, because the later clones copy its look.
void DrawLook(Home::PopupLanguage* p, eng::RectTransform* list) {
  Home::PopupLook::Backdrop(p);
  {
    const ui::StyleRow rows[] = {
        // The panel holds the title, the list and Confirm.
        {"Panel", {.pos = {0, 130}, .size = {900, 960}, .sprite = "home/popup_panel"}},
        {"List", {.pos = {0, 150}, .size = {800, 520}}},
        {"ButtonConfirm",
         {.name = "LanguageConfirmButton",
          .pos = {0, -230},
          .size = {460, 150},
          .sprite = "scenes/button"}},
        {"List/LanguageCell", {.size = {700, 130}, .sprite = "home/language_cell"}},
        {"List/LanguageCell/Flag", {.pos = {30, 0}, .size = {130, 90}, .anchor = {0, 0.5f}}},
        {"List/LanguageCell/Region",
         {.pos = {190, 0}, .size = {440, 110}, .anchor = {0, 0.5f}},
         ui::TextStyle{.fontSize = 52, .bold = true, .alignment = eng::TextAnchor::MiddleLeft}},
        {"List/LanguageCell/Selected",
         {.pos = {-30, 0},
          .size = {80, 80},
          .anchor = {1, 0.5f},
          .sprite = "home/check",
          .raycast = false}}};
    ui::StyleLook(p->transform(), rows);
  }
  ui::Label(p->transform(), {.name = "Title", .pos = {0, 500}, .size = {900, 110}},
            {.text = "Choose your language", .fontSize = 60, .color = ui::kInk, .bold = true});
  Home::PopupLook::ButtonLabel(p->_btnConfirm.get(), "Confirm", 52);
  ui::Column(list, {.spacing = 20, .alignment = eng::TextAnchor::UpperCenter, .padding = 50});
}
}  // namespace

PopupLanguage* PopupLanguage::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Rect(parent, {.name = "PopupLanguage"});
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  auto* p = root->gameObject()->AddComponent<PopupLanguage>();
  ui::Rect(root, {.name = "Panel"});
  eng::RectTransform* list = ui::Rect(root, {.name = "List"});
  // The template sits inside the list container because LoadLanguage places the clones under the
  // template's own parent.
  p->_cellItem = LanguageUIItem::Build(list);
  p->_btnConfirm = ui::PlainButton(root, "ButtonConfirm");
  DrawLook(p, list);
  return p;
}

void PopupLanguage::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"LanguageCell", _cellItem}, {"ButtonConfirm", _btnConfirm}});
  _btnConfirm->onClick.AddListener([this] { OnButtonNextClicked(); });
  // The template is only a pattern and must not appear as a language. Clones made from it start
  // inactive too, until SetData switches them on.
  if (_cellItem->gameObject()->activeSelf()) _cellItem->gameObject()->SetActive(false);
  LoadLanguage();
  // Nothing is selected yet, so there is nothing to confirm; the first tap on a cell brings the
  // button back.
  _btnConfirm->gameObject()->SetActive(false);
}

// Reuses the existing cells and adds only those that are lacking. With 3 cells and 5 languages it
// clones 2 more; with 5 cells and 2 languages the last 3 receive null and are hidden.
void PopupLanguage::LoadLanguage() {
  const auto* asset = DataManager::Instance()->GetAsset<LocalizeAsset>();
  static const std::vector<LanguageDataItem> kNone;
  // An absent asset counts as an empty list: no cell is cloned and the existing ones are hidden.
  const auto& list = asset ? asset->DataList : kNone;
  while (_cellItem && _languageList.size() < list.size()) {
    LanguageUIItem* cell = eng::Instantiate(_cellItem.get(), _cellItem->transform()->parent());
    // The cell's button passes the cell itself.
    if (auto* button = cell->GetComponent<eng::Button>())
      button->onClick.AddListener(
          [this, ref = eng::Ref<LanguageUIItem>(cell)] { ClickLanguageItem(ref.get()); });
    _languageList.emplace_back(cell);
  }
  for (size_t i = 0; i < _languageList.size(); ++i)
    if (LanguageUIItem* cell = _languageList[i].get())
      cell->SetData(i < list.size() ? &list[i] : nullptr);
}

void PopupLanguage::ClickLanguageItem(LanguageUIItem* cell) {
  if (!cell || !cell->Data()) return;
  const std::string language = cell->Data()->Language;
  eng::KeyText::SetLanguage(language);
  // Clearing all the cells before marking the tapped one keeps at most one selected, which the
  // search in OnButtonNextClicked relies on when it takes the first match.
  for (auto& c : _languageList)
    if (c) c->Select(false);
  cell->Select(true);
  _btnConfirm->gameObject()->SetActive(true);
  eng::Log::Info("===dev log current language = {}", language);
}

// The texts have already changed by now; this step makes the choice last. Without a selected cell,
// or without a user record, the popup closes and stores nothing.
void PopupLanguage::OnButtonNextClicked() {
  Framework::AudioHelper::PlaySound(ESound::click);
  auto it = std::ranges::find_if(_languageList, [](const auto& c) { return c && c->Selected; });
  if (it != _languageList.end() && (*it)->Data()) {
    if (auto* user = DataManager::Instance()->GetData<DataUser>()) {
      // Must be set before SetSelectedLanguage, because that call saves the record and would
      // otherwise save the previous language.
      user->DataSave().CurrentLanguage = (*it)->Data()->Language;
      user->SetSelectedLanguage(true);  // saves the record
    }
  }
  // Closing normally goes through the manager; a popup that has none hides itself directly.
  if (UiManager)
    UiManager->HidePopup<PopupLanguage>();
  else
    OnHide();
}

void PopupLanguage::OnShow() {
  PopupBase::OnShow();
  // The banner gives way to the collapsible rectangle for as long as the popup is open, and OnHide
  // reverses both.
  if (AdsManager* ads = AdsManager::instance.get()) ads->HideBanner();
  MRECCollapManager::Instance()->ShowCollap();
}

void PopupLanguage::OnHide() {
  PopupBase::OnHide();
  MRECCollapManager::Instance()->HideAndStopCollap();
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowBanner();
}

}  // namespace Home

// Each widget is optional and is skipped when not set. The callback moves into the button's
// listener, and an empty one is accepted: the tap then does nothing.
void LanguageItem::Init(const std::string& title, const eng::Sprite* icon, bool isSelected,
                        std::function<void(LanguageItem*)> onSelected) {
  if (_titleText) _titleText->text = title;
  if (_icon) _icon->set_sprite(icon);
  SetSelected(isSelected);
  if (_button)
    _button->onClick.AddListener([this, onSelected = std::move(onSelected)] {
      if (onSelected) onSelected(this);
    });
}

// Updates the flag and the look without calling the callback, so a screen can change the selection
// from inside that callback without setting off another.
void LanguageItem::SetSelected(bool on) {
  _isSelected = on;
  if (_selectedIcon) _selectedIcon->SetActive(on);
  if (_boxImage) _boxImage->set_sprite(on ? _selectedBoxSprite : _unselectedBoxSprite);
}
