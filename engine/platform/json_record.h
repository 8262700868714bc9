#pragma once
#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

using ordered_json = nlohmann::ordered_json;

// What a tolerant read met that it could not take as it stood. Fields are named by their path:
// "Money", "Tracking.Jelly", "CategoryDataList[2].UnlockedItems[0]".
struct JsonReadReport {
  std::string error;                     // the text is not JSON, or not a JSON object
  std::vector<std::string> wrongType;    // present with another type, or a number that does not
                                         // fit: the field kept the value it had
  std::vector<std::string> wrongCase;    // keys that name a field only when case is ignored
  std::vector<std::string> nullEntries;  // null list or map entries, kept in place as empty ones
  // Whether a stored value was left out: the text, a wrong-typed field or a wrong-cased key.
  bool LostValues() const { return !error.empty() || !wrongType.empty() || !wrongCase.empty(); }
  // The first value left out, for a log line ("field 'Money' has the wrong type").
  std::string Describe() const;
};

struct Json {
  // Compact text (no spaces), keys in insertion order. Invalid UTF-8 is replaced, never thrown.
  static std::string Dump(const ordered_json& j);
  // Deeper nesting than this is refused unparsed: every use of a value is recursive.
  static constexpr int kMaxDepth = 64;
  // nullopt on any syntax error or nesting deeper than kMaxDepth; never throws.
  static std::optional<ordered_json> Parse(std::string_view text);
  // Whether the text's arrays and objects nest deeper than `maxDepth` (strings skipped).
  static bool TooDeep(std::string_view text, int maxDepth = kMaxDepth);

  // A record (see ENG_RECORD_FIELDS) as compact text.
  template <typename T>
  static std::string Write(const T& record);
  // Reads text into `record`, tolerant as FromJson. False (record untouched) when the text is
  // not a JSON object. `report`, when given, gathers what the tolerant read passed over.
  template <typename T>
  static bool Read(std::string_view text, T& record, JsonReadReport* report = nullptr);
};

namespace json_detail {

// Where a reporting read is: the report to fill and the path of the value being read.
struct Reader {
  JsonReadReport* report = nullptr;
  std::string path;
};

// Extends the reader's path for one field or list index while it lives; inert without a reader.
class Scope {
 public:
  Scope(Reader* r, std::string_view field) : r_(r) {
    if (!r_) return;
    size_ = r_->path.size();
    if (!r_->path.empty()) r_->path += '.';
    r_->path += field;
  }
  Scope(Reader* r, size_t index) : r_(r) {
    if (!r_) return;
    size_ = r_->path.size();
    r_->path += '[' + std::to_string(index) + ']';
  }
  ~Scope() {
    if (r_) r_->path.resize(size_);
  }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  Reader* r_;
  size_t size_ = 0;
};

// Notes a value of the wrong type at the reader's path; always false.
inline bool WrongType(Reader* r) {
  if (r && r->report) r->report->wrongType.push_back(r->path.empty() ? "(top)" : r->path);
  return false;
}

// Notes keys of `j` that differ from a field name only in letter case, when that field itself is
// absent: their values would otherwise be dropped without a word.
void CheckCase(const ordered_json& j, std::initializer_list<std::string_view> fields, Reader* r);

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsStringMap : std::false_type {};
template <typename T, typename C, typename A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <typename T>
concept Record = requires(const T& c, T& m, const ordered_json& j) {
  { ToJson(c) } -> std::same_as<ordered_json>;
  FromJson(j, m);
};

template <typename T>
ordered_json Encode(const T& v);
template <typename T>
bool Decode(const ordered_json& j, T& out, Reader* r = nullptr);

template <typename I>
bool DecodeInteger(const ordered_json& j, I& out) {
  if (j.is_number_unsigned()) {
    auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
    out = static_cast<I>(u);
    return true;
  }
  if (j.is_number_integer()) {
    auto s = j.get<int64_t>();
    if constexpr (std::is_signed_v<I>) {
      if (s < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
          s > static_cast<int64_t>(std::numeric_limits<I>::max()))
        return false;
    } else {
      if (s < 0 || static_cast<uint64_t>(s) > std::numeric_limits<I>::max()) return false;
    }
    out = static_cast<I>(s);
    return true;
  }
  return false;
}

template <typename T>
ordered_json Encode(const T& v) {
  if constexpr (Record<T>) {
    return ToJson(v);
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(v);
  } else if constexpr (IsVector<T>::value) {
    ordered_json a = ordered_json::array();
    for (const auto& e : v) a.push_back(Encode(e));
    return a;
  } else if constexpr (IsStringMap<T>::value) {
    ordered_json o = ordered_json::object();
    for (const auto& [k, e] : v) o[k] = Encode(e);
    return o;
  } else {
    static_assert(std::is_arithmetic_v<T> || std::is_same_v<T, std::string>,
                  "unsupported record field type");
    return ordered_json(v);
  }
}

// False (and `out` untouched) when the value has the wrong JSON type or does not fit; a reader
// notes where. Null or wrong-typed list and map entries keep their place as empty entries, so
// nothing after them shifts.
template <typename T>
bool Decode(const ordered_json& j, T& out, Reader* r) {
  if constexpr (Record<T>) {
    if (!j.is_object()) return WrongType(r);
    FromJson(j, out, r);
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!DecodeInteger(j, raw)) return WrongType(r);
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return WrongType(r);
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    return DecodeInteger(j, out) || WrongType(r);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return WrongType(r);
    auto d = j.get<double>();
    if (std::abs(d) > static_cast<double>(std::numeric_limits<T>::max())) return WrongType(r);
    out = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return WrongType(r);
    out = j.get<std::string>();
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return WrongType(r);
    T result;
    result.reserve(j.size());
    size_t i = 0;
    for (const auto& e : j) {
      Scope at(r, i++);
      typename T::value_type item{};
      if (e.is_null()) {
        if (r && r->report) r->report->nullEntries.push_back(r->path);
      } else {
        Decode(e, item, r);
      }
      result.push_back(std::move(item));
    }
    out = std::move(result);
    return true;
  } else if constexpr (IsStringMap<T>::value) {
    if (!j.is_object()) return WrongType(r);
    T result;
    for (auto it = j.begin(); it != j.end(); ++it) {
      Scope at(r, it.key());
      typename T::mapped_type item{};
      if (it.value().is_null()) {
        if (r && r->report) r->report->nullEntries.push_back(r->path);
      } else {
        Decode(it.value(), item, r);
      }
      result.emplace(it.key(), std::move(item));
    }
    out = std::move(result);
    return true;
  } else {
    static_assert(sizeof(T) == 0, "unsupported record field type");
  }
}

}  // namespace json_detail

