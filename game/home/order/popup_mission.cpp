/*
 * Shows an order as rows with done marks, names its viewer and plays the reward sequence once the
 * order is completed. Delivery opens a new order: it picks the viewer, sets up the shared
 * _inGameMission and shows the panel. While the component is enabled, InGameMission::OnCompleted
 * leads through OnCompletedCallback to PayReward, ShowCompletedText and StampRoutine, which ends
 * by hiding the popup. Showing and hiding both animate _panel through PunchPanel, which kills the
 * panel's running tweens, so further panel tweens have to start after it.
 */
#include "game/home/order/popup_mission.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_await.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "engine/ui/canvas.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/money/money_manager.h"
#include "game/framework/framework_utility.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace Games {

namespace {

namespace ui = GameScenes::ui;

constexpr float kPunch = 0.1f;
constexpr float kCoinsDelay = 0.5f;
constexpr float kStampSoundDelay = 0.4f;
constexpr float kStampDuration = 0.5f;
constexpr float kStampHold = 0.5f;
constexpr float kStampEndHold = 0.3f;
// The title slides in from off the right edge to its place.
constexpr float kTitleStartX = 1500, kTitleShownX = 0;

// Tweens one axis of the anchored position. The setter reads the position afresh on each step and
// replaces one coordinate, so a change made to the other axis meanwhile is kept. SetTarget ties
// the tween to rt, which is what lets Tweens::Kill(rt) find it.
eng::Tween AnchorTo(eng::RectTransform* rt, bool yAxis, float to, float duration) {
  auto get = [rt, yAxis] { return yAxis ? rt->anchoredPosition().y : rt->anchoredPosition().x; };
  auto set = [rt, yAxis](float v) {
    eng::Vector2 p = rt->anchoredPosition();
    (yAxis ? p.y : p.x) = v;
    rt->set_anchoredPosition(p);
  };
  return eng::Tweens::To(get, set, to, duration).SetTarget(rt);
}

}  // namespace

PopupMission* PopupMission::Build(eng::Transform* parent, int rows) {
  eng::RectTransform* root = ui::Rect(parent, {.name = "PopupMission"});
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  auto* p = root->gameObject()->AddComponent<PopupMission>();
  eng::RectTransform* panel = ui::Rect(root, {.name = "Panel"});
  p->_panel = panel;
  p->_btnClose = ui::PlainButton(panel, "ButtonClose");
  p->_title = ui::Rect(panel, {.name = "Title"});
  p->_titleName = ui::Part<eng::Text>(p->_title.get(), "TitleName");
  p->_foodTitleImage = ui::Part<eng::Image>(panel, "FoodTitle");
  p->_foodIconImage = ui::Part<eng::Image>(panel, "FoodIcon");
  p->_foodNameText = ui::Part<eng::Text>(panel, "FoodName");
  eng::RectTransform* money = ui::Rect(panel, {.name = "Money"});
  p->_money = money->gameObject();
  p->_moneyText = ui::Part<eng::Text>(money, "MoneyText");
  p->_moneyText->text = std::to_string(Games::GameConfig::InGameMissionReward);
  p->_completedIcon = ui::Rect(panel, {.name = "Completed"})->gameObject();
  p->_completedIcon->SetActive(false);
  p->_stamp = ui::Rect(panel, {.name = "Stamp"});
  p->_stamp->gameObject()->SetActive(false);
  // The number of rows is fixed here, and UpdateStatus fills no more than this many, so build at
  // least as many as the longest order.
  for (int i = 0; i < rows; ++i) {
    eng::RectTransform* row = ui::Rect(panel, {.name = "Row"});
    FoodContent fc;
    fc.Icon = ui::Part<eng::Image>(row, "Icon");
    fc.Name = ui::Part<eng::Text>(row, "Name");
    fc.Status = ui::Rect(row, {.name = "Status"})->gameObject();
    fc.Status->SetActive(false);
    p->_foodContents.push_back(fc);
  }
  p->_btnClose->onClick.AddListener([p] { p->OnButtonCloseClicked(); });
  return p;
}

