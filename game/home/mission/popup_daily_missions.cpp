/*
 * Shows the daily missions as a scrolling list and pays out a finished one when its claim button
 * is pressed. Build makes the tree with one hidden template row, OnInit clones that row per
 * mission, and OnShow re-reads the counts and reorders the rows before the entrance tweens. Rows
 * read the manager's record through a pointer and change it only through DailyMissionManager. A
 * claim therefore runs from the button to OnReceiveMissionReward, CompleteMission and then
 * MoneyManager.
 */
#include "game/home/mission/popup_daily_missions.h"

#include <algorithm>

#include "engine/localization/localization.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_await.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "engine/ui/canvas.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/home/common/popup_look.h"
#include "uikit/ui_build.h"

namespace DailyMission {

using Games::GameConfig;

namespace {
namespace ui = GameScenes::ui;
void Click() { Framework::AudioHelper::PlaySound(ESound::click); }
}  // namespace

// ---- MissionItem ----

MissionItem* MissionItem::Build(eng::Transform* parent) {
  // The child names given here are the paths that DrawLook styles ("MissionItem/Icon" and so on),
  // so a rename has to be made in both places.
  eng::RectTransform* root = ui::Rect(parent, {.name = "MissionItem"});
  auto* item = root->gameObject()->AddComponent<MissionItem>();
  item->_missionIcon = ui::Part<eng::Image>(root, "Icon");
  item->descriptionText = ui::Part<eng::Text>(root, "Description");
  item->rewardText = ui::Part<eng::Text>(root, "Reward");
  item->progressText = ui::Part<eng::Text>(root, "Progress");
  item->_progressBar = ui::Part<eng::Image>(root, "ProgressBar");
  item->_progressBar->type = eng::ImageType::Filled;
  item->_buttonReceiveImage = ui::Part<eng::Image>(root, "ButtonReceive");
  item->receiveButton = item->_buttonReceiveImage->gameObject()->AddComponent<eng::Button>();
  item->_buttonReceiveLocalizedMaterialEvent =
      ui::Part<LocalizedMaterialEvent>(item->receiveButton->transform(), "Label");
  return item;
}

// Keeps the label's own material so that SetProperties can put it back while the row is not
// claimable.
void MissionItem::Awake() {
  if (_buttonReceiveLocalizedMaterialEvent)
    _defaultMaterial = _buttonReceiveLocalizedMaterialEvent->AssetReference;
}

bool MissionItem::IsReceived() const { return _user && _user->IsMissionCompleted(_mission.Id); }

// Without a record, as on a template that never went through Init, nothing is claimable. A count
// may run past its target, hence the >= test.
bool MissionItem::CanReceiveReward() const {
  return _user && !IsReceived() &&
         _user->GetProgressOfMission(_mission.Id) >= _mission.TargetProgress;
}

MissionItem* MissionItem::Init(const Mission& mission) {
  // Points into the manager's live record instead of copying it, so a new count shows at the next
  // SetProperties. The manager's record has to outlive the row's use of it.
  _user = &ServiceLocator::Global()->Get<DailyMissionManager>()->User;
  _mission = mission;
  if (descriptionText) descriptionText->text = eng::KeyText::Localize(mission.MissionDescription);
  if (rewardText) rewardText->text = std::to_string(mission.Reward);
  if (_missionIcon && !mission.MissionIcon.empty()) _missionIcon->SetSprite(mission.MissionIcon);
  return SetProperties();
}

// Derives the row's state from the record again, so call it after a count changes. For a claimed
// mission it ends in SetReceived, which sorts the popup; Sort only moves transforms and does not
// call back here, so there is no loop.
MissionItem* MissionItem::SetProperties() {
  const bool claimable = CanReceiveReward();
  if (receiveButton) receiveButton->interactable = claimable;
  // Despite the names, _receivedSprite is the look of a button that can be pressed now, and
  // _notReceivedSprite, which DrawLook sets to the grey picture, covers the other states.
  if (_buttonReceiveImage)
    _buttonReceiveImage->set_sprite(claimable ? _receivedSprite : _notReceivedSprite);
  if (auto* binder = _buttonReceiveLocalizedMaterialEvent.get()) {
    binder->AssetReference = claimable ? _receiveMaterialAsset : _defaultMaterial;
    binder->Refresh();
  }
  // Claiming drops the mission's count, so the bar and text are written from the target instead:
  // full, and "5/5" for a target of 5.
  if (IsReceived()) {
    if (_progressBar) _progressBar->fillAmount = 1;
    if (progressText)
      progressText->text = fmt::format("{0}/{1}", _mission.TargetProgress, _mission.TargetProgress);
    SetReceived();
  } else if (_progressBar && _user) {
    // The casts avoid integer division: 3 of 5 fills 0.6 of the bar. A count past the target, such
    // as 7 of 5, is clamped to 1. Load raises targets below 1, which keeps the divisor above zero
    // for missions from the table.
    _progressBar->fillAmount =
        std::clamp(static_cast<float>(_user->GetProgressOfMission(_mission.Id)) /
                       static_cast<float>(_mission.TargetProgress),
                   0.0f, 1.0f);
  }
  return this;
}

// Hands the row itself to the action, so one handler can serve the whole list. Calls add up
// instead of replacing each other, so the paying handler is added once per row, in OnInit.
MissionItem* MissionItem::AddListener(std::function<void(MissionItem*)> action) {
  if (receiveButton)
    receiveButton->onClick.AddListener([this, action = std::move(action)] { action(this); });
  return this;
}

// Takes the button away for good: SetProperties changes only interactable and does not reactivate
// the object. Sort picks rows by the saved record, so a new claim must be recorded before this
// call for the row to move down.
MissionItem* MissionItem::SetReceived() {
  if (receiveButton) {
    receiveButton->interactable = false;
    receiveButton->gameObject()->SetActive(false);
  }
  if (_popup) _popup->Sort();
  return this;
}

// Holds only until the next SetProperties, which sets the flag from the record again.
MissionItem* MissionItem::SetInteractable(bool value) {
  if (receiveButton) receiveButton->interactable = value;
  return this;
}

MissionItem* MissionItem::CheatProgress() {
  ServiceLocator::Global()->Get<DailyMissionManager>()->ProgressMission(_mission.Id);
  return SetProperties();
}

// ---- PopupDailyMissions ----

namespace {
// Needs the finished tree, since it uses the header, content, close button and template without
// null checks; Build therefore calls it last. Styling the template is enough for the list, as
// OnInit clones the rows from it.
void DrawLook(DailyMission::PopupDailyMissions* p) {
  Home::PopupLook::Backdrop(p);
  {
    // The height of "MissionItem" is more than looks: FitContentToRows reads it back from the
    // template to size the list.
    const ui::StyleRow rows[] = {
        {"Header",
         {.pos = {0, -120}, .size = {900, 160}, .anchor = {0.5f, 1}, .sprite = "home/header"}},
        {"Panel", {.pos = {0, 0}, .size = {900, 1300}, .sprite = "home/popup_panel"}},
        {"Panel/Scroll", {.size = {860, 1240}}},
        {"Panel/Scroll/Content", {.size = {860, 1240}}},
        {"Blank", {.pos = {0, 120}, .size = {900, 80}, .anchor = {0.5f, 0}}},
        {"ButtonClose",
         {.name = "MissionsCloseButton",
          .pos = {-40, -140},
          .size = {100, 100},
          .anchor = {1, 1},
          .sprite = "common/close"}},
        {"MissionItem", {.size = {840, 180}, .sprite = "home/mission_row"}},
        {"MissionItem/Icon", {.pos = {20, 0}, .size = {130, 130}, .anchor = {0, 0.5f}}},
        {"MissionItem/Description",
         {.pos = {170, -20}, .size = {420, 60}, .anchor = {0, 1}},
         ui::TextStyle{.fontSize = 34, .alignment = eng::TextAnchor::MiddleLeft}},
        {"MissionItem/Reward",
         {.pos = {170, -90}, .size = {200, 50}, .anchor = {0, 1}},
         ui::TextStyle{.fontSize = 36, .bold = true, .alignment = eng::TextAnchor::MiddleLeft}},
        {"MissionItem/ProgressBar",
         {.pos = {170, 24}, .size = {400, 30}, .anchor = {0, 0}, .sprite = "home/xp_fill"}},
        {"MissionItem/Progress",
         {.pos = {580, 24}, .size = {90, 30}, .anchor = {0, 0}},
         ui::TextStyle{.fontSize = 28}},
        {"MissionItem/ButtonReceive",
         {.name = "ClaimMissionButton", .pos = {-20, 0}, .size = {180, 110}, .anchor = {1, 0.5f}}}};
    ui::StyleLook(p->transform(), rows);
  }
  ui::Label(p->_header.get(), {.name = "Title", .size = {800, 140}},
            {.text = "Daily missions", .fontSize = 60, .bold = true});
  Home::PopupLook::ButtonLabel(p->btnClose.get(), "X", 52);
  // The column must use the same spacing as the height sum in FitContentToRows, or the content
  // would end before or after its last row.
  ui::Column(p->contentRect.get(), {.spacing = DailyMission::PopupDailyMissions::kRowSpacing,
                                    .alignment = eng::TextAnchor::UpperCenter});
  DailyMission::MissionItem* row = p->missionItemPrefab.get();
  row->_receivedSprite = Home::PopupLook::Pic("scenes/button");
  row->_notReceivedSprite = Home::PopupLook::Pic("home/button_grey");
  row->progressText->text = "";
  Home::PopupLook::ButtonLabel(row->receiveButton.get(), "Claim", 40);
}
}  // namespace

PopupDailyMissions* PopupDailyMissions::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Rect(parent, {.name = "PopupDailyMissions"});
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  auto* p = root->gameObject()->AddComponent<PopupDailyMissions>();
  p->_header = ui::Rect(root, {.name = "Header"});
  p->_panel = ui::Rect(root, {.name = "Panel", .size = {900, 1400}});
  p->scrollRect = ui::Part<eng::ScrollRect>(p->_panel.get(), "Scroll");
  p->contentRect = ui::Rect(p->scrollRect->transform(), {.name = "Content"});
  p->scrollRect->content = p->contentRect;
  p->_blankText = ui::Rect(root, {.name = "Blank"})->gameObject();
  p->btnClose = ui::PlainButton(root, "ButtonClose");
  // The template hangs from the root, not from the content, so the column does not lay it out as a
  // row; being inactive, it is not drawn either.
  MissionItem* prefab = MissionItem::Build(root);
  prefab->gameObject()->SetActive(false);
  p->missionItemPrefab = prefab;
  DrawLook(p);
  return p;
}

