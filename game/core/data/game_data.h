#pragma once
#include <string>

#include "engine/core/engine.h"

// Where records are stored: Base64 JSON in the preferences store, or scrambled files.
enum class ESaveType { PlayerPrefs = 0, File = 1 };

// Base of every configuration asset the data manager lists (loaded from assets/config).
class GameAsset : public eng::Object {
 public:
  static constexpr std::string_view kTypeName = "GameAsset";
  std::string_view TypeName() const override { return kTypeName; }
};

class IGameData {
 public:
  virtual ~IGameData() = default;
  virtual void Initiate() = 0;
  virtual void NewData() = 0;
  virtual void UpdateData() = 0;
  virtual void Delete() = 0;
  virtual void SaveData() = 0;
  virtual void LoadData() = 0;
  virtual bool HasData() = 0;
  virtual bool HasUpdateData() = 0;
  virtual std::string GetName() const = 0;
};

// Base of save records. A record is saved under its class's full name.
class GameData : public eng::Component, public IGameData {
 public:
  static constexpr std::string_view kTypeName = "GameData";
  std::string_view TypeName() const override { return kTypeName; }
  bool IsPassive() const override { return true; }

  void Initiate() override {}
  void NewData() override {}
  void UpdateData() override {}
  void Delete() override {}
  void SaveData() override {}
  void LoadData() override {}
  bool HasData() override;
  bool HasUpdateData() override { return false; }
  std::string GetName() const override { return std::string(TypeName()); }
};
