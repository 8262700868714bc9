/*
 * Draws the tiles of the login calendar and pays out a day. OnInit ties a tile to its day and
 * fills the fixed content through the virtual SetUpData; OnRefresh then derives a status from the
 * controller's count of claimed days and restyles the tile. No status is stored, so a claim shows
 * only once OnRefresh runs again. OnReward neither checks the status nor advances the count: both
 * are left to its caller.
 */
#include "game/home/daily/daily_item.h"

#include <fmt/format.h>

#include "engine/localization/localization.h"
#include "game/core/data/data_manager.h"
#include "game/core/decor/decor_data.h"
#include "game/core/money/money_manager.h"

namespace DailyMission {

namespace {
constexpr int kCoinSprites = 10;

void SetShown(eng::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
}  // namespace

void DailyItemBase::OnInit(int index, std::shared_ptr<DailyMission::DailyConfig> dailyConfig,
                           DailyReward::DailyLoginController* dailyLoginController) {
  DayIndex = index;
  DailyConfig = std::move(dailyConfig);
  Controller = dailyLoginController;
  // Looked up before SetUpData, whose overrides read it. With a null Content the pictures stay as
  // built and OnReward pays nothing.
  Content = DailyConfig ? DailyConfig->GetConfig(index) : nullptr;
  SetUpData();
}

// The count of claimed days is also the index of the next day to claim: with 3 claimed, indexes 0
// to 2 are Reward, 3 is Select and 4 onwards Unselect. Select does not mean claimable today, which
// also depends on the controller's date check.
DailyItemStatus DailyItemBase::GetStatus() const {
  const int claimed = Controller ? Controller->GetLoginDayIndex() : 0;
  if (DayIndex < claimed) return DailyItemStatus::Reward;
  return DayIndex == claimed ? DailyItemStatus::Select : DailyItemStatus::Unselect;
}

void DailyItemBase::OnRefresh() {
  if (DayText) {
    // A translation may put the "$" anywhere; the first one becomes the one-based day, so index 0
    // reads "Day 1". A text without it is shown unchanged.
    std::string label = eng::KeyText::Localize("Day $");
    if (auto at = label.find('$'); at != std::string::npos)
      label.replace(at, 1, std::to_string(DayIndex + 1));
    DayText->text = label;
  }
  ChangeColorDayText(GetStatus());
  ChangePanelItem(GetStatus());
}

void DailyItemBase::ChangeColorDayText(DailyItemStatus status) {
  if (!DayText || !Config) return;
  switch (status) {
    case DailyItemStatus::Reward:
      DayText->color = Config->_rewardTextColor;
      break;
    case DailyItemStatus::Select:
      DayText->color = Config->_selectedTextColor;
      break;
    case DailyItemStatus::Unselect:
      DayText->color = Config->_unselectTextColor;
      break;
  }
}

void DailyItemBase::ChangePanelItem(DailyItemStatus status) {
  if (!PanelImage || !Config) return;
  switch (status) {
    case DailyItemStatus::Reward:
      PanelImage->set_sprite(Config->_rewardedSprite);
      break;
    case DailyItemStatus::Select:
      PanelImage->set_sprite(Config->_selectedSprite);
      break;
    case DailyItemStatus::Unselect:
      PanelImage->set_sprite(Config->_unselectSprite);
      break;
  }
}

void DailyItemBase::OnReward(const std::vector<std::string>& claimPrefs) {
  if (!Content) return;
  if (Content->IsCoin) {
    MoneyManager::Instance()->CollectMoney(Content->Coin, kCoinSprites, nullptr, claimPrefs);
    return;
  }
  DataManager* dm = DataManager::Instance();
  auto* asset = dm->GetAsset<Decor::DecorAsset>();
  auto* decor = dm->GetData<Decor::DataDecor>();
  if (!asset || !decor) {
    eng::Log::Error("DailyItemBase: no decor data, day {} pays nothing", DayIndex + 1);
    return;
  }
  for (const auto& item : Content->ItemConfig.Contents) {
    // An index of -1 means no category has that name; the item is skipped and the others are still
    // unlocked.
    int category = asset->GetCategoryIndexByName(item.AssetName);
    if (category != -1) decor->UnlockItem(category, item.ID);
  }
}

void NormalDayItem::SetUpData() {
  if (!Content) return;
  if (_iconGoldImage) _iconGoldImage->set_sprite(Content->Icon);
  if (_iconItemImage) _iconItemImage->set_sprite(Content->Icon);
  if (_coinText) _coinText->text = fmt::format("{0}", Content->Coin);
  SetShown(_iconGoldImage.get(), Content->IsCoin);
  SetShown(_iconItemImage.get(), !Content->IsCoin);
  SetShown(_coinText.get(), true);
}

void NormalDayItem::OnRefresh() {
  // The base call comes first because it sets the colour of DayText, which the amount then copies.
  DailyItemBase::OnRefresh();
  EnableIcon(GetStatus());
  // The amount reads in its day's colour, so it shows on the tile of every state.
  if (_coinText && DayText) _coinText->color = DayText->color;
}

// Has the last word over the visibility set in SetUpData: a claimed day hides both icons and the
// amount, an open one shows either gold with its amount or the item icon alone. Without Content
// the tile counts as an item day.
void NormalDayItem::EnableIcon(DailyItemStatus status) {
  const bool open = status != DailyItemStatus::Reward;
  const bool coin = Content && Content->IsCoin;
  SetShown(_iconGoldImage.get(), open && coin);
  SetShown(_coinText.get(), open && coin);
  SetShown(_iconItemImage.get(), open && !coin);
}

}  // namespace DailyMission

namespace DailyReward {

void SpecialDayItem::SetUpData() {
  if (Content && _iconImage) _iconImage->set_sprite(Content->Icon);
}

void SpecialDayItem::OnRefresh() {
  DailyItemBase::OnRefresh();
  EnableIcon(GetStatus());
}

void SpecialDayItem::EnableIcon(DailyMission::DailyItemStatus status) {
  if (_iconImage)
    _iconImage->gameObject()->SetActive(status != DailyMission::DailyItemStatus::Reward);
}

}  // namespace DailyReward
