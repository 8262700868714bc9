#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace eng {

// Key/value preferences kept in `prefs.json` in the data folder. Values are typed (int, float,
// string); a getter of another type than the stored one returns its default. Entries of a shape
// the store does not understand are kept as they were (HasKey sees them, getters give defaults)
// until a setter or DeleteKey replaces them. The file is read
// once by Open and written atomically by Save, by Flush (the app calls it on pause and quit) and
// at the end of any frame in which something changed. Main thread only.
//
// With no store opened the values live in memory and Save writes nothing.
class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.json";

  // Opens `<dataDir>/prefs.json`, flushing the store that was open. A corrupt file is set aside
  // (`prefs.json.corrupt-<n>`) and the store starts empty; if it cannot be set aside the store
  // does not write to it for the rest of the session.
  static void Open(const std::filesystem::path& dataDir);
  // Flushes and returns to the in-memory store.
  static void Close();
  static bool IsOpen();
  static std::filesystem::path FilePath();  // empty when not open

  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  // The text stored under the key; none when absent or of another type.
  static std::optional<std::string> TryGetString(std::string_view key);
  static bool HasKey(std::string_view key);
  // Moves an entry of any type to a new key; false (nothing changed) when `from` is absent or
  // `to` is taken.
  static bool MoveKey(std::string_view from, std::string_view to);
  static void DeleteKey(std::string_view key);
  // The entry as the file keeps it (`{"int":3}`); none when absent. SetEntryText stores such a
  // text back; false (nothing changed) when it is not an entry.
  static std::optional<std::string> EntryText(std::string_view key);
  static bool SetEntryText(std::string_view key, std::string_view text);
  static void DeleteAll();

  // Writes now (even when nothing changed). False when the write failed or nothing is open.
  static bool Save();
  // Writes only when something changed since the last write.
  static bool Flush();
  static bool IsDirty();
};

// Saves changed preferences once at the end of a frame. Created by the first change made while an
// engine runs.
class PrefsAutoSave : public Module {
 public:
  void OnPhase(Phase phase) override;
};

}  // namespace eng
