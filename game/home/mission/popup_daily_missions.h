#pragma once
#include <functional>
#include <vector>

#include "engine/async/routine.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/localized/localized_asset_event.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/mission/daily_mission_manager.h"

namespace DailyMission {

class PopupDailyMissions;

// One row of the missions popup: icon, reward, progress bar and claim button.
class MissionItem : public eng::Component {
  ENG_COMPONENT(MissionItem, "DailyMission.MissionItem")
 public:
  eng::Ref<LocalizedMaterialEvent> _buttonReceiveLocalizedMaterialEvent;
  LocalizedMaterial _receiveMaterialAsset;
  eng::Ref<eng::Text> descriptionText;
  eng::Ref<eng::Text> rewardText;
  eng::Ref<eng::Text> progressText;
  eng::Ref<eng::Image> _progressBar;
  eng::Ref<eng::Button> receiveButton;
  eng::Ref<eng::Image> _buttonReceiveImage;
  const eng::Sprite* _receivedSprite = nullptr;
  const eng::Sprite* _notReceivedSprite = nullptr;
  eng::Ref<eng::Image> _missionIcon;
  Mission _mission;
  const UserMissionData* _user = nullptr;  // the manager's record, read only
  LocalizedMaterial _defaultMaterial;
  eng::Ref<PopupDailyMissions> _popup;  // re-sorted when the row is claimed

  // A row template with its texts, bar, icon and claim button.
  static MissionItem* Build(eng::Transform* parent);

  bool CanReceiveReward() const;
  bool IsReceived() const;
  int GetRewardValue() const { return _mission.Reward; }
  int MissionId() const { return _mission.Id; }

  MissionItem* Init(const Mission& mission);
  MissionItem* SetProperties();
  MissionItem* AddListener(std::function<void(MissionItem*)> action);
  MissionItem* SetReceived();
  MissionItem* SetInteractable(bool value);
  MissionItem* CheatProgress();

  void Awake() override;
};

// Lists every mission of the table; a claim pays the reward with a coin flight.
class PopupDailyMissions : public PopupBase {
  ENG_COMPONENT(PopupDailyMissions, "DailyMission.PopupDailyMissions")
 public:
  static constexpr float kRowSpacing = 14;
  void FitContentToRows();
  static constexpr int kCoinObjects = 10;
  static constexpr float kReenableDelay = 1.0f;

  DailyMissionSO missionData;
  eng::Ref<MissionItem> missionItemPrefab;
  eng::Ref<eng::RectTransform> contentRect;
  eng::Ref<eng::ScrollRect> scrollRect;
  eng::Ref<eng::RectTransform> _header;
  eng::Ref<eng::RectTransform> _panel;
  eng::Ref<eng::GameObject> _blankText;
  eng::Ref<eng::Button> btnClose;
  std::vector<eng::Ref<MissionItem>> items;
  std::function<void()> _actionHide;

  // The popup with header, panel, scroll list, close button and a row template.
  static PopupDailyMissions* Build(eng::Transform* parent);

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;

  void ShowWithHideAction(std::function<void()> actionHide) { _actionHide = std::move(actionHide); }
  bool AnyMissionCanReceiveReward() const;
  void Refresh();
  void Sort();
  void SortToTop();
  eng::Routine ShowHeader();
  eng::Routine HideHeader();
  eng::Routine ShowPanel();
  eng::Routine HidePanel();
  void SetInteractableItems(bool value, const MissionItem* except);
  void OnButtonCloseClicked();
  void OnReceiveMissionReward(MissionItem* item);

 private:
  eng::Routine ShowSequence();
  eng::Routine HideSequence();
  eng::Routine ReenableAfterDelay(eng::Ref<MissionItem> item);
};

}  // namespace DailyMission
