#pragma once
#include <filesystem>
#include <memory>
#include <optional>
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

  template <typename Body>
  void SaveData(const std::string& key, const Body& body) {
    WriteRecord(key, eng::Json::Write(body));
  }
  // The stored body, or nullopt when nothing is stored or it could not be read; an unreadable
  // record is logged and its bytes are set aside so that nothing is lost.
  template <typename Body>
  std::optional<Body> LoadData(const std::string& key) {
    auto text = ReadRecord(key);
    if (!text) return std::nullopt;
    Body body{};
    if (!eng::Json::Read(*text, body)) {
      SetAsideRecord(key, "not a JSON object");
      return std::nullopt;
    }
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
  bool initiated_ = false;
  bool saved_at_quit_ = false;
};

namespace Framework {
struct PathUtils {
  static std::filesystem::path GetDataPath();
  static std::filesystem::path GetDownloadFolderPath(bool autoCreate = true);
  static std::filesystem::path GetSaveFolderPath(bool autoCreate = true);
  static std::filesystem::path GetScreenShotFolderPath(bool autoCreate = true);
};
}  // namespace Framework
