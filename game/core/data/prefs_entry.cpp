/*
 * Moves an unreadable preferences entry to a new name, so its key is free for a fresh record while
 * the old content is kept.
 */
#include "game/core/data/prefs_entry.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace PrefsEntry {

std::optional<std::string> MoveAside(const std::string& key) {
  for (int n = 1; n < 10000; ++n) {
    std::string name = fmt::format("{}.corrupt-{}", key, n);
    // Earlier copies are left alone: with `profile.corrupt-1` taken, the entry moves to
    // `profile.corrupt-2`. After 9999 taken names it stays put.
    if (eng::PlayerPrefs::HasKey(name)) continue;
    if (!eng::PlayerPrefs::MoveKey(key, name)) return std::nullopt;
    eng::PlayerPrefs::Save();
    return name;
  }
  return std::nullopt;
}

bool SetAside(const std::string& key, const std::string& reason) {
  if (std::optional<std::string> name = MoveAside(key)) {
    eng::Log::Error("preferences entry {} could not be read ({}); kept as {}; it starts fresh", key,
                    reason, *name);
    return true;
  }
  eng::Log::Error("preferences entry {} could not be read ({}) nor set aside; it is kept as it is",
                  key, reason);
  return false;
}

}  // namespace PrefsEntry
