#pragma once
// Strict reads of JSON configuration objects: every error names the offending field
// ("interstitial.latency: ...") and a key nobody reads is an error too.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace sdk::detail {

struct JsonFieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the fields of one JSON object. `where` is the object's path with a trailing dot
// ("consent.", or "" at the top). Call Done() once every field was read: a key that no read
// asked for is then reported.
class ObjectReader {
 public:
  ObjectReader(const nlohmann::json& obj, std::string where) : obj_(obj), where_(std::move(where)) {
    if (!obj_.is_object())
      throw JsonFieldError((where_.empty() ? std::string("the file") : Path()) +
                           ": expected an object");
  }

  // The field's path ("consent.latency").
  std::string Path(const char* key = nullptr) const {
    std::string p = where_ + (key ? key : "");
    if (!key && !p.empty() && p.back() == '.') p.pop_back();
    return p;
  }

  // The raw value, or none when absent; marks the key as read.
  const nlohmann::json* Find(const char* key) {
    seen_.insert(key);
    auto it = obj_.find(key);
    return it == obj_.end() ? nullptr : &*it;
  }

  void Bool(const char* key, bool& out) {
    if (const auto* v = Find(key)) {
      if (!v->is_boolean()) Fail(key, "expected true or false");
      out = v->get<bool>();
    }
  }

  void Text(const char* key, std::string& out) {
    if (const auto* v = Find(key)) {
      if (!v->is_string()) Fail(key, "expected a text");
      out = v->get<std::string>();
    }
  }

  // A whole number within [min, max].
  void Int(const char* key, int& out, int64_t min, int64_t max) {
    const auto* v = Find(key);
    if (!v) return;
    if (!v->is_number_integer()) Fail(key, "expected a whole number");
    bool fits;
    if (v->is_number_unsigned()) {  // non-negative numbers; may not fit a signed 64-bit one
      const uint64_t u = v->get<uint64_t>();
      fits = max >= 0 && u <= static_cast<uint64_t>(max) && (min <= 0 || u >= uint64_t(min));
    } else {
      const int64_t i = v->get<int64_t>();
      fits = i >= min && i <= max;
    }
    if (!fits)
      Fail(key, v->dump() + " is out of range (" + std::to_string(min) + " to " +
                    std::to_string(max) + ")");
    out = static_cast<int>(v->get<int64_t>());
  }

  // A number of at least `min`.
  void Number(const char* key, double& out, double min) {
    const auto* v = Find(key);
    if (!v) return;
    if (!v->is_number()) Fail(key, "expected a number");
    const double d = v->get<double>();
    if (d < min) Fail(key, v->dump() + " is below " + nlohmann::json(min).dump());
    out = d;
  }

  // A time that an answer takes: from a millisecond to a day, so that an answer always comes a
  // frame or more later and whole seconds of it fit any counter.
  void Seconds(const char* key, double& out) {
    const auto* v = Find(key);
    if (!v) return;
    if (!v->is_number()) Fail(key, "expected a number of seconds");
    const double d = v->get<double>();
    if (!(d >= kMinSeconds && d <= kMaxSeconds))
      Fail(key, v->dump() + " is not a time: expected seconds from 0.001 to 86400");
    out = d;
  }
  static constexpr double kMinSeconds = 0.001;
  static constexpr double kMaxSeconds = 86400;

  // A nested object, or none when absent.
  std::optional<ObjectReader> Section(const char* key) {
    const auto* v = Find(key);
    if (!v) return std::nullopt;
    if (!v->is_object()) Fail(key, "expected an object");
    return ObjectReader(*v, where_ + key + ".");
  }

  void Done() const {
    for (auto it = obj_.begin(); it != obj_.end(); ++it)
      if (!seen_.count(it.key())) throw JsonFieldError(where_ + it.key() + ": unknown key");
  }

  [[noreturn]] void Fail(const char* key, const std::string& what) const {
    throw JsonFieldError(Path(key) + ": " + what);
  }

 private:
  const nlohmann::json& obj_;
  std::string where_;
  std::set<std::string, std::less<>> seen_;
};

// Configuration files are read up to this; a longer one, or a pipe or device that never ends,
// is refused.
constexpr size_t kMaxFileBytes = 1024 * 1024;

}  // namespace sdk::detail