void PopupDailyMissions::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  if (btnClose) btnClose->onClick.AddListener([this] { OnButtonCloseClicked(); });
  // Rows are made only here, so missionData has to be filled before OnInit runs.
  for (const Mission& mission : missionData.dailyMissions) {
    if (!missionItemPrefab) break;
    MissionItem* row = eng::Instantiate(missionItemPrefab.get(), contentRect.get());
    row->gameObject()->SetActive(true);
    // Must be set before Init: for a mission claimed earlier, Init reaches SetReceived, which
    // sorts through this reference. The row is not in items yet, so its own final place comes from
    // the sorting in OnShow.
    row->_popup = this;
    row->Init(mission)
        ->AddListener([this](MissionItem* item) { OnReceiveMissionReward(item); })
        ->SetProperties();
    items.emplace_back(row);
  }
  FitContentToRows();
  // Starts closed by way of the normal exit, so PopupBase::OnHide follows only after both exit
  // tweens.
  OnHide();
}

// The content is as tall as its rows and hangs from the viewport's top, so a drag scrolls to the
// last row.
void PopupDailyMissions::FitContentToRows() {
  eng::RectTransform* content = contentRect.get();
  if (!content || !missionItemPrefab || !scrollRect) return;
  const auto* rowRect = dynamic_cast<eng::RectTransform*>(missionItemPrefab->transform());
  const float row = rowRect ? rowRect->sizeDelta().y : 0;
  const auto n = static_cast<float>(items.size());
  // Six rows of 180 with gaps of 14 need 6 * 180 + 5 * 14 = 1150, seven need 1344. The max keeps
  // an empty list from getting a height of -14.
  const float height = n * row + std::max(0.0f, n - 1) * kRowSpacing;
  const float view = scrollRect->viewRect()->rect().height;
  content->set_anchorMin({0.5f, 1});
  content->set_anchorMax({0.5f, 1});
  content->set_pivot({0.5f, 1});
  // Never shorter than the view: in a view 1240 high, 1150 is raised to 1240, while 1344 stays and
  // can be scrolled.
  content->set_sizeDelta({content->sizeDelta().x, std::max(height, view)});
  content->set_anchoredPosition({0, 0});
  scrollRect->horizontal = false;
  scrollRect->vertical = true;
}

