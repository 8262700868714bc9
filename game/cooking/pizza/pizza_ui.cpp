/*
 * Runs the pizza game's item strip, its next button, the purchase popup and the completion popup.
 * GenItem builds one ItemContent per entry, taking the saved record before the entry's own lock. A
 * click on a cell either picks the item, plays an advert, or opens PopupBuyConfirm, and each
 * successful path ends in the same handler, which passes the id to the callback given to GenItem.
 * PopupPizzaCompleted closes the making stage by handing over to PizzaGameManager.
 */
#include "game/cooking/pizza/pizza_ui.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/cooking/pizza/data_pizza.h"
#include "game/cooking/pizza/pizza_game_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"
#include "game/core/ui/completion_glow.h"
#include "game/framework/extensions.h"
#include "game/home/mission/daily_mission_manager.h"
#include "game/home/order/popup_mission.h"
#include "game/home/settings/popup_setting.h"
#include "uikit/wiring.h"

namespace Pizza {

namespace {
using EUnlockType = Games::Common::EUnlockType;
// Seconds for the shared pop, punch and pulse tweens of the buttons and popups.
constexpr float kPop = 0.36f;

void Feedback() {
  Framework::AudioHelper::PlaySound(ESound::click);
  Framework::VibrationManager::Instance()->Haptic(
      Framework::VibrationManager::EHapticType::LightImpact);
}
// Callers test the result before use, so a missing record only skips the saving.
DataPizza* Record() { return DataManager::Instance()->GetData<DataPizza>(); }
DataUser* User() { return DataManager::Instance()->GetData<DataUser>(); }
void SetActive(const eng::Ref<eng::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}
void Punch(eng::Transform* t) { eng::DOPunchScale(t, {0.1f, 0.1f, 0.1f}, kPop, 10, 1); }
}  // namespace

// ---- ItemContent ----

void ItemContent::Initialized(ItemHandler onClickedHandler) {
  _handler = std::move(onClickedHandler);
  SetActive(_selected, false);
  if (eng::Button* b = _selectedButton.get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, [this] { OnClicked(); });
  }
}

// Sets all three badges together, so switching from one lock to another cannot leave the earlier
// badge behind.
void ItemContent::Badges(bool ad, bool coin, bool day) {
  SetActive(_adGo, ad);
  SetActive(_coinGo, coin);
  SetActive(_dayGo, day);
}

ItemContent* ItemContent::Unlocked() {
  Badges(false, false, false);
  return this;
}
ItemContent* ItemContent::LockedByAd() {
  Badges(true, false, false);
  return this;
}
// The price is kept because the click handler and the purchase both read it later.
ItemContent* ItemContent::LockedByCoin(int coin) {
  _price = coin;
  if (_coinText) _coinText->text = std::to_string(coin);
  Badges(false, true, false);
  return this;
}
// Takes the days still to wait, not the day of release. It is stored before the early return
// because OnClicked tests it. An entry costing 3 days with 1 played shows "Day 2"; with 5 played
// the value is -2 and the badges disappear. The status stays Day, so the first click still records
// the unlock.
ItemContent* ItemContent::LockedByDay(int day) {
  _day = day;
  if (day <= 0) return Unlocked();
  if (_dayText) _dayText->text = "Day " + std::to_string(day);
  Badges(false, false, true);
  return this;
}
ItemContent* ItemContent::SetItemType(EItemType type) {
  _itemType = type;
  return this;
}
ItemContent* ItemContent::SetItem(const eng::Sprite* icon) {
  if (_iconImage) _iconImage->set_sprite(icon);
  return this;
}
ItemContent* ItemContent::SetId(int id) {
  _id = id;
  return this;
}
ItemContent* ItemContent::SetStatus(EUnlockType status) {
  _status = status;
  return this;
}
ItemContent* ItemContent::SetSelected(bool selected) {
  SetActive(_selected, selected);
  return this;
}

