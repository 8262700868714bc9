/*
 * Guards around the JSON library: text is scanned for nesting depth before it is parsed, failures
 * come back as nullopt instead of exceptions, and CheckCase and Describe turn what a tolerant read
 * left out into something a caller can log.
 */
#include "engine/platform/json_record.h"

#include <fmt/format.h>

namespace eng {

std::string Json::Dump(const ordered_json& j) {
  return j.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

// Counts open brackets in a plain loop, so deep input costs no stack: with maxDepth 1, "[[1]]"
// returns true at its second bracket. Syntax and balance are left to the parser.
bool Json::TooDeep(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Steps over the escaped character, so an escaped quote does not end the string and expose
      // its brackets to the count.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

std::optional<ordered_json> Json::Parse(std::string_view text) {
  if (TooDeep(text)) return std::nullopt;
  ordered_json j = ordered_json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

std::string JsonReadReport::Describe() const {
  if (!error.empty()) return error;
  if (!wrongType.empty()) return fmt::format("field '{}' has the wrong type", wrongType.front());
  if (!wrongCase.empty())
    return fmt::format("field '{}' is not spelled as the record's field", wrongCase.front());
  return {};
}

namespace json_detail {

namespace {
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}
}  // namespace

void CheckCase(const ordered_json& j, std::initializer_list<std::string_view> fields, Reader* r) {
  if (!r || !r->report) return;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    for (std::string_view field : fields) {
      // For field "Money", key "money" is noted only while "Money" itself is absent; otherwise the
      // exact key supplies the value.
      if (key == field || !EqualsIgnoringCase(key, field) || j.contains(std::string(field)))
        continue;
      r->report->wrongCase.push_back(r->path.empty() ? key : r->path + "." + key);
      break;
    }
  }
}

}  // namespace json_detail

}  // namespace eng