// Asks the live record, so the answer is current without a Refresh. An empty list gives false.
bool PopupDailyMissions::AnyMissionCanReceiveReward() const {
  return std::any_of(items.begin(), items.end(),
                     [](const eng::Ref<MissionItem>& i) { return i && i->CanReceiveReward(); });
}

void PopupDailyMissions::Refresh() {
  for (auto& item : items)
    if (item) item->SetProperties();
}

namespace {
// Returns the rows that pass the given test, lowest reward first; the stable sort keeps equal
// rewards in the order of items.
std::vector<MissionItem*> ByReward(const std::vector<eng::Ref<MissionItem>>& items,
                                   bool (MissionItem::*pick)() const) {
  std::vector<MissionItem*> rows;
  for (auto& i : items)
    if (i && (i.get()->*pick)()) rows.push_back(i.get());
  std::stable_sort(rows.begin(), rows.end(), [](MissionItem* a, MissionItem* b) {
    return a->GetRewardValue() < b->GetRewardValue();
  });
  return rows;
}
}  // namespace

// Each row goes to the very end in turn, so claimed rewards of 100, 200 and 300 finish in that
// order below the other rows.
void PopupDailyMissions::Sort() {
  for (MissionItem* row : ByReward(items, &MissionItem::IsReceived))
    row->transform()->SetAsLastSibling();
}