void ItemContent::StartClickEffect() {
  eng::Transform* icon = _iconImage ? _iconImage->transform() : nullptr;
  if (!icon) return;
  // Resetting the scale and killing the old punch keeps fast clicks from adding up to a distorted
  // icon.
  icon->set_localScale({1, 1, 1});
  eng::Tweens::Kill(icon);
  eng::DOPunchScale(icon, {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
}

// Acts on the current lock status. Only Unlocked leads straight to the handler; the other cases
// must first satisfy their condition, and Level ignores the click.
void ItemContent::OnClicked() {
  StartClickEffect();
  // Status and record are updated before the handler runs, so whoever is told of the pick already
  // sees the item as unlocked.
  auto unlockAndPick = [this] {
    Unlocked();
    _status = EUnlockType::Unlocked;
    if (DataPizza* r = Record()) r->UnlockItem(_itemType, _id);
    if (_handler) _handler(_itemType, _id);
  };
  switch (_status) {
    case EUnlockType::Unlocked:
      if (_handler) _handler(_itemType, _id);
      return;
    case EUnlockType::Ads:
      // The reward can arrive after GenItem has destroyed this cell. The lambda inside uses a
      // plain this, so the Ref must be tested before it is called.
      AdServices::Rewarded().ShowRewardVideo(
          [self = eng::Ref<ItemContent>(this), unlockAndPick] {
            if (self) unlockAndPick();
          },
          "");
      return;
    case EUnlockType::Coin: {
      DataUser* user = User();
      // Without a user or with too little money the click ends here, with no popup.
      if (!user || user->GetMoney() < _price) return;
      auto* popup =
          ServiceLocator::ForSceneOf(this)->Get<IUIManager>()->ShowPopup<PopupBuyConfirm>();
      // The popup gets this cell and its handler, and does the paying, unlocking and picking
      // itself.
      if (popup) popup->Setup(_iconImage ? _iconImage->sprite() : nullptr, _price, this, _handler);
      return;
    }
    case EUnlockType::Day:
      // _day holds the days left, so a click counts once it has reached zero or less.
      if (_day > 0) return;
      unlockAndPick();
      return;
    case EUnlockType::Level:
      return;
  }
}

// ---- ScreenInGame ----

void ScreenInGame::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_title", _title},
                                      {"_tutorialText", _tutorialText},
                                      {"_panel", _panel},
                                      {"_container", _container},
                                      {"_cellTemplate", _cellTemplate},
                                      {"_scroll", _scroll},
                                      {"_nextButton", _nextButton},
                                      {"_leftButton", _leftButton},
                                      {"_rightButton", _rightButton},
                                      {"_btnMission", _btnMission},
                                      {"_btnSettings", _btnSettings}});
}

// Wires the buttons once and leaves the screen with its next button, tutorial text and panel
// hidden until they are asked for.
void ScreenInGame::OnInit(UIManager* manager) {
  ScreenBase::OnInit(manager);
  _nextButton->onClick.AddListener(this, [this] {
    Feedback();
    // Hidden at once: one press ends one step.
    if (!_nextButton->gameObject()->activeSelf()) return;
    SetActiveNextButton(false);
    OnNextButtonClicked.Emit();
  });
  _leftButton->onClick.AddListener(this, [this] {
    Feedback();
    // Blocked until the scroll has finished, when UpdateButtonState enables both arrows again.
    _leftButton->interactable = false;
    _scroll->MoveLeft([this] { UpdateButtonState(); });
  });
  _rightButton->onClick.AddListener(this, [this] {
    Feedback();
    _rightButton->interactable = false;
    _scroll->MoveRight(static_cast<int>(_itemContents.size()), [this] { UpdateButtonState(); });
  });
  _btnMission->OnInit([this] { OnButtonMissionClicked(); });
  _btnSettings->onClick.AddListener(this, [this] { OnButtonSettingsClicked(); });
  _nextButton->gameObject()->SetActive(false);
  SetActiveTextTutorial(false);
  SetActivePanel(false, 0);
}

void ScreenInGame::OnButtonMissionClicked() {
  Feedback();
  if (UiManager) UiManager->ShowPopup<Games::PopupMission>();
}

void ScreenInGame::OnButtonSettingsClicked() {
  Feedback();
  if (UiManager) UiManager->ShowPopup<PopupSetting>();
}

