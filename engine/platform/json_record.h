#pragma once
#include <cmath>
#include <cstdint>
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

struct Json {
  // Compact text (no spaces), keys in insertion order. Invalid UTF-8 is replaced, never thrown.
  static std::string Dump(const ordered_json& j);
  // nullopt on any syntax error; never throws.
  static std::optional<ordered_json> Parse(std::string_view text);

  // A record (see ENG_RECORD_FIELDS) as compact text.
  template <typename T>
  static std::string Write(const T& record);
  // Reads text into `record`, tolerant as FromJson. False (record untouched) when the text is
  // not a JSON object.
  template <typename T>
  static bool Read(std::string_view text, T& record);
};

namespace json_detail {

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
bool Decode(const ordered_json& j, T& out);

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

// False (and `out` untouched) when the value has the wrong JSON type or does not fit.
template <typename T>
bool Decode(const ordered_json& j, T& out) {
  if constexpr (Record<T>) {
    if (!j.is_object()) return false;
    FromJson(j, out);
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!DecodeInteger(j, raw)) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    return DecodeInteger(j, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return false;
    auto d = j.get<double>();
    if (std::abs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  } else if constexpr (IsVector<T>::value) {
    // Elements of the wrong type are dropped; the rest keep their order.
    if (!j.is_array()) return false;
    T result;
    for (const auto& e : j) {
      typename T::value_type item{};
      if (Decode(e, item)) result.push_back(std::move(item));
    }
    out = std::move(result);
    return true;
  } else if constexpr (IsStringMap<T>::value) {
    if (!j.is_object()) return false;
    T result;
    for (auto it = j.begin(); it != j.end(); ++it) {
      typename T::mapped_type item{};
      if (Decode(it.value(), item)) result.emplace(it.key(), std::move(item));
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
bool Json::Read(std::string_view text, T& record) {
  auto j = Parse(text);
  if (!j || !j->is_object()) return false;
  return json_detail::Decode(*j, record);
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
#define ENG_REC_GET(f) \
  if (auto it_ = j_.find(#f); it_ != j_.end()) ::eng::json_detail::Decode(*it_, v_.f);

// Declares how a record type reads and writes JSON: fields in the order given. Place it at
// namespace scope in the type's namespace. Parsing is tolerant: a missing or wrong-typed field
// keeps the value already in the object, unknown fields are ignored.
// Fields may be int, int64, float, double, bool, std::string, enums (as numbers), other records,
// and std::vector / std::map<std::string, ...> of those.
#define ENG_RECORD_FIELDS(Type, ...)                                               \
  [[maybe_unused]] inline ::eng::ordered_json ToJson(const Type& v_) {             \
    ::eng::ordered_json j_ = ::eng::ordered_json::object();                        \
    ENG_REC_FOR_EACH(ENG_REC_PUT, __VA_ARGS__)                                     \
    return j_;                                                                     \
  }                                                                                \
  [[maybe_unused]] inline void FromJson(const ::eng::ordered_json& j_, Type& v_) { \
    if (!j_.is_object()) return;                                                   \
    ENG_REC_FOR_EACH(ENG_REC_GET, __VA_ARGS__)                                     \
  }

}  // namespace eng