// Sending the same ascending order to the front reverses it: claimable rewards of 100, 200 and 300
// end up as 300, 200, 100 from the top.
void PopupDailyMissions::SortToTop() {
  for (MissionItem* row : ByReward(items, &MissionItem::CanReceiveReward))
    row->transform()->SetAsFirstSibling();
}

eng::Routine PopupDailyMissions::ShowHeader() {
  if (!_header) co_return;
  // A tween left over from an interrupted hide would fight the new one over the scale.
  eng::Tweens::Kill(_header.get());
  _header->set_localScale({0, 0, 0});
  co_await eng::WaitForTween(
      eng::DOScale(_header.get(), 1.0f, GameConfig::DefaultDuration).SetEase(eng::Ease::OutBack));
}

eng::Routine PopupDailyMissions::HideHeader() {
  if (!_header) co_return;
  eng::Tweens::Kill(_header.get());
  co_await eng::WaitForTween(
      eng::DOScale(_header.get(), 0.0f, GameConfig::DefaultDuration).SetEase(eng::Ease::InBack));
}

eng::Routine PopupDailyMissions::ShowPanel() {
  if (!_panel) co_return;
  eng::Tweens::Kill(_panel.get());
  const float height = _panel->rect().height;
  const float x = _panel->anchoredPosition().x;
  // Starts one panel height above the resting place, then slides down to y = 0 with x unchanged.
  _panel->set_anchoredPosition({x, height});
  co_await eng::WaitForTween(eng::DOAnchorPos(_panel.get(), {x, 0}, GameConfig::DefaultDuration));
}