// Rebuilds the strip for one kind of item. Pointers to earlier cells become invalid here, and the
// new callback replaces the old one.
void ScreenInGame::GenItem(
    EItemType itemType, const std::vector<std::shared_ptr<Games::Common::BaseItemData>>& contents,
    std::function<void(int)> onSelectedItem) {
  _onSelectedItemTrigger = std::move(onSelectedItem);
  // The old cells must be gone before new ones are laid out in the same container.
  for (auto& c : _itemContents)
    if (c) eng::Object::DestroyImmediate(c->gameObject());
  _itemContents.clear();
  DataPizza* record = Record();
  DataUser* user = User();
  // Without user data no days count as played, so day locks show their full wait.
  int daysPlayed = user ? user->GetTimePlayed() : 0;
  int index = 0;
  for (const auto& entry : contents) {
    // Skipped entries do not advance index, so they leave no gap in the strip.
    if (!entry) continue;
    eng::GameObject* go = eng::Instantiate(_cellTemplate.get(), _container.get());
    go->set_name("ItemCell" + std::to_string(index));
    // Cells are 220 apart, starting half a cell in: x is 110, 330, 550 and so on.
    if (auto* rt = dynamic_cast<eng::RectTransform*>(go->transform()))
      rt->set_anchoredPosition({110.0f + 220.0f * static_cast<float>(index), 0});
    ++index;
    auto* cell = go->GetComponent<ItemContent>();
    cell->SetItemType(itemType)->SetId(entry->ID)->SetItem(entry->Icon);
    cell->Initialized([this](EItemType t, int id) { OnItemClickedHandler(t, id); });
    _itemContents.emplace_back(cell);
    // A saved unlock wins over the entry's own lock, so paid or earned items stay open.
    if (record && record->IsItemUnlocked(itemType, entry->ID)) {
      cell->SetStatus(EUnlockType::Unlocked)->Unlocked();
      continue;
    }
    cell->SetStatus(entry->UnlockType);
    switch (entry->UnlockType) {
      case EUnlockType::Unlocked:
        cell->Unlocked();
        break;
      case EUnlockType::Ads:
        cell->LockedByAd();
        break;
      case EUnlockType::Coin:
        cell->LockedByCoin(entry->MoneyCost);
        break;
      case EUnlockType::Day:
        cell->LockedByDay(entry->DayCost - daysPlayed);
        break;
      case EUnlockType::Level:
        break;  // the template's badges stay
    }
  }
  // Width follows the cells created, for example 3 * 220 = 660; the height is left alone.
  _container->set_sizeDelta({220.0f * static_cast<float>(index), _container->sizeDelta().y});
  // The scroll is reset first because UpdateButtonState reads its target index.
  _scroll->ResetScroll();
  UpdateButtonState();
}

void ScreenInGame::OnItemClickedHandler(EItemType /*itemType*/, int id) {
  Feedback();
  if (_onSelectedItemTrigger) _onSelectedItemTrigger(id);
}

// An arrow is visible only when there is something to scroll to on its side. With 8 cells and 5
// per viewport, the right one shows for targets 0 to 2. Both are made clickable again, which ends
// the block set by an arrow press.
void ScreenInGame::UpdateButtonState() {
  int target = _scroll->TargetIndex();
  int cells = static_cast<int>(_itemContents.size());
  _leftButton->gameObject()->SetActive(target > 0);
  _rightButton->gameObject()->SetActive(target < cells - _scroll->ItemsPerViewport());
  _leftButton->interactable = true;
  _rightButton->interactable = true;
}

// A zero duration shows or hides at once, and a panel shown so is active again.
void ScreenInGame::SetActivePanel(bool isActive, float duration) {
  eng::RectTransform* panel = _panel.get();
  // A slide still running would otherwise keep moving the panel after its new position has been
  // set.
  eng::Tweens::Kill(panel);
  float hidden = static_cast<float>(Games::GameConfig::PanelHidePosX);
  if (duration <= 0) {
    panel->set_anchoredPosition({isActive ? 0 : hidden, panel->anchoredPosition().y});
    panel->gameObject()->SetActive(isActive);
    return;
  }
  panel->gameObject()->SetActive(true);
  panel->set_anchoredPosition({isActive ? hidden : 0, panel->anchoredPosition().y});
  // The panel enters from hidden to 0 and leaves from 0 to -hidden, so it passes through in one
  // direction. The object stays active after an animated exit; only the instant path switches it
  // off.
  eng::DOLocalMoveX(panel, isActive ? 0 : -hidden, duration);
}