// The connection lasts from enable to disable, so a completion raised while the popup is disabled
// does not start the reward.
void PopupMission::OnEnable() {
  _completedConnection =
      InGameMission::OnCompleted.Connect(this, [this] { OnCompletedCallback(); });
}

void PopupMission::OnDisable() { _completedConnection.Disconnect(); }

void PopupMission::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  // Later methods use the button, title, texts, money, completed icon and stamp directly, so these
  // references have to be set before the popup is shown.
  GameScenes::CheckWired(TypeName(), {{"Panel", _panel},
                                          {"ButtonClose", _btnClose},
                                          {"Title", _title},
                                          {"TitleName", _titleName},
                                          {"FoodTitle", _foodTitleImage},
                                          {"FoodIcon", _foodIconImage},
                                          {"FoodName", _foodNameText},
                                          {"Money", _money},
                                          {"MoneyText", _moneyText},
                                          {"Completed", _completedIcon},
                                          {"Stamp", _stamp}});
}

// Killing first keeps a second punch from stacking on one that is still running. It also stops
// rotations and scales on the panel, which is why OnShow and OnHide call this before they start
// their rotation.
void PopupMission::PunchPanel() {
  eng::Transform* panel = _panel.get();
  eng::Tweens::Kill(panel);
  eng::DOPunchScale(panel, {kPunch, kPunch, kPunch}, Games::GameConfig::DefaultDuration, 10, 1);
}

void PopupMission::OnShow() {
  PopupBase::OnShow();
  if (_inGameMission) _foodNameText->text = _inGameMission->ViewerName;
  PunchPanel();
  // Turns the panel back upright from the 10 degree tilt that OnHide leaves behind.
  eng::DOLocalRotate(_panel.get(), eng::Vector3::zero(), Games::GameConfig::DefaultDuration)
      .SetEase(eng::Ease::OutBack);
  UpdateStatus();
}

void PopupMission::UpdateStatus() {
  if (!_inGameMission) return;
  const auto& order = _inGameMission->FoodInfos();
  // Stops at the shorter of the two lists: with 3 items and 4 rows, the fourth row is left as it
  // was.
  for (size_t i = 0; i < order.size() && i < _foodContents.size(); ++i) {
    FoodContent& row = _foodContents[i];
    row.ID = order[i].ID;
    row.Type = order[i].Type;
    if (row.Icon) row.Icon->set_sprite(order[i].Icon);
    if (row.Name) row.Name->text = order[i].Name;
    if (row.Status) row.Status->SetActive(order[i].IsDone);
  }
}

// PopupBase::OnHide is put off until the tilt has finished, so the animation can still be seen.
// The close button is off in the meantime, which blocks a second press, and is turned on again at
// the end for the next showing.
void PopupMission::OnHide() {
  SetInteractableBtnClose(false);
  PunchPanel();
  eng::DOLocalRotate(_panel.get(), {0, 0, 10}, Games::GameConfig::DefaultDuration)
      .SetEase(eng::Ease::InBack)
      .OnComplete([self = eng::Ref<PopupMission>(this)] {
        // The tween may finish after the popup is destroyed, so the reference is tested before
        // use.
        if (!self) return;
        self->PopupBase::OnHide();
        self->SetInteractableBtnClose(true);
      });
}

void PopupMission::OnButtonCloseClicked() {
  Framework::AudioHelper::PlaySound(ESound::click);
  OnHide();
  OnPopupClosed.Emit();
}

// Brings the popup up for the reward. The close button stays off from here until the hide at the
// end of StampRoutine completes. OnShow also refreshes the rows, so the last item gets its done
// mark. The reward is credited before the routine starts, so leaving during the animation does not
// lose it.
void PopupMission::OnCompletedCallback() {
  Framework::AudioHelper::PlaySound(ESound::special);
  SetInteractableBtnClose(false);
  OnShow();
  // Credited and saved now; the coins fly after the stamp.
  MoneyManager::Instance()->CreditClaim(Games::GameConfig::InGameMissionReward);
  eng::StartRoutine(this, PayReward());
}