eng::Routine PopupDailyMissions::HidePanel() {
  if (!_panel) co_return;
  eng::Tweens::Kill(_panel.get());
  const float height = _panel->rect().height;
  co_await eng::WaitForTween(eng::DOAnchorPos(_panel.get(), {_panel->anchoredPosition().x, height},
                                              GameConfig::DefaultDuration));
}

void PopupDailyMissions::OnShow() {
  if (scrollRect) scrollRect->set_verticalNormalizedPosition(1);
  // Refresh and both sorts run before the popup appears, so rows do not jump in view. Claimable
  // rows end up on top, claimed ones at the bottom and unfinished ones between.
  Refresh();
  Sort();
  SortToTop();
  PopupBase::OnShow();
  eng::StartRoutine(this, ShowSequence());
}

eng::Routine PopupDailyMissions::ShowSequence() {
  co_await ShowHeader();
  co_await ShowPanel();
  if (_blankText) _blankText->SetActive(true);
  // Enabled last, so a press cannot start the exit while the entrance is still moving.
  if (btnClose) btnClose->interactable = true;
}

void PopupDailyMissions::OnHide() {
  // Disabled at once, because the popup stays on screen during the exit tweens and another press
  // would start a second HideSequence.
  if (btnClose) btnClose->interactable = false;
  if (_blankText) _blankText->SetActive(false);
  eng::StartRoutine(this, HideSequence());
}

eng::Routine PopupDailyMissions::HideSequence() {
  co_await HidePanel();
  co_await HideHeader();
  PopupBase::OnHide();
  // The action stays set after the call, so later hides run it again unless ShowWithHideAction
  // replaces it.
  if (_actionHide) eng::Guarded("PopupDailyMissions.actionHide", _actionHide);
}

void PopupDailyMissions::SetInteractableItems(bool value, const MissionItem* except) {
  // The CanReceiveReward test matters when enabling: without it, unfinished rows would get a live
  // button. A null except leaves no row out.
  for (auto& item : items)
    if (item && item.get() != except && item->CanReceiveReward()) item->SetInteractable(value);
}

void PopupDailyMissions::OnButtonCloseClicked() {
  Click();
  OnHide();
}

void PopupDailyMissions::OnReceiveMissionReward(MissionItem* item) {
  // A claimed (or not yet claimable) mission pays nothing, however the handler is reached.
  if (!item || !item->CanReceiveReward()) return;
  Click();
  // The other claimable rows stay locked until the coins have landed and kReenableDelay has
  // passed.
  SetInteractableItems(false, item);
  // Recording the claim before paying makes CanReceiveReward false, so a repeated press stops at
  // the check above.
  ServiceLocator::Global()->Get<DailyMissionManager>()->CompleteMission(item->MissionId());
  item->SetReceived();
  eng::Ref<MissionItem> claimed = item;
  eng::Ref<PopupDailyMissions> self = this;  // the scene may go before the coins land
  // The mission's completion is saved with its coins.
  MoneyManager::Instance()->CollectMoney(item->GetRewardValue(), kCoinObjects,
                                         [self, claimed] {
                                           if (self)
                                             eng::StartRoutine(self.get(),
                                                               self->ReenableAfterDelay(claimed));
                                         },
                                         {DailyMissionManager::SAVE});
}

// The row is passed by value so that the routine holds its own Ref across the wait.
eng::Routine PopupDailyMissions::ReenableAfterDelay(eng::Ref<MissionItem> item) {
  co_await eng::WaitForSeconds(kReenableDelay);
  SetInteractableItems(true, item.get());
}

}  // namespace DailyMission
