/*
 * Turns the layout file into a SceneLayout and holds the one in use for this run. LoadFile reads
 * the text, LoadJson parses it, and ReadKey checks each key against its allowed spellings, so a
 * bad value costs only its own setting. Loading does not change the current layout; the caller
 * passes the result to SetCurrent.
 */
#include "game/core/config/scene_layout.h"

#include "engine/platform/json_record.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/core/decor/config_file.h"

namespace Games {

namespace {

// The two arrays are matched by index, so their order must agree: "older" is at index 1 of
// kHomeScreenValues and gives the second value, Older.
template <typename T, size_t N>
std::optional<T> Pick(std::string_view value, const std::array<std::string_view, N>& names,
                      const std::array<T, N>& values) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == value) return values[i];
  return std::nullopt;
}

template <size_t N>
std::string Allowed(const std::array<std::string_view, N>& names) {
  std::string out;
  for (size_t i = 0; i < N; ++i) {
    // Only the last name is preceded by "or": two names give 'hub' or 'older', three would give
    // 'a', 'b' or 'c'.
    if (i) out += i + 1 == N ? " or " : ", ";
    out += '\'';
    out += names[i];
    out += '\'';
  }
  return out;
}

// Reads one key into `out` when it holds an allowed value; anything else is one line and the
// default stays.
template <typename T, size_t N, typename Parse>
void ReadKey(const nlohmann::json& root, const char* key, std::string_view origin,
             const std::array<std::string_view, N>& names, Parse parse, T& out) {
  auto it = root.find(key);
  // An absent key is no error and keeps its default without a log line. A value that is not a
  // string, or not an allowed one, falls through to the message below.
  if (it == root.end()) return;
  if (it->is_string()) {
    if (std::optional<T> value = parse(it->get<std::string>())) {
      out = *value;
      return;
    }
  }
  eng::Log::Error("configuration '{}': {} is {}; expected {}; the default is kept", origin, key,
                  it->dump(), Allowed(names));
}

SceneLayout& Stored() {
  // Built on first use, so Current() before any SetCurrent() returns the defaults.
  static SceneLayout layout;
  return layout;
}

}  // namespace

std::optional<SceneNames> SceneLayout::ParseStart(std::string_view value) {
  return Pick<SceneNames>(value, kStartValues, {SceneNames::Home, SceneNames::BubbleTeaGame});
}

std::optional<HomeScreenKind> SceneLayout::ParseHomeScreen(std::string_view value) {
  return Pick<HomeScreenKind>(value, kHomeScreenValues,
                              {HomeScreenKind::Hub, HomeScreenKind::Older});
}

std::optional<JobKind> SceneLayout::ParseJob(std::string_view value) {
  return Pick<JobKind>(value, kJobValues, {JobKind::Toppings, JobKind::Quiz});
}

SceneLayout SceneLayout::LoadJson(std::string_view text, std::string_view origin) {
  SceneLayout layout;
  // Parsing with exceptions off gives a discarded value for malformed text. That and the null used
  // for too deep nesting both fail is_object(), so they share one error path.
  nlohmann::json root =
      eng::Json::TooDeep(text) ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object()) {
    eng::Log::Error("configuration '{}' is not a JSON object; the defaults are used", origin);
    return layout;
  }
  ReadKey(root, "start", origin, kStartValues, ParseStart, layout.start);
  ReadKey(root, "homeScreen", origin, kHomeScreenValues, ParseHomeScreen, layout.homeScreen);
  ReadKey(root, "job", origin, kJobValues, ParseJob, layout.job);
  return layout;
}

SceneLayout SceneLayout::LoadFile() {
  std::optional<std::string> text = ConfigFile::Read(ConfigFile::Path(kFileName));
  // A file that yields no text leaves all the defaults.
  if (!text) return {};
  return LoadJson(*text, kFileName);
}

const SceneLayout& SceneLayout::Current() { return Stored(); }

void SceneLayout::SetCurrent(const SceneLayout& layout) { Stored() = layout; }

}  // namespace Games
