/*
 * Turns the menu's JSON text into dishes and refuses a menu the restaurant could not play.
 * LoadFile reads the text and hands it to LoadJson, which walks the entries inside ParseConfig;
 * the helpers read one field or dish each and throw ConfigError with the field's path on bad data.
 * The checks are relied on later: Dish takes the last picture of a portion and indexes the status
 * pictures by step without testing again.
 */
#include "game/live/restaurant/dish_menu.h"

#include "engine/platform/random.h"
#include "game/core/decor/config_file.h"
#include "game/home/common/config_json.h"

namespace {

using Field = Home::ConfigFields;

const eng::Sprite* Picture(const Field& f, const std::string& path) {
  if (!f.json.is_string() || f.json.get<std::string>().empty())
    throw Home::ConfigError(path + " is not a picture name");
  return eng::SpriteLibrary::Instance().Get(f.json.get<std::string>());
}

// File order is kept and matters: for a portion, the last picture listed is the first one seen.
std::vector<const eng::Sprite*> Pictures(const Field& f, std::string_view key, bool required) {
  std::vector<const eng::Sprite*> out;
  f.ForEach(
      key, [&](const Field& e) { out.push_back(Picture(e, e.path)); }, required);
  return out;
}

EAnimationSkeletonType Animation(const Field& f) {
  const std::string name = f.Text("AnimationType");
  // The position of the name becomes the enum value, so the table must list the names in the
  // enum's order. The third name gives value 2; the match is exact, including case.
  for (size_t i = 0; i < kAnimationSkeletonNames.size(); ++i)
    if (kAnimationSkeletonNames[i] == name) return static_cast<EAnimationSkeletonType>(i);
  throw Home::ConfigError(f.path + ".AnimationType '" + name + "' is not an animation");
}

eng::Vector3 Offset(const Field& f) {
  eng::Vector3 v{};
  // The offset is optional and defaults to zero. When present it must be an array of exactly three
  // numbers, such as [0, 1.5, 0]; whole numbers are accepted too.
  if (!f.Has("FoodStepOffset")) return v;
  const eng::ordered_json& j = f.json["FoodStepOffset"];
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
    throw Home::ConfigError(f.path + ".FoodStepOffset is not three numbers");
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

DishData ReadDish(const Field& f) {
  DishData d;
  d.AnimationType = Animation(f);
  d.IsContinuous = f.Bool("IsContinuous", false);
  d.plateSprite = f.Sprite("plateSprite");
  d.FoodSprite = f.Sprite("FoodSprite", true);
  d.FoodStepOffset = Offset(f);
  d.FoodStatusSprites = Pictures(f, "FoodStatusSprites", false);
  f.ForEach("Steps", [&](const Field& step) {
    FoodStep s;
    s.sprites = Pictures(step, "sprites", true);
    // A portion without pictures ignores bites and so could not be finished.
    if (s.sprites.empty()) throw Home::ConfigError(step.path + ".sprites holds no picture");
    d.Steps.push_back(std::move(s));
  });
  // With no step there is nothing to lift, so the dish would stay enabled and the meal could not
  // end.
  if (d.Steps.empty()) throw Home::ConfigError(f.path + ".Steps holds no step");
  // Three steps need three status pictures or none; with two, Dish::Init would read past the end.
  if (!d.FoodStatusSprites.empty() && d.FoodStatusSprites.size() != d.Steps.size())
    throw Home::ConfigError(f.path + ".FoodStatusSprites holds " +
                            std::to_string(d.FoodStatusSprites.size()) + " pictures for " +
                            std::to_string(d.Steps.size()) + " steps");
  return d;
}

}  // namespace

const DishOnConveyorData& DishOnConveyorSO::GetRandomDish() const {
  // The size is passed as the upper bound, so this counts on Range leaving that bound out: five
  // dishes give indexes 0 to 4.
  return Dishes[static_cast<size_t>(
      eng::Random::Shared().Range(0, static_cast<int>(Dishes.size())))];
}

std::shared_ptr<DishOnConveyorSO> DishOnConveyorSO::LoadJson(std::string_view text,
                                                             std::string_view origin) {
  auto menu = std::make_shared<DishOnConveyorSO>();
  bool read = Home::ParseConfig(text, origin, [&](const Field& root) {
    root.ForEach("Dishes", [&](const Field& entry) {
      DishOnConveyorData dish;
      dish.Cost = entry.Int("Cost");
      // Zero is allowed. A negative cost would lower the total, and paying a negative total would
      // add coins.
      if (dish.Cost < 0) throw Home::ConfigError(entry.path + ".Cost is negative");
      if (!entry.Has("DataSO") || !entry.json["DataSO"].is_object())
        throw Home::ConfigError(entry.path + ".DataSO is not a dish");
      // The path grows with each level, so an error deep in a dish still names its entry.
      Field so(entry.json["DataSO"], entry.path + ".DataSO");
      // Held by shared pointer, so copies of the entry, such as those on the belt, share one dish
      // and keep it alive.
      dish.DataSO = std::make_shared<DishDataSO>();
      dish.DataSO->Name = so.Text("Name");
      if (!so.Has("Data") || !so.json["Data"].is_object())
        throw Home::ConfigError(so.path + ".Data is not a dish");
      dish.DataSO->Data = ReadDish(Field(so.json["Data"], so.path + ".Data"));
      menu->Dishes.push_back(std::move(dish));
    });
    if (menu->Dishes.empty()) throw Home::ConfigError("Dishes holds no dish");
  });
  // A failure halfway may leave some dishes in the menu, so it is dropped whole.
  return read ? menu : nullptr;
}

std::shared_ptr<DishOnConveyorSO> DishOnConveyorSO::LoadFile() {
  auto text = ConfigFile::Read(ConfigFile::Path(kConfigFile));
  return text ? LoadJson(*text, kConfigFile) : nullptr;
}