template <typename T>
std::string Json::Write(const T& record) {
  return Dump(json_detail::Encode(record));
}

template <typename T>
bool Json::Read(std::string_view text, T& record, JsonReadReport* report) {
  auto j = Parse(text);
  if (!j || !j->is_object()) {
    if (report)
      report->error = j               ? "not a JSON object"
                      : TooDeep(text) ? fmt::format("nested deeper than {} levels", kMaxDepth)
                                      : "not valid JSON";
    return false;
  }
  json_detail::Reader reader{report, {}};
  return json_detail::Decode(*j, record, report ? &reader : nullptr);
}

// Preprocessor loop over up to 256 arguments.
#define ENG_REC_PARENS ()
#define ENG_REC_EXPAND(...) \
  ENG_REC_EXPAND4(ENG_REC_EXPAND4(ENG_REC_EXPAND4(ENG_REC_EXPAND4(__VA_ARGS__))))
#define ENG_REC_EXPAND4(...) \
  ENG_REC_EXPAND3(ENG_REC_EXPAND3(ENG_REC_EXPAND3(ENG_REC_EXPAND3(__VA_ARGS__))))
#define ENG_REC_EXPAND3(...) \
  ENG_REC_EXPAND2(ENG_REC_EXPAND2(ENG_REC_EXPAND2(ENG_REC_EXPAND2(__VA_ARGS__))))
#define ENG_REC_EXPAND2(...) \
  ENG_REC_EXPAND1(ENG_REC_EXPAND1(ENG_REC_EXPAND1(ENG_REC_EXPAND1(__VA_ARGS__))))
#define ENG_REC_EXPAND1(...) __VA_ARGS__
#define ENG_REC_FOR_EACH(m, ...) __VA_OPT__(ENG_REC_EXPAND(ENG_REC_FOR_EACH_H(m, __VA_ARGS__)))
#define ENG_REC_FOR_EACH_H(m, a, ...) \
  m(a) __VA_OPT__(ENG_REC_FOR_EACH_AGAIN ENG_REC_PARENS(m, __VA_ARGS__))
#define ENG_REC_FOR_EACH_AGAIN() ENG_REC_FOR_EACH_H
#define ENG_REC_PUT(f) j_[#f] = ::eng::json_detail::Encode(v_.f);
#define ENG_REC_GET(f)                           \
  if (auto it_ = j_.find(#f); it_ != j_.end()) { \
    ::eng::json_detail::Scope s_(r_, #f);        \
    ::eng::json_detail::Decode(*it_, v_.f, r_);  \
  }
#define ENG_REC_NAME(f) #f,

// Declares how a record type reads and writes JSON: fields in the order given. Place it at
// namespace scope in the type's namespace. Parsing is tolerant: a missing or wrong-typed field
// keeps the value already in the object, unknown fields are ignored; a reader (see
// JsonReadReport) is told of wrong types, wrong-cased keys and null entries.
// Fields may be int, int64, float, double, bool, std::string, enums (as numbers), other records,
// and std::vector / std::map<std::string, ...> of those.
#define ENG_RECORD_FIELDS(Type, ...)                                                              \
  [[maybe_unused]] inline ::eng::ordered_json ToJson(const Type& v_) {                            \
    ::eng::ordered_json j_ = ::eng::ordered_json::object();                                       \
    ENG_REC_FOR_EACH(ENG_REC_PUT, __VA_ARGS__)                                                    \
    return j_;                                                                                    \
  }                                                                                               \
  [[maybe_unused]] inline void FromJson(const ::eng::ordered_json& j_, Type& v_,                  \
                                        ::eng::json_detail::Reader* r_ = nullptr) {               \
    if (!j_.is_object()) return;                                                                  \
    ENG_REC_FOR_EACH(ENG_REC_GET, __VA_ARGS__)                                                    \
    if (r_) ::eng::json_detail::CheckCase(j_, {ENG_REC_FOR_EACH(ENG_REC_NAME, __VA_ARGS__)}, r_); \
  }

}  // namespace eng