// An id that matches no cell clears the selection.
void ScreenInGame::SetSelectedItemUI(int itemID) {
  for (auto& c : _itemContents)
    if (c) c->SetSelected(c->Id() == itemID);
}

void ScreenInGame::SetActiveNextButton(bool isActive) {
  eng::Transform* t = _nextButton->transform();
  if (!isActive) {
    // Stops the pop or pulse and restores the scale. If the pop went on, its completion would
    // start the pulse on a hidden button.
    SetButtonAnimLoop(false);
    _nextButton->gameObject()->SetActive(false);
    return;
  }
  eng::Tweens::Kill(t);
  // Starts from zero scale before activation, so the button does not flash at full size.
  t->set_localScale({0, 0, 0});
  _nextButton->gameObject()->SetActive(true);
  eng::DOScale(t, 1.0f, kPop).SetEase(eng::Ease::OutBack).OnComplete([this] {
    SetButtonAnimLoop(true);
  });
}

// The pulse repeats without end, so it has to be killed here before anything else drives the
// scale.
void ScreenInGame::SetButtonAnimLoop(bool isActive) {
  eng::Transform* t = _nextButton->transform();
  eng::Tweens::Kill(t);
  if (isActive)
    eng::DOScale(t, 1.1f, kPop).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo);
  else
    t->set_localScale({1, 1, 1});
}

ScreenInGame* ScreenInGame::SetActiveTextTutorial(bool isActive) {
  SetActive(_tutorialText, isActive);
  return this;
}

void ScreenInGame::SetActiveTitle(bool isActive) { SetActive(_title, isActive); }

// Returns null when no cell has the id. The pointer is good until the next GenItem.
ItemContent* ScreenInGame::GetItemContent(int id) const {
  for (auto& c : _itemContents)
    if (c && c->Id() == id) return c.get();
  return nullptr;
}

// ---- PopupBuyConfirm ----

void PopupBuyConfirm::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_btnClose", _btnClose},
                                      {"_btnBuy", _btnBuy},
                                      {"_imgIcon", _imgIcon},
                                      {"_txtPrice", _txtPrice},
                                      {"_panel", _panel}});
}

void PopupBuyConfirm::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  // The base version is called directly, so the popup starts hidden without playing its closing
  // tween.
  PopupBase::OnHide();
  _btnClose->onClick.AddListener(this, [this] { OnButtonCloseClicked(); });
  _btnBuy->onClick.AddListener(this, [this] { OnButtonBuyClicked(); });
}

void PopupBuyConfirm::OnShow() {
  PopupBase::OnShow();
  eng::Tweens::Kill(_panel.get());
  Punch(_panel.get());
  // Turns the panel upright from the 10 degree tilt left by OnHide; the close button works only
  // once it has settled.
  eng::DOLocalRotate(_panel.get(), {0, 0, 0}, kPop).SetEase(eng::Ease::OutBack).OnComplete([this] {
    _btnClose->interactable = true;
  });
}

// The popup really hides only when the tilt ends, so it stays on screen for kPop seconds after
// this call.
void PopupBuyConfirm::OnHide() {
  _btnClose->interactable = false;
  eng::Tweens::Kill(_panel.get());
  Punch(_panel.get());
  eng::DOLocalRotate(_panel.get(), {0, 0, 10}, kPop).SetEase(eng::Ease::InBack).OnComplete([this] {
    PopupBase::OnHide();
  });
}

void PopupBuyConfirm::Setup(const eng::Sprite* icon, int price, ItemContent* item,
                            ItemHandler onClickedHandler) {
  _imgIcon->set_sprite(icon);
  _txtPrice->text = std::to_string(price);
  _currentItem = item;
  _onClickedHandler = std::move(onClickedHandler);
}

void PopupBuyConfirm::OnButtonCloseClicked() {
  Framework::AudioHelper::PlaySound(ESound::click);
  // Forgetting the cell makes a press on buy during the closing tween do nothing.
  _currentItem = nullptr;
  OnHide();
}

// The cell is forgotten before paying, so a second press charges nothing.
void PopupBuyConfirm::OnButtonBuyClicked() {
  if (!_currentItem) return;
  Feedback();
  OnHide();
  BuyItem();
}

