#include "game/core/decor/config_file.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/platform/files.h"

#ifndef SNACK_ASSET_DIR
#define SNACK_ASSET_DIR "assets"
#endif

std::filesystem::path ConfigFile::Path(std::string_view fileName) {
  const char* env = std::getenv("SNACK_ASSETS");
  std::filesystem::path root = env && *env ? env : SNACK_ASSET_DIR;
  return root / "config" / fileName;
}

std::optional<std::string> ConfigFile::Read(const std::filesystem::path& path) {
  auto text = eng::Files::ReadAll(path);
  if (!text) eng::Log::Error("configuration '{}' cannot be read", path.string());
  return text;
}
