/*
 * Reads the mission table from JSON and keeps the player's mission progress in one player prefs
 * entry. Awake registers the manager and loads that entry; ProgressMission and CompleteMission
 * change it and write it back at once. The two parsers treat errors differently: a bad mission in
 * the table is dropped alone, while a bad field in the saved progress rejects the whole entry.
 */
#include "game/home/mission/daily_mission_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/json_record.h"
#include "engine/platform/prefs.h"
#include "game/core/data/prefs_entry.h"
#include "game/core/decor/config_file.h"
#include "game/core/service_locator.h"

namespace DailyMission {

DailyMissionSO DailyMissionSO::Load() { return Load(ConfigFile::Path("daily_missions.json")); }

// A file that cannot be read gives an empty table, so callers get no missions instead of an error.
DailyMissionSO DailyMissionSO::Load(const std::filesystem::path& path) {
  auto text = ConfigFile::Read(path);
  return text ? FromJsonText(*text) : DailyMissionSO{};
}

DailyMissionSO DailyMissionSO::FromJsonText(const std::string& text) {
  DailyMissionSO so;
  auto j = eng::Json::Parse(text);
  if (!j || !j->is_object() || !j->contains("dailyMissions") || !(*j)["dailyMissions"].is_array()) {
    eng::Log::Error("DailyMissionSO: mission table unreadable, no missions");
    return so;
  }
  const auto& list = (*j)["dailyMissions"];
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& m = list[i];
    std::string where = fmt::format("dailyMissions[{}].", i);
    Mission mission;
    // Errors are caught per mission, and the mission joins the list after the try block, so a
    // half-read one never gets in.
    try {
      if (!m.is_object())
        throw std::invalid_argument(fmt::format("dailyMissions[{}] is not an object", i));
      mission.Id = ConfigFile::Whole(m, "Id", 0, 0, std::numeric_limits<int>::max(), where);
      // A missing text is taken as empty; one of another type throws and drops the mission.
      auto text = [&](const char* key) {
        auto it = m.find(key);
        if (it == m.end()) return std::string();
        if (!it->is_string()) throw std::invalid_argument(where + key + " is not a text");
        return it->get<std::string>();
      };
      mission.MissionDescription = text("MissionDescription");
      mission.MissionIcon = text("MissionIcon");
      mission.MissionDescriptionLocalized = text("MissionDescriptionLocalized");
      // 0 passes the range check and is then raised to 1, so a loaded mission needs at least one
      // step.
      mission.TargetProgress =
          std::max(1, ConfigFile::Whole(m, "TargetProgress", 1, 0, 1'000'000, where));
      mission.Reward = ConfigFile::Whole(m, "Reward", 0, 0, ConfigFile::kMaxCoins, where);
    } catch (const std::invalid_argument& e) {
      eng::Log::Error("configuration 'daily_missions.json': {}; that mission is left out",
                      e.what());
      continue;
    }
    so.dailyMissions.push_back(std::move(mission));
  }
  return so;
}

bool UserMissionData::IsMissionCompleted(int missionId) const {
  return std::find(CompletedMissions.begin(), CompletedMissions.end(), missionId) !=
         CompletedMissions.end();
}

int UserMissionData::GetProgressOfMission(int missionId) const {
  auto it = InprogressMission.find(missionId);
  return it == InprogressMission.end() ? 0 : it->second;
}

std::string UserMissionData::ToJsonText() const {
  eng::ordered_json j = eng::ordered_json::object();
  j["CompletedMissions"] = CompletedMissions;
  eng::ordered_json counts = eng::ordered_json::object();
  // JSON keys are text, so id 7 is written as "7" and turned back into a number on loading.
  for (auto [id, count] : InprogressMission) counts[std::to_string(id)] = count;
  j["InprogressMission"] = std::move(counts);
  return eng::Json::Dump(j);
}

// Builds into a local and moves it to `out` at the very end, so a failure leaves `out` as it was.
bool UserMissionData::FromJsonText(const std::string& text, UserMissionData& out,
                                   std::string* why) {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  auto j = eng::Json::Parse(text);
  if (!j || !j->is_object()) return fail("not a JSON object");
  auto whole = [](const eng::ordered_json& v) {
    int n = 0;
    return eng::json_detail::Decode(v, n);
  };
  UserMissionData data;
  if (auto it = j->find("CompletedMissions"); it != j->end()) {
    if (!it->is_array()) return fail("field 'CompletedMissions' has the wrong type");
    for (size_t i = 0; i < it->size(); ++i) {
      const auto& id = (*it)[i];
      if (!whole(id))
        return fail(fmt::format("field 'CompletedMissions[{}]' has the wrong type", i));
      // Repeated ids are kept once.
      if (!data.IsMissionCompleted(id.get<int>())) data.CompletedMissions.push_back(id.get<int>());
    }
  }
  if (auto it = j->find("InprogressMission"); it != j->end()) {
    if (!it->is_object()) return fail("field 'InprogressMission' has the wrong type");
    for (const auto& [key, value] : it->items()) {
      int id = 0;
      auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
      // The number must fill the whole key: "12a" would parse as 12 but stops short of the end, so
      // it is refused.
      if (error != std::errc() || end != key.data() + key.size() || key.empty() || !whole(value))
        return fail(fmt::format("field 'InprogressMission.{}' has the wrong type", key));
      // Completion wins over progress, which is why the completed list is read first. An id found
      // in both keeps no count.
      if (!data.IsMissionCompleted(id)) data.InprogressMission[id] = value.get<int>();
    }
  }
  out = std::move(data);
  return true;
}

void DailyMissionManager::Awake() {
  if (auto* global = ServiceLocator::Global()) global->Register<DailyMissionManager>(this);
  Load();
}

void DailyMissionManager::ProgressMission(int missionId) { ProgressMission(missionId, 1); }

// A first call starts from 0, and completed missions ignore further progress. The count is not
// compared with the target here; completion comes through CompleteMission.
void DailyMissionManager::ProgressMission(int missionId, int progressValue) {
  if (User.IsMissionCompleted(missionId)) return;
  User.InprogressMission[missionId] += progressValue;
  Save();
}

void DailyMissionManager::CompleteMission(int missionId) {
  if (User.IsMissionCompleted(missionId)) return;
  // An id lives in either the progress map or the completed list, the same rule that loading
  // applies.
  User.InprogressMission.erase(missionId);
  User.CompletedMissions.push_back(missionId);
  Save();
}

void DailyMissionManager::Load() {
  if (!eng::PlayerPrefs::HasKey(SAVE)) {
    // A first start writes the empty state, so the entry exists from then on.
    Save();
    return;
  }
  UserMissionData loaded;
  // Stands as the reason when the entry holds no text; the parser replaces it with its own when it
  // fails.
  std::string why = "the entry is not text";
  std::optional<std::string> text = eng::PlayerPrefs::TryGetString(SAVE);
  if (text && UserMissionData::FromJsonText(*text, loaded, &why)) {
    User = std::move(loaded);
    return;
  }
  // Kept as it was under another key (the line names the field); the missions start empty.
  if (PrefsEntry::SetAside(SAVE, why)) Save();
}

void DailyMissionManager::Save() { eng::PlayerPrefs::SetString(SAVE, User.ToJsonText()); }

}  // namespace DailyMission
