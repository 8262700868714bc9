#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/json_record.h"
#include "game/core/data/game_data.h"
#include "game/core/mono_singleton.h"

class IDataManager {
 public:
  virtual ~IDataManager() = default;
};

// Owns every save record and configuration asset. The first use of Instance() loads or creates
// every record in list order; all records are saved when the application pauses or quits.
class DataManager : public MonoSingleton<DataManager>, public IDataManager {
  ENG_COMPONENT(DataManager, "DataManager")
 public:
  // Used as the scrambling key when the device has no identifier.
  static constexpr const char* kFallbackDeviceKey = "snackstream-device";

  ESaveType SaveType = ESaveType::PlayerPrefs;
  std::vector<std::shared_ptr<GameAsset>> AssetsList;  // a null entry is an empty slot
  std::vector<eng::Ref<GameData>> GameDatasList;       // in load and save order

  void Awake() override;
  void Initiate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  // True until its quit save ran, while its quit hook is still to come.
  bool WillSaveAtQuit() const { return !saved_at_quit_ && isActiveAndEnabled(); }

  template <typename T>
  T* GetData() {
    for (auto& r : GameDatasList) {
      GameData* d = r.get();
      if (!d) {
        eng::Log::Error("Missing GameData: {}", eng::TypeNameOf<T>());
        return nullptr;
      }
      if (d->TypeName() == eng::TypeNameOf<T>()) return static_cast<T*>(d);
    }
    return nullptr;
  }
  template <typename T>
  T* GetAsset() {
    for (auto& a : AssetsList) {
      if (!a) {
        eng::Log::Error("Missing GameAsset: {}", eng::TypeNameOf<T>());
        return nullptr;
      }
      if (a->TypeName() == eng::TypeNameOf<T>()) return static_cast<T*>(a.get());
    }
    return nullptr;
  }

  // Writes the body, unless this record's unreadable file is still in place (logged once).
  template <typename Body>
  void SaveData(const std::string& key, const Body& body) {
    WriteRecord(key, eng::Json::Write(body));
  }
  // The stored body, or nullopt when nothing is stored or it could not be read. A record that
  // exists but cannot be read, decoded or taken whole (a field of the wrong type or case) is set
  // aside under a new name with one log line saying which record and why, so nothing is lost;
  // absent fields keep their defaults; null list entries keep their place as empty entries.
  template <typename Body>
  std::optional<Body> LoadData(const std::string& key) {
    auto text = ReadRecord(key);
    if (!text) return std::nullopt;
    Body body{};
    eng::JsonReadReport report;
    eng::Json::Read(*text, body, &report);
    if (report.LostValues()) {
      SetAsideRecord(key, report.Describe());
      return std::nullopt;
    }
    if (!report.nullEntries.empty()) NoteNullEntries(key, report.nullEntries);
    return body;
  }

  bool HasData(const std::string& key) const;
  void SaveAllData();
  void LoadAllData();
  void DeleteAllData();
  void DeleteSave();
  std::filesystem::path SaveFolder() const;

 private:
  std::string ScrambleKey() const;
  void WriteRecord(const std::string& key, const std::string& json);
  std::optional<std::string> ReadRecord(const std::string& key);
  void SetAsideRecord(const std::string& key, const std::string& reason);
  void NoteNullEntries(const std::string& key, const std::vector<std::string>& paths);
  bool initiated_ = false;
  bool saved_at_quit_ = false;
  // Records whose unreadable file could not be set aside: never written over in this run.
  std::set<std::string> kept_;
  // Records whose load has not finished (or failed): never written in this run.
  std::set<std::string> unloaded_;
  std::set<std::string> keptLogged_;
  // What each record's file (or preference) holds as this run last read or wrote it: a save of
  // the same bytes is skipped, so an unchanged record is not written again at quit or pause.
  std::map<std::string, std::string> stored_;
};

namespace Framework {
struct PathUtils {
  static std::filesystem::path GetDataPath();
  static std::filesystem::path GetDownloadFolderPath(bool autoCreate = true);
  static std::filesystem::path GetSaveFolderPath(bool autoCreate = true);
  static std::filesystem::path GetScreenShotFolderPath(bool autoCreate = true);
};
}  // namespace Framework
