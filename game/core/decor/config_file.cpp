#include "game/core/decor/config_file.h"
#include "engine/platform/asset_dir.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/platform/files.h"

std::filesystem::path ConfigFile::Path(std::string_view fileName) {
  return eng::AssetDir() / "config" / fileName;
}

std::optional<std::string> ConfigFile::Read(const std::filesystem::path& path) {
  auto text = eng::Files::ReadAll(path);
  if (!text) eng::Log::Error("configuration '{}' cannot be read", path.string());
  return text;
}
