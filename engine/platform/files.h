#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// File helpers for save data. Nothing here throws; failures are logged once and reported.
struct Files {
  using Path = std::filesystem::path;

  // Whole file as bytes, or nullopt when it is missing or unreadable.
  static std::optional<std::string> ReadAll(const Path& path);
  // Writes `<path>.tmp` beside the target, syncs it, renames it into place and syncs the folder.
  // On failure one error line is logged, the temp file is removed and the old file is untouched.
  static bool WriteAtomic(const Path& path, std::string_view bytes);
  static bool Exists(const Path& path);
  // True when the file is gone afterwards (missing counts as removed).
  static bool Remove(const Path& path);
  static bool CreateDirectories(const Path& dir);
  // Regular files directly in `dir`, sorted by name; `extension` (".json") filters when given.
  static std::vector<Path> ListFiles(const Path& dir, std::string_view extension = {});
  // Renames a bad file to `<name>.<reason>-<n>` (first free n from 1) beside it, keeping its
  // bytes for inspection. Returns the new path, or nullopt (logged) when it could not be moved.
  static std::optional<Path> SetAside(const Path& path, std::string_view reason = "corrupt");
};

}  // namespace eng
