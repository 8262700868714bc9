/*
 * Turns a JSON list of sounds into shared, immutable clips and looks them up by name. LoadFile
 * reads the text and passes it to LoadJson, which checks the entries and stores the good ones
 * through Add. An entry without a numeric length is logged and skipped while the rest still load,
 * so a true result means the document was a JSON object, not that every clip was accepted.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include "engine/platform/asset_dir.h"

#include "engine/audio/audio.h"
#include "engine/platform/files.h"
#include "engine/platform/json_record.h"

namespace eng {

AudioLibrary& AudioLibrary::Instance() {
  static AudioLibrary lib;
  return lib;
}

bool AudioLibrary::LoadFile(const std::string& path) {
  FileRead file = Files::Read(path);
  if (!file.ok()) {
    Log::Error("sounds: cannot read {}{}", path, file.error.empty() ? "" : " (" + file.error + ")");
    return false;
  }
  return LoadJson(file.bytes, path);
}

bool AudioLibrary::LoadJson(const std::string& text, const std::string& origin) {
  // Text nested too deeply is not parsed: it becomes a null value, which fails the object test
  // below just as a discarded parse does.
  nlohmann::json j =
      Json::TooDeep(text) ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("sounds: {} is not a JSON object; no clips loaded from it", origin);
    return false;
  }
  std::string root = root_;
  if (root.empty()) {
    root = AssetDir().string();
  }
  for (auto& [name, v] : j.items()) {
    if (!v.is_object() || !v.contains("length") || !v["length"].is_number()) {
      Log::Error("sounds: {} in {} needs a numeric length; skipped", name, origin);
      continue;
    }
    AudioClip c;
    c.name = name;
    c.length = std::max(0.0f, v["length"].get<float>());
    if (auto f = v.value("file", std::string()); !f.empty()) {
      std::filesystem::path p = std::filesystem::path(f).is_absolute() ? f : root + "/" + f;
      std::error_code ec;
      if (std::filesystem::is_regular_file(p, ec)) c.file = p.string();  // else silence
    }
    Add(std::move(c));
  }
  return true;
}

std::shared_ptr<const AudioClip> AudioLibrary::Get(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
    reported_.push_back(name);
    Log::Error("sounds: no clip named '{}'", name);
  }
  return nullptr;
}

std::shared_ptr<const AudioClip> AudioLibrary::Add(AudioClip clip) {
  auto p = std::make_shared<const AudioClip>(std::move(clip));
  // A repeated name replaces the map entry; holders of the old pointer keep the old clip.
  clips_[p->name] = p;
  return p;
}

void AudioLibrary::Clear() {
  clips_.clear();
  // Forgetting the reported names lets a missing one be logged again.
  reported_.clear();
}

}  // namespace eng
