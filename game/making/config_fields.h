#pragma once
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/json_record.h"
#include "engine/render/sprite.h"

// Reading one configuration file with the path of every field, so that a broken file is refused
// with one line naming the file and the field ("Items[1].DataList[0].UnlockType: ...").
namespace ConfigFields {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A JSON value and where it sits in its file. Getters throw Error naming the field.
class Field {
 public:
  Field(const eng::ordered_json* value, std::string path) : value_(value), path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  bool Has(std::string_view key) const;
  // A required member.
  Field operator[](std::string_view key) const;
  // The elements of a required array.
  std::vector<Field> Elements() const;

  std::string String() const;
  int Int() const;
  float Float() const;
  bool Bool() const;
  // A sprite of the library by name (unknown names give the library's placeholder).
  const eng::Sprite* Sprite() const;
  // "#rrggbb" or "#rrggbbaa".
  eng::Color Color() const;
  // Optional members.
  std::string StringOr(std::string_view key, std::string fallback) const;
  int IntOr(std::string_view key, int fallback) const;
  bool BoolOr(std::string_view key, bool fallback) const;
  // The position of the value in `names`.
  int OneOf(std::span<const std::string_view> names, std::string_view what) const;

  [[noreturn]] void Fail(const std::string& what) const;

 private:
  const eng::ordered_json* value_;
  std::string path_;
};

// Parses `text` and runs `read` on its root; a syntax error or a broken field is logged once as
// "<kind> configuration '<origin>' is broken: <field>: <what>" and gives null.
template <typename T, typename Read>
std::shared_ptr<T> Load(std::string_view text, std::string_view origin, std::string_view kind,
                        Read&& read) {
  auto j = eng::Json::Parse(text);
  if (!j) {
    eng::Log::Error("{} configuration '{}' is broken: not JSON", kind, origin);
    return nullptr;
  }
  try {
    return read(Field(&*j, ""));
  } catch (const std::exception& e) {
    eng::Log::Error("{} configuration '{}' is broken: {}", kind, origin, e.what());
    return nullptr;
  }
}

}  // namespace ConfigFields