// Waits 0.5 s, then starts the collection of the amount already credited. The stamp hangs on the
// collection's callback, so it follows the coins.
eng::Routine PopupMission::PayReward() {
  co_await eng::WaitForSeconds(kCoinsDelay);
  MoneyManager::Instance()->CollectCredited(Games::GameConfig::InGameMissionReward, kRewardCoins,
                                            [self = eng::Ref<PopupMission>(this)] {
                                              if (self) self->ShowCompletedText();
                                            });
}

void PopupMission::ShowCompletedText() { eng::StartRoutine(this, StampRoutine()); }

// Measured from its start: the stamp comes down until 0.5 s and rests until 1.0 s, the completed
// icon appears, the stamp rises until 1.5 s, and the popup begins to hide at 1.8 s.
eng::Routine PopupMission::StampRoutine() {
  _money->SetActive(false);
  eng::RectTransform* stamp = &*_stamp;
  stamp->gameObject()->SetActive(true);
  eng::Tweens::Kill(stamp);
  Framework::AudioManager::Instance()->PlaySound(ESound::smash_soldout, 1, kStampSoundDelay);
  // The move starts from the stamp's current height. After one full run that is kStampUpY, so the
  // next run drops from 500 to 180.
  co_await eng::WaitForTween(
      AnchorTo(stamp, true, kStampDownY, kStampDuration).SetEase(eng::Ease::InBack));
  co_await eng::WaitForSeconds(kStampHold);
  // Switched on while the stamp is still down, so that the stamp uncovers the icon as it rises.
  _completedIcon->SetActive(true);
  co_await eng::WaitForTween(AnchorTo(stamp, true, kStampUpY, kStampDuration));
  stamp->gameObject()->SetActive(false);
  co_await eng::WaitForSeconds(kStampEndHold);
  OnHide();
}

void PopupMission::SetupTitleText() {
  auto* names = DataManager::Instance()->GetAsset<ViewerNameAsset>();
  // Without names or a mission, the earlier title and viewer name stay as they are.
  if (!names || names->Contents.empty() || !_inGameMission) return;
  // The name is kept in the mission because OnShow reads it from there on later showings.
  _inGameMission->ViewerName = names->PickRandomContent();
  _titleName->text = _inGameMission->ViewerName;
  _foodNameText->text = _inGameMission->ViewerName;
}

void PopupMission::Delivery(std::function<void()> onDone) {
  SetupTitleText();
  // Setup has to come before OnShow, whose UpdateStatus copies the order into the rows.
  if (_inGameMission) _inGameMission->Setup();
  OnShow();
  // These two lines undo what StampRoutine did for the previous order, which left the completed
  // icon on and the money off.
  _completedIcon->SetActive(false);
  _money->SetActive(true);
  eng::StartRoutine(this, DeliveryRoutine(std::move(onDone)));
}

eng::Routine PopupMission::DeliveryRoutine(std::function<void()> onDone) {
  eng::Vector2 p = _title->anchoredPosition();
  _title->set_anchoredPosition({kTitleStartX, p.y});
  AnchorTo(_title.get(), false, kTitleShownX, Games::GameConfig::DefaultDuration)
      .SetEase(eng::Ease::OutBack);
  _panel->set_localScale(eng::Vector3::zero());
  co_await eng::WaitForSeconds(Games::GameConfig::DefaultDuration);
  eng::DOScale(_panel.get(), 1.0f, Games::GameConfig::DefaultDuration).SetEase(eng::Ease::OutBack);
  // Runs as the panel starts to grow, one DefaultDuration after the routine began, and does not
  // wait for the growth to end.
  if (onDone) onDone();
}

PopupMission* PopupMission::SetInteractableBtnClose(bool on) {
  _btnClose->interactable = on;
  return this;
}

PopupMission* PopupMission::SetActiveBtnClose(bool on) {
  _btnClose->gameObject()->SetActive(on);
  return this;
}

}  // namespace Games
