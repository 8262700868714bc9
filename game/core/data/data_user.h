#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/platform/culture.h"
#include "engine/platform/json_record.h"
#include "game/core/data/game_data.h"

// Play counters; the home hub gates its buttons on them.
struct TrackingPlayTime {
  int Jelly = 0;
  int Supermarket = 0;
  int Spin = 0;
  int Job = 0;

  // Each adds one, saves the user record and returns the counters.
  TrackingPlayTime* AddJelly();
  TrackingPlayTime* AddSupermarket();
  TrackingPlayTime* AddSpin();
  TrackingPlayTime* AddJob();
  int GetJellyCount() const { return Jelly; }
  int GetMarketCount() const { return Supermarket; }
  int GetSpin() const { return Spin; }
  int GetJob() const { return Job; }
};
ENG_RECORD_FIELDS(TrackingPlayTime, Jelly, Supermarket, Spin, Job)

struct DataSaveUser {
  bool IsNoAd = false;
  eng::LocalDateTime StartTime;  // memory only
  std::string StartTimeString;
  std::string CurrentLanguage;
  int LocaleId = 0;
  bool IsVibrationOn = true;
  bool IsMusicOn = true;
  bool IsSoundOn = true;
  bool CompletedTutorial = false;
  bool IsRateUs = false;
  bool IsFirstLuckWheel = true;
  bool IsSelectedGender = false;
  bool IsSelectedLanguage = false;
  bool IsFirstGame = true;
  int Money = 0;
  TrackingPlayTime Tracking;
  // The preferences entries (key -> entry text, empty for a deleted one) of a claim whose coins
  // this record holds but whose own state may not have reached the preferences file yet.
  std::map<std::string, std::string> PendingClaim;
};
ENG_RECORD_FIELDS(DataSaveUser, IsNoAd, StartTimeString, CurrentLanguage, LocaleId, IsVibrationOn,
                  IsMusicOn, IsSoundOn, CompletedTutorial, IsRateUs, IsFirstLuckWheel,
                  IsSelectedGender, IsSelectedLanguage, IsFirstGame, Money, Tracking, PendingClaim)

// The user record: settings, coins, flags and play counters. Every change saves at once.
class DataUser : public GameData {
  ENG_COMPONENT(DataUser, "DataUser")
 public:
  DataSaveUser& DataSave() { return _dataSaveUser; }
  void set_DataSave(const DataSaveUser& d) { _dataSaveUser = d; }
  TrackingPlayTime& Tracking() { return _dataSaveUser.Tracking; }

  void NewData() override;
  void SaveData() override;
  void LoadData() override;
  void OnApplicationQuit() override;

  int GetMoney() const { return _dataSaveUser.Money; }
  void UpdateMoney(int money) { Set(_dataSaveUser.Money, money); }
  // Adds `coins` (kept within 0..INT_MAX) as one durable step with the claim that earns them: the
  // claim has already set its preferences entries `claimPrefs` in memory. The record is written
  // with the coins and those entries, then the preferences, then the record without them; a start
  // that finds them in the record puts them back into the preferences (the claim is completed),
  // so the claim and its coins are saved both or neither. Returns the new balance.
  int CreditClaim(int coins, const std::vector<std::string>& claimPrefs = {});
  bool HasMusic() const { return _dataSaveUser.IsMusicOn; }
  void SetMusic(bool on) { Set(_dataSaveUser.IsMusicOn, on); }
  bool HasSound() const { return _dataSaveUser.IsSoundOn; }
  void SetSound(bool on) { Set(_dataSaveUser.IsSoundOn, on); }
  bool HasVibration() const { return _dataSaveUser.IsVibrationOn; }
  void SetVibration(bool on) { Set(_dataSaveUser.IsVibrationOn, on); }
  bool HasCompletedTutorial() const { return _dataSaveUser.CompletedTutorial; }
  void SetCompletedTutorial(bool v) { Set(_dataSaveUser.CompletedTutorial, v); }
  bool HasRateUs() const { return _dataSaveUser.IsRateUs; }
  void SetRateUs(bool v) { Set(_dataSaveUser.IsRateUs, v); }
  bool HasSelectedGender() const { return _dataSaveUser.IsSelectedGender; }
  void SetSelectedGender(bool v) { Set(_dataSaveUser.IsSelectedGender, v); }
  bool HasSelectedLanguage() const { return _dataSaveUser.IsSelectedLanguage; }
  void SetSelectedLanguage(bool v) { Set(_dataSaveUser.IsSelectedLanguage, v); }
  int GetLocaleId() const { return _dataSaveUser.LocaleId; }
  void SetLocaleId(int id) { Set(_dataSaveUser.LocaleId, id); }
  bool HasNoAd() const { return _dataSaveUser.IsNoAd; }
  void SetNoAd(bool v) { Set(_dataSaveUser.IsNoAd, v); }
  bool HasFirstLuckWheel() const { return _dataSaveUser.IsFirstLuckWheel; }
  void SetFirstLuckWheel(bool v) { Set(_dataSaveUser.IsFirstLuckWheel, v); }
  // Whole days since the first start.
  int GetTimePlayed();

  // Developer actions: add or spend 2000 coins through the money manager.
  void AddMoneyDebug();
  void SpendMoneyDebug();

  // The quit's change to the record: the language has to be chosen again next time. Saved by
  // the data manager's quit save, so the record is written once at quit.
  void ForgetLanguageChoiceForQuit();

 private:
  // Puts a cut-off claim's preferences entries back (see CreditClaim).
  void CompletePendingClaim();
  template <typename V>
  void Set(V& field, V value) {
    field = value;
    SaveData();
  }
  DataSaveUser _dataSaveUser;
  bool quit_change_made_ = false;
};

struct DataLevelSave {
  int currentLevel = 1;
  int highestLevel = 0;
};
ENG_RECORD_FIELDS(DataLevelSave, currentLevel, highestLevel)

class DataLevel : public GameData {
  ENG_COMPONENT(DataLevel, "DataLevel")
 public:
  DataLevelSave& LevelSave() { return _levelSave; }
  int CurrentLevelId() const { return _levelSave.currentLevel; }
  void set_CurrentLevelId(int v) { _levelSave.currentLevel = v; }
  int HighestLevelId() const { return _levelSave.highestLevel; }
  void set_HighestLevelId(int v) { _levelSave.highestLevel = v; }
  int GetCurrentLevel() const { return _levelSave.currentLevel; }
  void PassLevel();

  void NewData() override;
  void SaveData() override;
  void LoadData() override;

 private:
  DataLevelSave _levelSave;
};
