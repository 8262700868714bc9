#include "game/core/data/data_user.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/ranges.h>

#include "engine/platform/prefs.h"
#include "game/core/data/data_manager.h"

namespace {
DataUser* User() { return DataManager::Instance()->GetData<DataUser>(); }
TrackingPlayTime* Bump(TrackingPlayTime* t, int& counter) {
  ++counter;
  if (DataUser* u = User()) u->SaveData();
  return t;
}
}  // namespace

TrackingPlayTime* TrackingPlayTime::AddJelly() { return Bump(this, Jelly); }
TrackingPlayTime* TrackingPlayTime::AddSupermarket() { return Bump(this, Supermarket); }
TrackingPlayTime* TrackingPlayTime::AddSpin() { return Bump(this, Spin); }
TrackingPlayTime* TrackingPlayTime::AddJob() { return Bump(this, Job); }

void DataUser::NewData() {
  _dataSaveUser = DataSaveUser{};
  _dataSaveUser.StartTime = eng::Clock::Now();
  _dataSaveUser.StartTimeString = eng::Culture::FormatDateTime(_dataSaveUser.StartTime);
}

void DataUser::SaveData() { DataManager::Instance()->SaveData(GetName(), _dataSaveUser); }

void DataUser::LoadData() {
  auto body = DataManager::Instance()->LoadData<DataSaveUser>(GetName());
  if (!body) {
    NewData();
    return;
  }
  _dataSaveUser = std::move(*body);
  if (auto t = eng::Culture::ParseDateTime(_dataSaveUser.StartTimeString))
    _dataSaveUser.StartTime = *t;
  if (!_dataSaveUser.PendingClaim.empty()) CompletePendingClaim();
}

int DataUser::CreditClaim(int coins, const std::vector<std::string>& claimPrefs) {
  int64_t sum = static_cast<int64_t>(_dataSaveUser.Money) + coins;
  _dataSaveUser.Money =
      static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
  DataManager* dm = DataManager::Instance();
  // Records kept in the preferences are written with them: one write holds both.
  if (claimPrefs.empty() || dm->SaveType == ESaveType::PlayerPrefs) {
    SaveData();
    return _dataSaveUser.Money;
  }
  for (const std::string& key : claimPrefs)
    _dataSaveUser.PendingClaim[key] = eng::PlayerPrefs::EntryText(key).value_or("");
  SaveData();
  // Kept when the preferences could not be written: the next start completes the claim.
  if (eng::PlayerPrefs::Flush()) {
    _dataSaveUser.PendingClaim.clear();
    SaveData();
  }
  return _dataSaveUser.Money;
}

void DataUser::CompletePendingClaim() {
  std::vector<std::string> keys;
  for (const auto& [key, text] : _dataSaveUser.PendingClaim) {
    if (text.empty())
      eng::PlayerPrefs::DeleteKey(key);
    else if (!eng::PlayerPrefs::SetEntryText(key, text))
      eng::Log::Error("DataUser: claim entry '{}' is not a preference; left out", key);
    keys.push_back(key);
  }
  eng::Log::Info("DataUser: a claim cut off before its state was saved is completed ({})",
                 fmt::join(keys, ", "));
  if (!eng::PlayerPrefs::Flush()) return;
  _dataSaveUser.PendingClaim.clear();
  SaveData();
}

void DataUser::ForgetLanguageChoiceForQuit() {
  quit_change_made_ = true;
  _dataSaveUser.IsSelectedLanguage = false;
}

// Whichever quit hook runs first, the record is written once: the data manager's quit save
// carries the change; only with no data manager left to save does the record save itself.
void DataUser::OnApplicationQuit() {
  if (quit_change_made_) return;  // the data manager's quit save has written it
  ForgetLanguageChoiceForQuit();
  if (!DataManager::Instance()->WillSaveAtQuit()) SaveData();
}

int DataUser::GetTimePlayed() {
  auto start = eng::Culture::ParseDateTime(_dataSaveUser.StartTimeString);
  eng::LocalDateTime now = eng::Clock::Now();
  if (!start) {
    // A start time that no longer parses counts from now, so day unlocks restart rather than fail.
    eng::Log::Warning("DataUser: start time '{}' does not parse; counting from now",
                      _dataSaveUser.StartTimeString);
    _dataSaveUser.StartTime = now;
    _dataSaveUser.StartTimeString = eng::Culture::FormatDateTime(now);
    return 0;
  }
  return static_cast<int>(eng::LocalDateTime::DiffSeconds(now, *start) / 86400);
}

void DataLevel::PassLevel() {
  if (_levelSave.currentLevel > _levelSave.highestLevel)
    _levelSave.highestLevel = _levelSave.currentLevel;
  _levelSave.currentLevel++;
  SaveData();
}

void DataLevel::NewData() {
  _levelSave = DataLevelSave{1, 0};
  SaveData();
}

void DataLevel::SaveData() { DataManager::Instance()->SaveData(GetName(), _levelSave); }

void DataLevel::LoadData() {
  auto body = DataManager::Instance()->LoadData<DataLevelSave>(GetName());
  if (body)
    _levelSave = *body;
  else
    NewData();
}
