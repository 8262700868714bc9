#include "game/core/data/data_user.h"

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
