#include "game/core/data/data_manager.h"

#include "engine/platform/encoding.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "game/core/data/data_user.h"
#include "game/core/service_locator.h"

namespace fs = std::filesystem;

bool GameData::HasData() { return DataManager::Instance()->HasData(GetName()); }

void DataManager::Awake() { ServiceLocator::Global()->Register<DataManager>(this); }

void DataManager::Initiate() {
  // A second Initiate (the singleton asks again after a quit) must not reload over live data.
  if (initiated_) return;
  initiated_ = true;
  if (SaveType == ESaveType::File) {
    fs::path folder = SaveFolder();
    if (!eng::Files::Exists(folder)) {
      eng::Files::CreateDirectories(folder);
      eng::Log::Info("save path : {}", folder.string());
    }
  }
  for (auto& r : GameDatasList) {
    GameData* d = r.get();
    if (!d) continue;
    if (!d->HasData()) {
      d->NewData();
    } else if (d->HasUpdateData()) {
      d->UpdateData();
      eng::Log::Error("{} has Update!!", d->GetName());
    } else {
      d->LoadData();
    }
    d->Initiate();
  }
}

void DataManager::OnApplicationPause(bool paused) {
  if (paused) SaveAllData();
}

// One save of every record at quit, the user record's quit change included.
void DataManager::OnApplicationQuit() {
  for (auto& r : GameDatasList)
    if (auto* user = dynamic_cast<DataUser*>(r.get())) user->ForgetLanguageChoiceForQuit();
  SaveAllData();
  saved_at_quit_ = true;
}

fs::path DataManager::SaveFolder() const { return Framework::PathUtils::GetDataPath() / "Save"; }

std::string DataManager::ScrambleKey() const {
  const std::string& id = eng::Engine::Current().app().deviceUniqueIdentifier;
  return id.empty() ? std::string(kFallbackDeviceKey) : id;
}

bool DataManager::HasData(const std::string& key) const {
  if (SaveType == ESaveType::File) return eng::Files::Exists(SaveFolder() / key);
  return eng::PlayerPrefs::HasKey(key);
}

void DataManager::WriteRecord(const std::string& key, const std::string& json) {
  if (SaveType == ESaveType::File) {
    fs::path folder = SaveFolder();
    if (!eng::Files::Exists(folder)) eng::Files::CreateDirectories(folder);
    eng::Files::WriteAtomic(folder / key, eng::Xor(json, ScrambleKey()));
  } else {
    eng::PlayerPrefs::SetString(key, eng::Base64::Encode(json));
    eng::PlayerPrefs::Save();
  }
}

std::optional<std::string> DataManager::ReadRecord(const std::string& key) {
  std::string text;
  if (SaveType == ESaveType::File) {
    auto bytes = eng::Files::ReadAll(SaveFolder() / key);
    if (!bytes) return std::nullopt;
    text = eng::Xor(*bytes, ScrambleKey());
  } else {
    if (!eng::PlayerPrefs::HasKey(key)) return std::nullopt;
    auto decoded = eng::Base64::Decode(eng::PlayerPrefs::GetString(key));
    if (!decoded) {
      SetAsideRecord(key, "not Base64");
      return std::nullopt;
    }
    text = std::move(*decoded);
  }
  if (!eng::Utf8::IsValid(text)) {
    SetAsideRecord(key, "not UTF-8 (scrambled with another device id?)");
    return std::nullopt;
  }
  return text;
}

void DataManager::SetAsideRecord(const std::string& key, const std::string& reason) {
  if (SaveType == ESaveType::File) {
    auto moved = eng::Files::SetAside(SaveFolder() / key, "corrupt");
    eng::Log::Error("save record {} could not be read ({}); kept as {}; it starts fresh", key,
                    reason, moved ? moved->filename().string() : std::string("(not moved)"));
  } else {
    std::string aside = key + ".corrupt";
    eng::PlayerPrefs::SetString(aside, eng::PlayerPrefs::GetString(key));
    eng::PlayerPrefs::Save();
    eng::Log::Error("save record {} could not be read ({}); kept under {}; it starts fresh", key,
                    reason, aside);
  }
}

void DataManager::SaveAllData() {
  for (auto& r : GameDatasList)
    if (GameData* d = r.get()) d->SaveData();
}

void DataManager::LoadAllData() {
  for (auto& r : GameDatasList)
    if (GameData* d = r.get()) d->LoadData();
}

void DataManager::DeleteAllData() {
  for (auto& r : GameDatasList)
    if (GameData* d = r.get()) d->NewData();
}

void DataManager::DeleteSave() {
  if (SaveType == ESaveType::File) {
    fs::path folder = SaveFolder();
    if (!eng::Files::Exists(folder)) return;
    eng::Log::Info("Folder exists. Deleting the folder...");
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec)
      eng::Log::Error("{}", ec.message());
    else
      eng::Log::Info("Folder deleted.");
  } else {
    eng::PlayerPrefs::DeleteAll();
    eng::PlayerPrefs::Save();
  }
}

namespace Framework {

fs::path PathUtils::GetDataPath() { return eng::Engine::Current().app().persistentDataPath; }

static fs::path Sub(const char* name, bool autoCreate) {
  fs::path p = PathUtils::GetDataPath() / name;
  if (autoCreate && !eng::Files::Exists(p)) eng::Files::CreateDirectories(p);
  return p;
}
fs::path PathUtils::GetDownloadFolderPath(bool autoCreate) { return Sub("Download", autoCreate); }
fs::path PathUtils::GetSaveFolderPath(bool autoCreate) { return Sub("Save", autoCreate); }
fs::path PathUtils::GetScreenShotFolderPath(bool autoCreate) {
  return Sub("Screenshot", autoCreate);
}

}  // namespace Framework
