#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/platform/json_record.h"
#include "engine/render/sprite.h"

namespace Home {

// A field of a home configuration file that is missing or of the wrong kind; `what` names it by
// its path ("Configs[2].Rate").
struct ConfigError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Field readers over one JSON value, with `path` naming it in errors. Optional fields fall back
// to their default when absent; present ones must have the right kind.
struct ConfigFields {
  const eng::ordered_json& json;
  std::string path;
  std::string origin;  // the file, for the lines of entries left out

  ConfigFields(const eng::ordered_json& j, std::string p, std::string o = {});
  // The array under `key` (empty when optional and absent), each element with its path.
  void ForEach(std::string_view key, const std::function<void(const ConfigFields&)>& fn,
               bool required = true) const;
  // The same, but an element `fn` refuses is left out with one line naming the file and the
  // field; the others are still read.
  void ForEachEntry(std::string_view key, const std::function<void(const ConfigFields&)>& fn,
                    bool required = true) const;
  // A whole number that fits an int.
  int Int(std::string_view key, std::optional<int> fallback = std::nullopt) const;
  // A whole number from min to max (ids, counts, coins).
  int Whole(std::string_view key, std::optional<int> fallback, int64_t min, int64_t max) const;
  float Float(std::string_view key, std::optional<float> fallback = std::nullopt) const;
  bool Bool(std::string_view key, std::optional<bool> fallback = std::nullopt) const;
  std::string Text(std::string_view key, std::optional<std::string> fallback = std::nullopt) const;
  // A sprite named by a text field; null when optional and absent.
  const eng::Sprite* Sprite(std::string_view key, bool required = false) const;
  bool Has(std::string_view key) const;

 private:
  const eng::ordered_json* Find(std::string_view key, bool required) const;
  std::string PathOf(std::string_view key) const;
};

// Reads <assets>/config/<fileName> and hands its root object to `parse`. A file that cannot be
// read, is not a JSON object, or whose fields `parse` refuses gives one error line naming the
// file (and the field) and false; nothing of it is used then.
bool ReadConfig(std::string_view fileName, const std::function<void(const ConfigFields&)>& parse);
// The same over text already read; `origin` names it in the error line.
bool ParseConfig(std::string_view text, std::string_view origin,
                 const std::function<void(const ConfigFields&)>& parse);

}  // namespace Home
