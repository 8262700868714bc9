/*
 * Reads JSON configuration through typed getters that report a bad field by its path. ReadConfig
 * loads the text, ParseConfig parses it and passes the root to the caller's function, and ForEach
 * makes a child reader for each list element. Failures travel as ConfigError to the nearest
 * catcher: ForEachEntry gives up one element, ParseConfig the whole text. A reader only refers to
 * its JSON value, which ParseConfig owns, so it must not be kept after the callback returns.
 */
#include "game/home/common/config_json.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

#include "engine/core/log.h"
#include "game/core/decor/config_file.h"

namespace Home {

ConfigFields::ConfigFields(const eng::ordered_json& j, std::string p, std::string o)
    : json(j), path(std::move(p)), origin(std::move(o)) {}

// An empty path adds no leading dot, so a key there is named "Rate" rather than ".Rate".
std::string ConfigFields::PathOf(std::string_view key) const {
  return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

// Gives false for a value that is not an object, where Find throws.
bool ConfigFields::Has(std::string_view key) const {
  return json.is_object() && json.contains(std::string(key));
}

const eng::ordered_json* ConfigFields::Find(std::string_view key, bool required) const {
  if (!json.is_object()) throw ConfigError(fmt::format("{} is not an object", path));
  auto it = json.find(std::string(key));
  if (it == json.end()) {
    if (required) throw ConfigError(fmt::format("{} is missing", PathOf(key)));
    return nullptr;
  }
  return &*it;
}

void ConfigFields::ForEach(std::string_view key, const std::function<void(const ConfigFields&)>& fn,
                           bool required) const {
  const eng::ordered_json* list = Find(key, required);
  if (!list) return;
  if (!list->is_array()) throw ConfigError(fmt::format("{} is not a list", PathOf(key)));
  // Element paths nest, as in "Configs[2]", and the origin is handed down so that nested lists can
  // still name the file.
  for (size_t i = 0; i < list->size(); ++i)
    fn(ConfigFields((*list)[i], fmt::format("{}[{}]", PathOf(key), i), origin));
}

void ConfigFields::ForEachEntry(std::string_view key,
                                const std::function<void(const ConfigFields&)>& fn,
                                bool required) const {
  ForEach(
      key,
      [&](const ConfigFields& entry) {
        // Only errors from inside an element are caught. A missing list, or a value that is not a
        // list, throws from ForEach itself and reaches the caller. What fn stored before it threw
        // is not undone, so it should store its result after its last read.
        try {
          fn(entry);
        } catch (const ConfigError& e) {
          eng::Log::Error("configuration '{}': {}; {} left out", origin, e.what(), entry.path);
        }
      },
      required);
}

int ConfigFields::Int(std::string_view key, std::optional<int> fallback) const {
  return Whole(key, fallback, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int ConfigFields::Whole(std::string_view key, std::optional<int> fallback, int64_t min,
                        int64_t max) const {
  // A field is required exactly when it has no fallback. Find throws if a required field is
  // absent, so a null result means the fallback can be dereferenced. The other typed getters rely
  // on this too.
  const eng::ordered_json* v = Find(key, !fallback);
  if (!v) return *fallback;
  // A number written with a fraction, even 2.0, is refused here.
  if (!v->is_number_integer())
    throw ConfigError(fmt::format("{} is not a whole number", PathOf(key)));
  try {
    return ConfigFile::Whole(json, key, 0, min, max, path.empty() ? path : path + ".");
  } catch (const std::invalid_argument& e) {
    // The catchers in ForEachEntry and ParseConfig take only ConfigError, so a range failure left
    // as invalid_argument would pass through both.
    throw ConfigError(e.what());
  }
}

float ConfigFields::Float(std::string_view key, std::optional<float> fallback) const {
  const eng::ordered_json* v = Find(key, !fallback);
  if (!v) return *fallback;
  // Whole numbers are accepted too: 3 reads as 3.0.
  if (!v->is_number()) throw ConfigError(fmt::format("{} is not a number", PathOf(key)));
  return v->get<float>();
}

bool ConfigFields::Bool(std::string_view key, std::optional<bool> fallback) const {
  const eng::ordered_json* v = Find(key, !fallback);
  if (!v) return *fallback;
  if (!v->is_boolean()) throw ConfigError(fmt::format("{} is not true or false", PathOf(key)));
  return v->get<bool>();
}

std::string ConfigFields::Text(std::string_view key, std::optional<std::string> fallback) const {
  const eng::ordered_json* v = Find(key, !fallback);
  if (!v) return *fallback;
  if (!v->is_string()) throw ConfigError(fmt::format("{} is not a text", PathOf(key)));
  return v->get<std::string>();
}

const eng::Sprite* ConfigFields::Sprite(std::string_view key, bool required) const {
  const std::string name = required ? Text(key) : Text(key, std::string());
  // An empty name gives null without a library lookup, even for a required field, which only has
  // to be present.
  return name.empty() ? nullptr : eng::SpriteLibrary::Instance().Get(name);
}

bool ParseConfig(std::string_view text, std::string_view origin,
                 const std::function<void(const ConfigFields&)>& parse) {
  auto root = eng::Json::Parse(text);
  if (!root || !root->is_object()) {
    eng::Log::Error("configuration '{}' is not a JSON object; not used", origin);
    return false;
  }
  // When parse throws it may already have stored some values. Nothing is rolled back here, so
  // false tells the caller to discard them.
  try {
    parse(ConfigFields(*root, "", std::string(origin)));
  } catch (const ConfigError& e) {
    eng::Log::Error("configuration '{}': {}; not used", origin, e.what());
    return false;
  }
  return true;
}

bool ReadConfig(std::string_view fileName, const std::function<void(const ConfigFields&)>& parse) {
  auto text = ConfigFile::Read(ConfigFile::Path(fileName));  // logs a file it cannot read
  return text && ParseConfig(*text, fileName, parse);
}

}  // namespace Home
