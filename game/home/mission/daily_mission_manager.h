#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace DailyMission {

// One mission of the table: counts one kind of event up to TargetProgress, then pays Reward once.
struct Mission {
  int Id = 0;
  std::string MissionDescription;
  std::string MissionIcon;  // sprite name
  std::string MissionDescriptionLocalized;
  int TargetProgress = 1;
  int Reward = 0;
};

// The mission table, in display order.
struct DailyMissionSO {
  std::vector<Mission> dailyMissions;

  // Reads `assets/config/daily_missions.json` (or `path`); an unreadable file gives an empty table
  // (logged). Targets below 1 are raised to 1.
  static DailyMissionSO Load();
  static DailyMissionSO Load(const std::filesystem::path& path);
  static DailyMissionSO FromJsonText(const std::string& text);
};

// Counts per mission id and the claimed ids; an id is never in both.
struct UserMissionData {
  std::vector<int> CompletedMissions;  // in order of claiming
  std::map<int, int> InprogressMission;

  bool IsMissionCompleted(int missionId) const;
  int GetProgressOfMission(int missionId) const;

  // {"CompletedMissions":[..],"InprogressMission":{"5":3}}
  std::string ToJsonText() const;
  // False (record untouched, `why` naming the field) when the text is not such an object or a
  // value has the wrong type.
  static bool FromJsonText(const std::string& text, UserMissionData& out,
                           std::string* why = nullptr);
};

// Global service keeping the mission counts; every change is saved at once.
class DailyMissionManager : public eng::Component {
  ENG_COMPONENT(DailyMissionManager, "DailyMission.DailyMissionManager")
 public:
  static constexpr const char* SAVE = "mission_data";

  UserMissionData User;

  // Registers on the global locator and loads.
  void Awake() override;

  // Adds one (or progressValue) to the mission's count and saves; ignored once claimed.
  void ProgressMission(int missionId);
  void ProgressMission(int missionId, int progressValue);
  // Marks the mission claimed (drops its count) and saves; pays nothing.
  void CompleteMission(int missionId);
  void Load();
  void Save();
};

}  // namespace DailyMission