// Unlocks the cell, takes the money, saves, and then announces the purchase. The listeners come
// last so that they see the finished state.
void PopupBuyConfirm::BuyItem() {
  ItemContent* cell = _currentItem.get();
  _currentItem = nullptr;
  if (!cell) return;
  DailyMission::DailyMissionManager* missions = nullptr;
  // The mission manager is optional; without it the purchase goes on as usual.
  if (ServiceLocator::Global()->TryGet(missions)) missions->ProgressMission(5);
  cell->Unlocked()->SetStatus(EUnlockType::Unlocked);
  // UpdateMoney is given a change, not a new balance, hence the minus sign. Price() must still be
  // the value shown to the player.
  MoneyManager::Instance()->UpdateMoney(-cell->Price());
  if (DataPizza* r = Record()) r->UnlockItem(cell->ItemType(), cell->Id());
  if (_onClickedHandler) _onClickedHandler(cell->ItemType(), cell->Id());
  OnBuyItem.Emit(cell);
}

// ---- PopupPizzaCompleted ----

void PopupPizzaCompleted::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_completeImage", _completeImage},
                                      {"_glowEffect", _glowEffect},
                                      {"_startLiveButton", _startLiveButton},
                                      {"_confetti", _confetti}});
}

void PopupPizzaCompleted::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  _startLiveButton->onClick.AddListener(this, [this] { OnButtonStartLiveClicked(); });
  _confetti->gameObject()->SetActive(false);
  // This class's own OnHide also zeroes the image and stops the glow, ready for the first OnShow.
  OnHide();
}

// Plays the celebration first and offers the live button late, with a 3 second delay before it
// pops in.
void PopupPizzaCompleted::OnShow() {
  ShowCompleteImage();
  eng::ParticleSystem* confetti = _confetti.get();
  if (confetti) confetti->gameObject()->SetActive(true);
  eng::Transform* b = _startLiveButton->transform();
  // Scaled to nothing before the popup appears, so the button stays out of sight during the delay.
  b->set_localScale({0, 0, 0});
  eng::Tweens::Kill(b);
  PopupBase::OnShow();
  StartGlowEffect();
  if (confetti) confetti->Play();
  eng::DOScale(b, 1.0f, kPop)
      .SetEase(eng::Ease::OutBack)
      .SetDelay(3)
      .OnComplete([b = eng::Ref<eng::Transform>(b)] {
        // The endless pulse starts only after the pop, so the two do not fight over the scale.
        // StartLive kills it.
        if (b) eng::DOScale(b.get(), 1.1f, kPop).SetLoops(-1, eng::LoopType::Yoyo);
      });
  Framework::AudioHelper::PlaySound(ESound::complete);
}

// The image starts from zero each time, so a repeated show plays the full growth.
void PopupPizzaCompleted::ShowCompleteImage() {
  eng::RectTransform* img = _completeImage.get();
  img->set_localScale({0, 0, 0});
  eng::Tweens::Kill(img);
  eng::DOScale(img, 1.0f, Games::GameConfig::DefaultDuration).SetEase(eng::Ease::OutBack);
}

void PopupPizzaCompleted::StartGlowEffect() {
  eng::RectTransform* glow = _glowEffect.get();
  Games::CompletionGlow::Start(glow, Games::GameConfig::DefaultDuration);
}

void PopupPizzaCompleted::StopGlowEffect() {
  eng::RectTransform* glow = _glowEffect.get();
  Games::CompletionGlow::Stop(glow);
}

void PopupPizzaCompleted::OnHide() {
  PopupBase::OnHide();
  _completeImage->set_localScale({0, 0, 0});
  eng::Tweens::Kill(_completeImage.get());
  StopGlowEffect();
}

void PopupPizzaCompleted::OnButtonStartLiveClicked() {
  // The first press latches _started, and nothing here clears it, so further presses cannot start
  // the show twice.
  if (_started) return;
  _started = true;
  Feedback();
  StartLive();
}

void PopupPizzaCompleted::StartLive() {
  // The pulse never ends by itself and must be stopped before leaving the popup.
  eng::Tweens::Kill(_startLiveButton->transform());
  StopGlowEffect();
  auto* manager = ServiceLocator::ForSceneOf(this)->Get<PizzaGameManager>();
  // The completed animation is stopped before the live show begins; the manager must be registered
  // with this scene's locator.
  manager->StopCompletedAnim()->StartLive();
}

}  // namespace Pizza
