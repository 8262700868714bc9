/*
 * Builds the login calendar popup, shows which days are claimed and carries out a claim. Build
 * creates the widgets, OnInit binds each tile to its day and tells the controller how many days
 * there are, and OnShow redraws and plays the opening; they have to run in that order. A claim
 * advances the stored count, pays the tile of that day, saves and redraws. Tiles and claim button
 * both take their state from the controller, so RefreshStatus has to follow a change to it.
 */
#include "game/home/daily/daily_login_popup.h"

#include "engine/platform/prefs.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration.h"
#include "game/core/money/money_manager.h"
#include "game/home/common/current_home_screen.h"
#include "uikit/ui_build.h"

namespace {

namespace ui = GameScenes::ui;

constexpr int kClaimVibrateMs = 100;

void SetShown(eng::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
void SetShown(eng::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

// The calendar: the ordinary days four to a row from the top, the last day's wide tile below
// them, then the claim button (or its greyed stand-in) and the close button.
const ui::Node kPanel{.name = "Panel", .size = {960, 1300}, .color = {{1, 0.95f, 0.85f, 1}}};
// Sized for the grid below: four cells of 180 with three gaps of 20 make 780, and two rows of 240
// with one gap make 500. That is room for eight ordinary days.
const ui::Node kDays{.name = "Days", .pos = {0, 200}, .size = {780, 500}};
const ui::GridSpec kDayGrid{.cell = {180, 240}, .spacing = {20, 20}, .columns = 4};
const ui::Node kSpecialDay{.name = "SpecialDay", .pos = {0, -330}, .size = {760, 220}};
const ui::Node kClaimButton{.name = "ClaimButton",
                            .pos = {0, -540},
                            .size = {420, 140},
                            .color = {{0.25f, 0.7f, 0.35f, 1}}};
// Same place and size as the claim button, since SetClaimable shows one or the other.
const ui::Node kUnClaim{
    .name = "UnClaim", .pos = {0, -540}, .size = {420, 140}, .color = {{0.6f, 0.6f, 0.6f, 1}}};
const ui::Node kCloseButton{.name = "CloseButton",
                            .pos = {430, 600},
                            .size = {110, 110},
                            .color = {{0.25f, 0.7f, 0.35f, 1}}};
const ui::Node kHand{.name = "Hand", .pos = {120, -620}, .size = {140, 140}};

// A tile's lines of text (its day above, its coins below); the items set colours and words.
const ui::Node kDayText{.name = "Text", .pos = {0, 90}, .size = {200, 60}};
const ui::Node kCoinText{.name = "Text", .pos = {0, -85}, .size = {200, 60}};
const ui::TextStyle kTileText{.color = eng::Color::white()};
const ui::Node kButtonText{.name = "Text", .size = {200, 60}};
const ui::TextStyle kButtonLabel{.fontSize = 48, .color = eng::Color::white()};

}  // namespace

DailyLoginPopup* DailyLoginPopup::Build(eng::Transform* parent,
                                        std::shared_ptr<DailyMission::DailyConfig> config,
                                        std::shared_ptr<DailyMission::DailyItemConfig> look) {
  eng::RectTransform* root = ui::Full(parent, "DailyLoginPopup");
  eng::GameObject* go = root->gameObject();
  go->SetActive(false);  // the click bindings are made once the widgets exist
  auto* group = go->AddComponent<eng::CanvasGroup>();
  eng::RectTransform* panel = ui::Rect(root, kPanel);
  eng::RectTransform* daysGrid = ui::Rect(panel, kDays);

  auto* popup = go->AddComponent<DailyLoginPopup>();
  popup->CanvasGroup = group;
  popup->_panel = panel;
  popup->_dailyConfig = config;
  popup->_dailyLoginController = go->AddComponent<DailyReward::DailyLoginController>();

  // A null config gives a popup without tiles; OnInit then sets _maxDay to 0, so nothing can be
  // claimed.
  const int days = config ? static_cast<int>(config->Contents.size()) : 0;
  for (int i = 0; i < days; ++i) {
    // With seven entries, indexes 0 to 5 go into the grid and 6 becomes the wide tile. A single
    // entry gives the wide tile alone.
    const bool special = i == days - 1;
    eng::RectTransform* tile =
        special ? ui::Rect(panel, kSpecialDay) : ui::Rect(daysGrid, {.name = "Day"});
    auto* background = ui::AddImage(tile, "");
    DailyMission::DailyItemBase* item = nullptr;
    if (special) {
      auto* s = tile->gameObject()->AddComponent<DailyReward::SpecialDayItem>();
      s->_iconImage =
          ui::AddImage(ui::Rect(tile, {.name = "Icon", .pos = {0, -10}, .size = {160, 160}}), "");
      item = s;
    } else {
      auto* n = tile->gameObject()->AddComponent<DailyMission::NormalDayItem>();
      n->_iconGoldImage = ui::AddImage(ui::Rect(tile, {.name = "Gold", .size = {120, 120}}), "");
      n->_iconItemImage = ui::AddImage(ui::Rect(tile, {.name = "Item", .size = {120, 120}}), "");
      n->_coinText = ui::Label(tile, kCoinText, kTileText);
      item = n;
    }
    item->Config = look;
    item->PanelImage = background;
    item->DayText = ui::Label(tile, kDayText, kTileText);
    // The position in _dailyItems is the day index used by SetUpData and ClaimReward, so tiles
    // have to be added in config order.
    popup->_dailyItems.emplace_back(item);
  }
  ui::Grid(daysGrid, kDayGrid);

  eng::RectTransform* claim = ui::Rect(panel, kClaimButton);
  popup->_claimButton = claim->gameObject()->AddComponent<eng::Button>();
  ui::Label(claim, kButtonText, kButtonLabel)->text = "Claim";
  popup->_unClaimGo = ui::Rect(panel, kUnClaim)->gameObject();
  eng::RectTransform* close = ui::Rect(panel, kCloseButton);
  popup->_closeButton = close->gameObject()->AddComponent<eng::Button>();
  ui::Label(close, kButtonText, kButtonLabel)->text = "X";
  popup->_handGo = ui::Rect(panel, kHand)->gameObject();
  SetShown(popup->_handGo.get(), false);
  // The object is about to become active, so alpha 0 keeps it unseen and the raycast setting lets
  // taps through to what lies behind.
  group->alpha = 0;
  group->blocksRaycasts = false;
  go->SetActive(true);
  return popup;
}

// To be called after OnInit: before that _maxDay is 0, IsEnable is false and the close button
// would stay visible.
DailyLoginPopup* DailyLoginPopup::ShowTutorial(bool value) {
  SetShown(_handGo.get(), value);
  // The lock ends with the claim; with nothing to claim it would never end, so close stays.
  const bool locked = value && _dailyLoginController && _dailyLoginController->IsEnable();
  SetShown(_closeButton.get(), !locked);
  return this;
}

DailyLoginPopup* DailyLoginPopup::RegisterCloseCallback(std::function<void()> action) {
  _onClosePopupAction = std::move(action);
  return this;
}

void DailyLoginPopup::OnEnable() {
  if (_claimButton)
    claimClick_ = _claimButton->onClick.AddListener(this, [this] { OnClaimButtonHandler(); });
  if (_closeButton)
    closeClick_ = _closeButton->onClick.AddListener(this, [this] { OnCloseButtonClicked(); });
}

// Undoes OnEnable. Without it each disable and enable would add another pair of handlers, and one
// tap would run them all.
void DailyLoginPopup::OnDisable() {
  claimClick_.Disconnect();
  closeClick_.Disconnect();
}

void DailyLoginPopup::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  SetUpData();
  RefreshStatus();
  // Set after the refresh above, which on a new popup therefore shows the day as not claimable;
  // OnShow refreshes again with the limit in place.
  if (_dailyLoginController) _dailyLoginController->_maxDay = static_cast<int>(_dailyItems.size());
}

void DailyLoginPopup::OnShow() {
  PopupBase::OnShow();
  RefreshStatus();
  if (_panel) {
    // Stops an opening still running from an earlier show, which would otherwise drive the scale
    // against the new one.
    eng::Tweens::Kill(_panel.get());
    _panel->set_localScale({0, 0, 0});
    eng::DOScale(_panel.get(), 1.0f, kPanelShowSeconds).SetEase(eng::Ease::OutBack);
  }
  SetClaimable(_dailyLoginController && _dailyLoginController->IsEnable());
  // The money manager works under this popup while it is open; OnHide gives it the home screen
  // again, if there is one.
  MoneyManager::Instance()->SetCurrentParent(transform())->UpdateParent();
}

void DailyLoginPopup::OnHide() {
  PopupBase::OnHide();
  CheckNotification();
  if (ScreenBase* home = Home::CurrentHomeScreen::Get(UiManager.get()))
    MoneyManager::Instance()->SetCurrentParent(home->transform())->UpdateParent();
  if (_onClosePopupAction) {
    // Taken out and cleared before the call, so a callback that hides the popup again does not run
    // twice, and one it registers for the next hide is kept.
    auto action = std::move(_onClosePopupAction);
    _onClosePopupAction = nullptr;
    eng::Guarded("DailyLoginPopup close callback", action);
  }
}

void DailyLoginPopup::SetUpData() {
  for (size_t i = 0; i < _dailyItems.size(); ++i)
    if (_dailyItems[i])
      _dailyItems[i]->OnInit(static_cast<int>(i), _dailyConfig, _dailyLoginController.get());
}

void DailyLoginPopup::RefreshStatus() {
  for (auto& item : _dailyItems)
    if (item) item->OnRefresh();
  SetClaimable(_dailyLoginController && _dailyLoginController->IsEnable());
}

void DailyLoginPopup::SetClaimable(bool claimable) {
  SetShown(_claimButton.get(), claimable);
  SetShown(_unClaimGo.get(), !claimable);
}

void DailyLoginPopup::CheckNotification() {
  SetShown(_notificationGo.get(), _dailyLoginController && _dailyLoginController->IsEnable());
}

// Pays without asking whether the day is due; OnClaimButtonHandler checks that first. An index
// outside the tiles, or a tile that is gone, pays nothing.
void DailyLoginPopup::ClaimReward(int index) {
  if (index < 0 || index >= static_cast<int>(_dailyItems.size()) || !_dailyItems[index]) return;
  _dailyItems[index]->OnReward(DailyReward::DailyLoginController::ClaimKeys());
}

void DailyLoginPopup::OnClaimButtonHandler() {
  // Guarded here, not only by the button's visibility: a second run the same day pays nothing.
  if (!_dailyLoginController || !_dailyLoginController->IsEnable()) return;
  Vibration::Vibrate(kClaimVibrateMs);
  Framework::AudioHelper::PlaySound(ESound::click);
  // Ends the lock that ShowTutorial may have put on closing.
  SetShown(_closeButton.get(), true);
  // The day is marked first and saved with its coins in one step; an item day's unlock (which
  // a second claim would not repeat) is saved before the day.
  int day = _dailyLoginController->GetLoginDayIndex();
  // Raises the count, which is why the day is read before it: with 2 days claimed, the tile at
  // index 2 is paid and the count becomes 3.
  _dailyLoginController->MarkLoginClaimed();
  ClaimReward(day);
  // Puts the mark on disk even when the payment saved nothing, as with a day that has no content.
  eng::PlayerPrefs::Save();
  RefreshStatus();
}

void DailyLoginPopup::OnCloseButtonClicked() {
  Framework::AudioHelper::PlaySound(ESound::click);
  OnHide();
}
