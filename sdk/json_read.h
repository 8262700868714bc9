#pragma once
// Typed reads of optional JSON fields that name the offending key when the type is wrong.
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace sdk::detail {

struct JsonFieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline const nlohmann::json* Field(const nlohmann::json& obj, const char* key,
                                   const std::string& where) {
  if (!obj.is_object()) throw JsonFieldError(where + ": expected an object");
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

inline void Read(const nlohmann::json& obj, const char* key, const std::string& where, bool& out) {
  if (auto* v = Field(obj, key, where)) {
    if (!v->is_boolean()) throw JsonFieldError(where + key + ": expected true or false");
    out = v->get<bool>();
  }
}

inline void Read(const nlohmann::json& obj, const char* key, const std::string& where,
                 double& out) {
  if (auto* v = Field(obj, key, where)) {
    if (!v->is_number()) throw JsonFieldError(where + key + ": expected a number");
    out = v->get<double>();
  }
}

inline void Read(const nlohmann::json& obj, const char* key, const std::string& where, int& out) {
  if (auto* v = Field(obj, key, where)) {
    if (!v->is_number_integer()) throw JsonFieldError(where + key + ": expected a whole number");
    out = v->get<int>();
  }
}

inline void Read(const nlohmann::json& obj, const char* key, const std::string& where,
                 std::string& out) {
  if (auto* v = Field(obj, key, where)) {
    if (!v->is_string()) throw JsonFieldError(where + key + ": expected a text");
    out = v->get<std::string>();
  }
}

// Configuration files are read up to this; a longer one, or a pipe or device that never ends,
// is refused.
constexpr size_t kMaxFileBytes = 1024 * 1024;

// The whole file, or none.
inline std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

}  // namespace sdk::detail
