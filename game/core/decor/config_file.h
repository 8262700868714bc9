#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/json_record.h"

// Configuration files under <assets>/config: $SNACK_ASSETS when set, else the source tree's.
struct ConfigFile {
  static std::filesystem::path Path(std::string_view fileName);
  // The file's text; nullopt (logged) when it cannot be read.
  static std::optional<std::string> Read(const std::filesystem::path& path);
  // A whole-number field within [min, max] (coins, prices, counts), or `fallback` when absent.
  // Anything else throws std::invalid_argument naming `where` + key and the range, so one bad
  // value can never wrap into a balance.
  static int Whole(const eng::ordered_json& obj, std::string_view key, int fallback, int64_t min,
                   int64_t max, std::string_view where = {});
  // Coins a content entry may pay or cost.
  static constexpr int64_t kMaxCoins = 10'000'000;
};
