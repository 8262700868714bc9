/*
 * Lets the player pick a character from a row of items and saves the pick when Next is pressed. An
 * item reports its tap to the popup, which moves the mark and keeps the chosen item; Next turns
 * that item into its position in _genderItems and stores the position. The order of the items is
 * therefore part of the saved data. Build fills the references, and OnInit then binds the clicks
 * and makes a first choice.
 */
#include "game/home/older/popup_gender.h"

#include <string>

#include "engine/render/sprite.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/decor/decor_data.h"
#include "game/core/service_locator.h"
#include "game/home/decor/decor_controller.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace Home {

namespace ui = GameScenes::ui;

namespace {
// The position is what gets saved, 0 for the girl and 1 for the boy, so swapping the two would
// change what existing saves show.
const char* const kCharacters[] = {"decor/character_girl", "decor/character_boy"};
}  // namespace

GenderItem* GenderItem::OnInit(std::function<void(GenderItem*)> onSelected) {
  // Dropping the old connection first lets OnInit be called again without one tap being reported
  // twice.
  clicked_.Disconnect();
  clicked_ = _button->onClick.AddListener(this, [this, onSelected = std::move(onSelected)] {
    Framework::AudioHelper::PlayClickWithHaptic();
    if (onSelected) onSelected(this);
  });
  return this;
}

// Changes this item only. Keeping a single item marked is the popup's job, in OnGenderSelected.
GenderItem* GenderItem::Selected(bool isSelected) {
  _isSelected = isSelected;
  if (_selectedImage) _selectedImage->set_sprite(isSelected ? _selectedSprite : _unselectedSprite);
  return this;
}

PopupGender* PopupGender::Build(eng::Transform* parent, int items) {
  eng::RectTransform* root = ui::Full(parent, "PopupGender");
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  ui::AddImage(root, "home/dim");
  auto* p = root->gameObject()->AddComponent<PopupGender>();
  eng::RectTransform* panel =
      ui::Rect(root, {.name = "Panel", .size = {900, 1000}, .sprite = "home/popup_panel"});
  ui::Label(panel, {.name = "Title", .pos = {0, 390}, .size = {800, 120}},
            {.text = "Choose your character", .fontSize = 56, .bold = true});
  eng::RectTransform* row = ui::Rect(panel, {.name = "Items", .pos = {0, 40}, .size = {820, 440}});
  auto& sprites = eng::SpriteLibrary::Instance();
  for (int i = 0; i < items; ++i) {
    eng::Button* b = ui::Button(row, {.name = "GenderItem" + std::to_string(i + 1),
                                      .size = {300, 420},
                                      .sprite = "home/gender_off"});
    // The pictures repeat when there are more items than characters: item index 2 gives 2 % 2 = 0,
    // the girl again.
    const char* character = kCharacters[i % std::size(kCharacters)];
    ui::Rect(b->transform(),
             {.name = "Character", .size = {220, 300}, .sprite = character, .raycast = false});
    auto* item = b->gameObject()->AddComponent<GenderItem>();
    item->_button = b;
    // The mark is the button's own background, swapped between the on and off sprites.
    item->_selectedImage = b->GetComponent<eng::Image>();
    item->_selectedSprite = sprites.Get("home/gender_on");
    item->_unselectedSprite = sprites.Get("home/gender_off");
    p->_genderItems.emplace_back(item);
  }
  // Two items of 300 with a gap of 60 take 660 of the row's 820.
  ui::Row(row, {.spacing = 60});
  p->_btnNext = ui::Button(panel, {.name = "GenderNextButton",
                                   .pos = {0, -360},
                                   .size = {360, 130},
                                   .color = ui::kGreen,
                                   .label = "Next",
                                   .fontSize = 52});
  return p;
}

void PopupGender::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"_btnNext", _btnNext}});
  _btnNext->onClick.AddListener(this, [this] { OnButtonNextClicked(); });
  for (auto& item : _genderItems)
    item->OnInit([this](GenderItem* chosen) { OnGenderSelected(chosen); });
  // The first item is chosen up front, so Next has something to save even if the player taps
  // nothing. An empty list is skipped.
  if (!_genderItems.empty()) OnGenderSelected(_genderItems.front().get());
}

void PopupGender::OnGenderSelected(GenderItem* item) {
  // Unmarking comes first, so tapping the marked item again turns it off and on and leaves it
  // marked. On the first call there is no previous item.
  if (GenderItem* previous = _selectedGenderItem.get()) previous->Selected(false);
  _selectedGenderItem = item;
  item->Selected(true);
}

int PopupGender::GetIndexSelected() const {
  for (size_t i = 0; i < _genderItems.size(); ++i)
    if (_genderItems[i].get() == _selectedGenderItem.get()) return static_cast<int>(i);
  // With no match the first position stands in, so the caller never has to handle -1.
  return 0;
}

void PopupGender::SaveSelectedGender() {
  const int i = GetIndexSelected();
  DataManager* dm = DataManager::Instance();
  dm->GetData<DataUser>()->SetSelectedGender(true);
  if (auto* decor = dm->GetData<Decor::DataDecor>()) {
    // The item is unlocked before it is selected, so the stored selection never points at a locked
    // one.
    decor->UnlockItem(0, i);
    decor->SetSelectedItem(0, i);
  }
  Decor::DecorController* controller = nullptr;
  // A controller is told only if one is registered; the choice is already in the data either way.
  if (ServiceLocator::Global()->TryGet(controller)) controller->OnOptionSelected(0, i);
}

void PopupGender::OnButtonNextClicked() {
  Framework::AudioHelper::PlayClickWithHaptic();
  // The choice is stored before the popup starts to close.
  SaveSelectedGender();
  OnHide();
}

}  // namespace Home
