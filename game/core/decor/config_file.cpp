/*
 * Finds and reads configuration files and checks their whole-number fields before these become
 * ints. Read reports failure by an empty result, Whole by throwing, so its callers need a handler.
 */
#include "game/core/decor/config_file.h"
#include "engine/platform/asset_dir.h"

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/files.h"

std::filesystem::path ConfigFile::Path(std::string_view fileName) {
  return eng::AssetDir() / "config" / fileName;
}

int ConfigFile::Whole(const eng::ordered_json& obj, std::string_view key, int fallback, int64_t min,
                      int64_t max, std::string_view where) {
  auto it = obj.is_object() ? obj.find(std::string(key)) : obj.end();
  if (it == obj.end()) return fallback;
  bool fits = false;
  // Unsigned values are compared as uint64_t, because one above INT64_MAX would not fit the signed
  // comparison below. A negative max rejects them outright, and a min of zero or less cannot
  // exclude them.
  if (it->is_number_unsigned())
    fits = max >= 0 && it->get<uint64_t>() <= static_cast<uint64_t>(max) &&
           (min <= 0 || it->get<uint64_t>() >= static_cast<uint64_t>(min));
  else if (it->is_number_integer())
    fits = it->get<int64_t>() >= min && it->get<int64_t>() <= max;
  if (!fits)
    throw std::invalid_argument(fmt::format("{}{}: {} is not a whole number from {} to {}", where,
                                            key, it->dump(), min, max));
  return static_cast<int>(it->get<int64_t>());
}

std::optional<std::string> ConfigFile::Read(const std::filesystem::path& path) {
  auto text = eng::Files::ReadAll(path);
  if (!text) eng::Log::Error("configuration '{}' cannot be read", path.string());
  return text;
}
