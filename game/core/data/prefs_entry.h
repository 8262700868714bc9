#pragma once
#include <optional>
#include <string>

#include "engine/platform/json_record.h"
#include "engine/platform/prefs.h"

// JSON records the game keeps as text in the preferences (the profile, the missions), checked as
// the save records are.
namespace PrefsEntry {

// Moves the entry to `<key>.corrupt-<n>` (the first free n), keeping it as it was, and saves the
// preferences; the new key, or none (nothing moved).
std::optional<std::string> MoveAside(const std::string& key);
// MoveAside with one line naming the entry and `reason`. False when it could not be moved.
bool SetAside(const std::string& key, const std::string& reason);

// The record under `key`, or none when absent. An entry that is not text, not a JSON object, or
// has a wrong-typed or wrong-cased field is set aside (SetAside) and none returned; absent fields
// keep their defaults. `setAside` tells the caller whether that happened.
template <typename Body>
std::optional<Body> Load(const std::string& key, bool* setAside = nullptr) {
  if (setAside) *setAside = false;
  if (!eng::PlayerPrefs::HasKey(key)) return std::nullopt;
  std::optional<std::string> text = eng::PlayerPrefs::TryGetString(key);
  Body body{};
  eng::JsonReadReport report;
  if (text) eng::Json::Read(*text, body, &report);
  if (text && !report.LostValues()) return body;
  bool moved = SetAside(key, text ? report.Describe() : "the entry is not text");
  if (setAside) *setAside = moved;
  return std::nullopt;
}

}  // namespace PrefsEntry
