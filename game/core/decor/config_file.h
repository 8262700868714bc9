#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Configuration files under <assets>/config: $SNACK_ASSETS when set, else the source tree's.
struct ConfigFile {
  static std::filesystem::path Path(std::string_view fileName);
  // The file's text; nullopt (logged) when it cannot be read.
  static std::optional<std::string> Read(const std::filesystem::path& path);
};
