/*
 * Gives checked access to a JSON tree in which every value knows its own path, so an error can
 * name the exact field. Stepping into a member or element makes a new Field with a longer path,
 * and each getter tests the JSON type before converting. All failures go through Fail, which
 * throws and never returns. A Field only points into the parsed document and must not outlive it.
 */
#include "game/making/config_fields.h"

namespace ConfigFields {

namespace {
// At the root the path is empty and no dot is put in front: "" and "Items" give "Items", then
// "Items[1]" and "Type" give "Items[1].Type".
std::string Join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}
}  // namespace

void Field::Fail(const std::string& what) const {
  throw Error((path_.empty() ? std::string("(root)") : path_) + ": " + what);
}

// False for a value that is not an object, so the optional getters give their fallback there
// instead of throwing.
bool Field::Has(std::string_view key) const { return value_->is_object() && value_->contains(key); }

Field Field::operator[](std::string_view key) const {
  if (!value_->is_object()) Fail("not an object");
  auto it = value_->find(key);
  // This Field exists only to report the missing member's full path; Fail does not touch its null
  // value.
  if (it == value_->end()) Field(nullptr, Join(path_, key)).Fail("missing");
  return Field(&*it, Join(path_, key));
}

std::vector<Field> Field::Elements() const {
  if (!value_->is_array()) Fail("not a list");
  std::vector<Field> out;
  for (size_t i = 0; i < value_->size(); ++i)
    out.emplace_back(&(*value_)[i], path_ + "[" + std::to_string(i) + "]");
  return out;
}

std::string Field::String() const {
  if (!value_->is_string()) Fail("not a text");
  return value_->get<std::string>();
}

int Field::Int() const {
  if (!value_->is_number_integer()) Fail("not a whole number");
  auto v = value_->get<int64_t>();
  // The value is read in 64 bits so that one such as 3000000000 is reported here instead of being
  // cut down by the cast.
  if (v < INT32_MIN || v > INT32_MAX) Fail("out of range");
  return static_cast<int>(v);
}

float Field::Float() const {
  if (!value_->is_number()) Fail("not a number");
  return value_->get<float>();
}

bool Field::Bool() const {
  if (!value_->is_boolean()) Fail("not true or false");
  return value_->get<bool>();
}

const eng::Sprite* Field::Sprite() const {
  std::string name = String();
  if (name.empty()) Fail("empty sprite name");
  return eng::SpriteLibrary::Instance().Get(name);
}

eng::Color Field::Color() const {
  std::string text = String();
  // Reads two hex digits as 0 to 1. It is called only after the checks below, since stoi would
  // throw its own error without the field's path.
  auto hex = [&](size_t at) {
    return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
  };
  bool digits =
      text.size() > 1 && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (text.empty() || text[0] != '#' || !digits || (text.size() != 7 && text.size() != 9))
    Fail("not a colour '#rrggbb'");
  // "#ff8000" gives 1, 128/255 (about 0.5), 0 and alpha 1; nine characters take the alpha from the
  // last two digits.
  return {hex(1), hex(3), hex(5), text.size() == 9 ? hex(7) : 1.0f};
}

std::string Field::StringOr(std::string_view key, std::string fallback) const {
  // The fallback covers only a missing key; a present value of the wrong type, null included,
  // still throws.
  return Has(key) ? (*this)[key].String() : fallback;
}

int Field::IntOr(std::string_view key, int fallback) const {
  return Has(key) ? (*this)[key].Int() : fallback;
}

bool Field::BoolOr(std::string_view key, bool fallback) const {
  return Has(key) ? (*this)[key].Bool() : fallback;
}

int Field::OneOf(std::span<const std::string_view> names, std::string_view what) const {
  std::string name = String();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  Fail("unknown " + std::string(what) + " '" + name + "'");
}

}  // namespace ConfigFields
