#pragma once
#include <memory>

#include "engine/ui/graphic.h"
#include "game/home/daily/daily_config.h"
#include "game/home/daily/daily_login_controller.h"

namespace DailyMission {

// Base of a day tile of the login calendar.
class DailyItemBase : public eng::Component {
 public:
  static constexpr std::string_view kTypeName = "DailyMission.DailyItemBase";
  std::string_view TypeName() const override { return kTypeName; }

  std::shared_ptr<DailyItemConfig> Config;
  eng::Ref<eng::Text> DayText;
  eng::Ref<eng::Image> PanelImage;
  int DayIndex = 0;
  std::shared_ptr<DailyMission::DailyConfig> DailyConfig;
  eng::Ref<DailyReward::DailyLoginController> Controller;
  const DailyContent* Content = nullptr;  // null when the config has no entry for the day

  virtual void OnInit(int index, std::shared_ptr<DailyMission::DailyConfig> dailyConfig,
                      DailyReward::DailyLoginController* dailyLoginController);
  virtual void SetUpData() {}
  // Label "Day $" (localized) and the status look.
  virtual void OnRefresh();
  // Pays the day: coins with a coin flight, or unlocks (without selecting) the decor items.
  // Pays the day; a coin day is saved with the claim's preferences entries `claimPrefs`.
  virtual void OnReward(const std::vector<std::string>& claimPrefs = {});

  DailyItemStatus GetStatus() const;
  void ChangeColorDayText(DailyItemStatus status);
  void ChangePanelItem(DailyItemStatus status);
};

class NormalDayItem : public DailyItemBase {
  ENG_COMPONENT(NormalDayItem, "DailyMission.NormalDayItem")
 public:
  eng::Ref<eng::Text> _coinText;
  eng::Ref<eng::Image> _iconGoldImage;
  eng::Ref<eng::Image> _iconItemImage;

  void SetUpData() override;
  void OnRefresh() override;
  void EnableIcon(DailyItemStatus status);
};

}  // namespace DailyMission

namespace DailyReward {

// A highlighted day: its icon alone, no coin amount.
class SpecialDayItem : public DailyMission::DailyItemBase {
  ENG_COMPONENT(SpecialDayItem, "DailyReward.SpecialDayItem")
 public:
  eng::Ref<eng::Image> _iconImage;

  void SetUpData() override;
  void OnRefresh() override;
  void EnableIcon(DailyMission::DailyItemStatus status);
};

}  // namespace DailyReward
