/*
 * Loads skeleton descriptions from JSON and answers lookups on them. SkeletonLibrary::Get tries
 * its cache first, then reads the file and hands the text to LoadJson, which runs Parse and stores
 * the result under the name. A failed read or parse is logged and stores a default SkeletonData,
 * so callers get a valid reference either way and later Gets of that name do not read the file
 * again. The lookup methods then search the parsed lists in file order.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include "engine/platform/asset_dir.h"

#include "engine/anim/skeleton.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/json_record.h"

namespace eng {

namespace {
// Anything but a string of 6 or 8 hex digits, with or without a leading '#', yields `def`. Since
// the digits are checked first, std::stoi cannot throw here. "#FF8000" gives 1, 128/255 (about
// 0.502) and 0, with 1 for the fourth value because only six digits are present.
Color ParseHexColor(const nlohmann::json& j, Color def) {
  if (!j.is_string()) return def;
  std::string h = j.get<std::string>();
  if (!h.empty() && h[0] == '#') h = h.substr(1);
  if ((h.size() != 6 && h.size() != 8) ||
      h.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return def;
  auto byte = [&](size_t i) { return std::stoi(h.substr(i, 2), nullptr, 16) / 255.0f; };
  return {byte(0), byte(2), byte(4), h.size() == 8 ? byte(6) : 1.0f};
}

// Throws nlohmann errors on wrong types; the caller turns them into one log line.
SkeletonData Parse(const nlohmann::json& j, const std::string& fallbackName,
                   const std::string& artDir) {
  if (!j.is_object()) throw std::runtime_error("not a JSON object");
  SkeletonData d;
  d.name = j.value("name", fallbackName);
  if (auto it = j.find("animations"); it != j.end()) {
    for (auto& [name, a] : it->items()) {
      SkeletonAnimationData anim;
      anim.name = name;
      anim.duration = std::max(0.0f, a.value("duration", 0.0f));
      if (auto ev = a.find("events"); ev != a.end())
        for (auto& e : *ev)
          anim.events.push_back({e.at("name").get<std::string>(), e.value("time", 0.0f)});
      // Puts events in time order whatever their order in the file; the stable sort keeps file
      // order among events with equal times.
      std::stable_sort(anim.events.begin(), anim.events.end(),
                       [](auto& x, auto& y) { return x.time < y.time; });
      d.animations.push_back(std::move(anim));
    }
  }
  if (auto it = j.find("skins"); it != j.end())
    for (auto& s : *it) d.skins.push_back(s.get<std::string>());
  if (auto it = j.find("size"); it != j.end()) {
    if (!it->is_array() || it->size() != 2) throw std::runtime_error("size must be [w, h]");
    d.size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  }
  // A missing key becomes a JSON null, which ParseHexColor rejects, so the default colour stays.
  d.color = ParseHexColor(j.value("color", nlohmann::json()), d.color);
  if (auto it = j.find("art"); it != j.end()) {
    for (auto& rule : *it) {
      SkeletonArtRule r;
      r.skin = rule.value("skin", "");
      if (auto a = rule.find("animations"); a != rule.end())
        for (auto& prefix : *a) r.animations.push_back(prefix.get<std::string>());
      // A rule without "art" makes at() throw, which fails the whole skeleton and not just this
      // rule.
      r.art = (std::filesystem::path(artDir) / rule.at("art").get<std::string>()).string();
      d.art.push_back(std::move(r));
    }
  }
  if (auto it = j.find("points"); it != j.end())
    for (auto& [point, at] : it->items()) {
      if (!at.is_array() || at.size() != 2) throw std::runtime_error("points must be [x, y]");
      d.points[point] = {at[0].get<float>(), at[1].get<float>()};
    }
  return d;
}

std::string DefaultAssetRoot() { return AssetDir().string(); }
}  // namespace

const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view animation) const {
  for (auto& a : animations)
    if (a.name == animation) return &a;
  return nullptr;
}

// The first matching rule wins, so specific rules must come before general ones in the file. An
// empty skin or an empty animation list matches everything. A rule for skin "hat" accepts "hat"
// and "hat/red" but not "hats"; animations match by plain prefix, so "run" also accepts
// "run_fast".
const std::string& SkeletonData::ArtFor(std::string_view animation,
                                        const std::vector<std::string>& skins) const {
  // Static because the method returns a reference, which must outlive the call when no rule
  // matches.
  static const std::string kNone;
  auto skinMatches = [&](const std::string& rule) {
    if (rule.empty()) return true;
    for (const std::string& s : skins)
      if (s == rule || (s.size() > rule.size() && s.starts_with(rule) && s[rule.size()] == '/'))
        return true;
    return false;
  };
  for (const SkeletonArtRule& r : art) {
    if (!skinMatches(r.skin)) continue;
    if (r.animations.empty()) return r.art;
    for (const std::string& prefix : r.animations)
      if (animation.starts_with(prefix)) return r.art;
  }
  return kNone;
}

// Stored points are divided by 100, so [50, 200] in the file comes back as (0.5, 2). The fallback
// is returned unscaled.
Vector2 SkeletonData::Point(std::string_view name, Vector2 fallback) const {
  auto it = points.find(std::string(name));
  return it == points.end() ? fallback : it->second / 100;
}

bool SkeletonData::HasSkin(std::string_view skin) const {
  return std::find(skins.begin(), skins.end(), skin) != skins.end();
}

SkeletonLibrary& SkeletonLibrary::Instance() {
  static SkeletonLibrary lib;
  return lib;
}

const SkeletonData& SkeletonLibrary::Get(const std::string& name) {
  if (auto it = cache_.find(name); it != cache_.end()) return *it->second;
  std::string path = (root_.empty() ? DefaultAssetRoot() : root_) + "/skeletons/" + name + ".json";
  FileRead file = Files::Read(path);
  if (!file.ok()) {
    Log::Error("skeleton {}: cannot read {}{}", name, path,
               file.error.empty() ? "" : " (" + file.error + ")");
    return *(cache_[name] = std::make_unique<SkeletonData>());
  }
  return LoadJson(name, file.bytes, path);
}

// Replaces and destroys an entry already stored under this name, so references obtained earlier
// for it must not be used afterwards.
const SkeletonData& SkeletonLibrary::LoadJson(const std::string& name, const std::string& text,
                                              const std::string& origin) {
  auto data = std::make_unique<SkeletonData>();
  try {
    if (Json::TooDeep(text))
      throw std::runtime_error(fmt::format("nested deeper than {} levels", Json::kMaxDepth));
    *data =
        Parse(nlohmann::json::parse(text), name,
              (std::filesystem::path(root_.empty() ? DefaultAssetRoot() : root_) / "art").string());
  } catch (const std::exception& e) {
    Log::Error("skeleton {}: bad data in {}: {}", name, origin, e.what());
    *data = SkeletonData{};
  }
  return *(cache_[name] = std::move(data));
}

}  // namespace eng
