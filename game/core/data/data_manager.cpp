/*
 * Loads, saves and sets aside the game's save records, kept either as files scrambled with a
 * device key or as Base64 text in the preferences. Initiate goes through the records once, in list
 * order, and creates, updates or loads each. Saves pass through WriteRecord and loads through
 * ReadRecord, which share stored_, the encoded bytes last read or written, to skip needless
 * writes. Records that failed to load or could not be set aside are tracked by key, and
 * WriteRecord refuses them, so defaults never replace data that could not be read.
 */
#include "game/core/data/data_manager.h"

#include <fmt/ranges.h>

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
  // Set before the work starts, so a call that comes back here while a record is loading returns
  // at once.
  initiated_ = true;
  if (SaveType == ESaveType::File) {
    fs::path folder = SaveFolder();
    if (!eng::Files::Exists(folder)) {
      eng::Files::CreateDirectories(folder);
      eng::Log::Info("save path : {}", folder.string());
    }
    // Left by a save that was cut short; the record it was replacing is still whole.
    if (int n = eng::Files::RemoveStaleTemps(folder))
      eng::Log::Info("removed {} unfinished save file(s) from {}", n, folder.string());
  }
  // Until its load is over a record is not written: a start cut off by an error must not save
  // defaults over what it could not read.
  for (auto& r : GameDatasList)
    if (GameData* d = r.get()) unloaded_.insert(d->GetName());
  for (auto& r : GameDatasList) {
    GameData* d = r.get();
    if (!d) continue;
    std::string key = d->GetName();
    unloaded_.erase(key);  // a record may write itself as it loads
    try {
      // HasData only tells that something is stored, so an unreadable record still takes the
      // update or load path, not this one.
      if (!d->HasData()) {
        d->NewData();
      } else if (d->HasUpdateData()) {
        d->UpdateData();
        eng::Log::Error("{} has Update!!", key);
      } else {
        d->LoadData();
      }
      d->Initiate();
    } catch (const std::exception& e) {
      // Blocks the key again, since it was released before the attempt. The loop then goes on, so
      // one failed record does not keep the others from loading.
      unloaded_.insert(key);
      eng::Log::Error(
          "save record {} could not be loaded ({}); its file is kept and not saved in "
          "this run",
          key, e.what());
    }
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

// Only builds the path; Initiate and WriteRecord create the folder when needed. GetSaveFolderPath
// spells the same "Save" name separately, so the two must change together.
fs::path DataManager::SaveFolder() const { return Framework::PathUtils::GetDataPath() / "Save"; }

std::string DataManager::ScrambleKey() const {
  const std::string& id = eng::Engine::Current().app().deviceUniqueIdentifier;
  // The key must be the same from run to run: records written under one id do not decode under
  // another, and ReadRecord then sets aside those it recognises as such.
  return id.empty() ? std::string(kFallbackDeviceKey) : id;
}

bool DataManager::HasData(const std::string& key) const {
  if (SaveType == ESaveType::File) return eng::Files::Exists(SaveFolder() / key);
  return eng::PlayerPrefs::HasKey(key);
}

void DataManager::WriteRecord(const std::string& key, const std::string& json) {
  // Both refusals share keptLogged_, so a key is reported once per run, whichever reason comes
  // first.
  if (unloaded_.contains(key)) {
    if (keptLogged_.insert(key).second)
      eng::Log::Error("save record {} not saved: it was not loaded in this run", key);
    return;
  }
  if (kept_.contains(key)) {
    if (keptLogged_.insert(key).second)
      eng::Log::Error("save record {} not saved: its unreadable copy could not be set aside", key);
    return;
  }
  const bool file = SaveType == ESaveType::File;
  std::string bytes = file ? eng::Xor(json, ScrambleKey()) : eng::Base64::Encode(json);
  // The comparison is on encoded bytes, the same form ReadRecord stores, so a record loaded and
  // saved unchanged is not written.
  if (auto it = stored_.find(key); it != stored_.end() && it->second == bytes) return;
  if (file) {
    fs::path folder = SaveFolder();
    if (!eng::Files::Exists(folder)) eng::Files::CreateDirectories(folder);
    if (eng::Files::WriteAtomic(folder / key, bytes))
      stored_[key] = std::move(bytes);
    else
      stored_.erase(key);
  } else {
    // As with files, the entry in stored_ is kept only after a successful save. A failed one is
    // forgotten, so the next save tries again even with the same bytes.
    eng::PlayerPrefs::SetString(key, bytes);
    if (eng::PlayerPrefs::Save())
      stored_[key] = std::move(bytes);
    else
      stored_.erase(key);
  }
}

namespace {

bool IsHexDigit(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Every record starts with {" : when this device's key does not bring that back but the bytes
// would be that under some other device id, the folder lost or changed its device_id.
bool ScrambledWithAnotherKey(std::string_view raw, std::string_view text) {
  if (raw.size() < 2 || text.starts_with("{\"")) return false;
  // XOR of a scrambled byte with its known plain byte gives back the key byte. If the other id
  // began with "a3", '{' (0x7B) was stored as 0x1A, and 0x1A ^ 0x7B is 0x61, 'a'; likewise 0x11 ^
  // 0x22 is 0x33, '3'. Ids that do not start with two digits or letters a to f are not recognised
  // here.
  return IsHexDigit(static_cast<unsigned char>(raw[0] ^ '{')) &&
         IsHexDigit(static_cast<unsigned char>(raw[1] ^ '"'));
}

}  // namespace

std::optional<std::string> DataManager::ReadRecord(const std::string& key) {
  std::string text;
  if (SaveType == ESaveType::File) {
    eng::FileRead file = eng::Files::Read(SaveFolder() / key);
    // A missing file is the normal case of a new record, so nothing is set aside or logged.
    if (file.status == eng::FileRead::Status::Missing) return std::nullopt;
    if (!file.ok()) {
      SetAsideRecord(key, "the file cannot be read: " + file.error);
      return std::nullopt;
    }
    // The same XOR scrambles and restores, so reading uses the call that writing does.
    text = eng::Xor(file.bytes, ScrambleKey());
    if (ScrambledWithAnotherKey(file.bytes, text)) {
      SetAsideRecord(key,
                     "written with another device's key; was the folder's device_id replaced?");
      return std::nullopt;
    }
    stored_[key] = std::move(file.bytes);
  } else {
    if (!eng::PlayerPrefs::HasKey(key)) return std::nullopt;
    auto stored = eng::PlayerPrefs::TryGetString(key);
    if (!stored) {
      SetAsideRecord(key, "the stored entry is not text");
      return std::nullopt;
    }
    auto decoded = eng::Base64::Decode(*stored);
    if (!decoded) {
      SetAsideRecord(key, "not Base64");
      return std::nullopt;
    }
    text = std::move(*decoded);
    stored_[key] = std::move(*stored);
  }
  // Checked for both storage types after decoding. stored_ is already filled by now, and
  // SetAsideRecord clears that entry again.
  if (!eng::Utf8::IsValid(text)) {
    SetAsideRecord(key, "not UTF-8");
    return std::nullopt;
  }
  return text;
}

void DataManager::SetAsideRecord(const std::string& key, const std::string& reason) {
  // Without this, a fresh record with the same bytes would count as already stored and would not
  // be written.
  stored_.erase(key);
  std::optional<std::string> aside;
  if (SaveType == ESaveType::File) {
    if (auto moved = eng::Files::SetAside(SaveFolder() / key, "corrupt"))
      aside = moved->filename().string();
  } else {
    // Takes the first free number: if key.corrupt-1 exists, the entry becomes key.corrupt-2. A
    // failed move also goes on to the next number, up to 9999.
    for (int n = 1; n < 10000 && !aside; ++n) {
      std::string name = fmt::format("{}.corrupt-{}", key, n);
      if (!eng::PlayerPrefs::HasKey(name) && eng::PlayerPrefs::MoveKey(key, name)) aside = name;
    }
    if (aside) eng::PlayerPrefs::Save();
  }
  if (aside) {
    eng::Log::Error("save record {} could not be read ({}); kept as {}; it starts fresh", key,
                    reason, *aside);
  } else {
    // The unreadable original is still under its own name, so WriteRecord must not write over it.
    kept_.insert(key);
    eng::Log::Error(
        "save record {} could not be read ({}) nor set aside; it starts fresh and is not saved "
        "in this run",
        key, reason);
  }
}

void DataManager::NoteNullEntries(const std::string& key, const std::vector<std::string>& paths) {
  eng::Log::Warning("save record {}: null entries kept in place as empty ones: {}", key,
                    fmt::join(paths, ", "));
}

void DataManager::SaveAllData() {
  eng::Files::FolderSyncBatch batch;  // one sync of the folder covers every record's rename
  for (auto& r : GameDatasList)
    if (GameData* d = r.get()) d->SaveData();
}

void DataManager::LoadAllData() {
  for (auto& r : GameDatasList)
    if (GameData* d = r.get()) d->LoadData();
}

void DataManager::DeleteAllData() {
  // Asks each record to start anew; removing the stored folder or preferences is left to
  // DeleteSave.
  for (auto& r : GameDatasList)
    if (GameData* d = r.get()) d->NewData();
}

void DataManager::DeleteSave() {
  // Cleared first, or a later save of the same bytes would be skipped and the deleted record would
  // not come back. The records in memory are not touched, so a later SaveAllData can store them
  // again.
  stored_.clear();
  if (SaveType == ESaveType::File) {
    fs::path folder = SaveFolder();
    if (!eng::Files::Exists(folder)) return;
    eng::Log::Info("Folder exists. Deleting the folder...");
    std::error_code ec;
    // The error_code form reports a failed removal through ec instead of throwing.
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
  // With autoCreate false the path is returned whether or not the folder exists.
  if (autoCreate && !eng::Files::Exists(p)) eng::Files::CreateDirectories(p);
  return p;
}
fs::path PathUtils::GetDownloadFolderPath(bool autoCreate) { return Sub("Download", autoCreate); }
fs::path PathUtils::GetSaveFolderPath(bool autoCreate) { return Sub("Save", autoCreate); }
fs::path PathUtils::GetScreenShotFolderPath(bool autoCreate) {
  return Sub("Screenshot", autoCreate);
}

}  // namespace Framework
