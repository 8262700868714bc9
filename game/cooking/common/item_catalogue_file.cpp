#include "game/cooking/common/item_catalogue_file.h"

#include <array>
#include <set>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "game/core/decor/config_file.h"

namespace Games::Common {

namespace {

using eng::ordered_json;

constexpr std::array<std::string_view, 5> kUnlockNames = {"Unlocked", "Ads", "Coin", "Day",
                                                          "Level"};
constexpr std::array<std::string_view, 7> kSubTypeNames = {
    "None",       "JellyMold",       "JellyLiquid",       "JellyTopping",
    "JellyBlink", "Jelly_MoldJelly", "Dalgona_PrintShape"};

[[noreturn]] void Refuse(const std::string& field, const std::string& what) {
  throw CatalogueFieldError(field, what);
}

const ordered_json* Find(const ordered_json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

int IntField(const ordered_json& j, const char* key, const std::string& path, int fallback) {
  const ordered_json* v = Find(j, key);
  if (!v) return fallback;
  if (!v->is_number_integer()) Refuse(path + "." + key, "is not a whole number");
  auto n = v->get<int64_t>();
  if (n < 0 || n > INT32_MAX) Refuse(path + "." + key, "is out of range");
  return static_cast<int>(n);
}

bool BoolField(const ordered_json& j, const char* key, const std::string& path) {
  const ordered_json* v = Find(j, key);
  if (!v) return false;
  if (!v->is_boolean()) Refuse(path + "." + key, "is not true or false");
  return v->get<bool>();
}

// An enum given by name or by number.
template <typename E, size_t N>
E EnumField(const ordered_json& j, const char* key, const std::string& path,
            const std::array<std::string_view, N>& names) {
  const ordered_json* v = Find(j, key);
  if (!v) return static_cast<E>(0);
  if (v->is_number_integer()) {
    auto n = v->get<int64_t>();
    if (n < 0 || n >= static_cast<int64_t>(N)) Refuse(path + "." + key, "is not a known value");
    return static_cast<E>(n);
  }
  if (!v->is_string()) Refuse(path + "." + key, "is not a name or a number");
  auto name = v->get<std::string>();
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  Refuse(path + "." + key, "'" + name + "' is not a known value");
}

const eng::Sprite* SpriteField(const ordered_json& j, const char* key, const std::string& path) {
  const ordered_json* v = Find(j, key);
  if (!v) return nullptr;
  if (!v->is_string()) Refuse(path + "." + key, "is not a sprite name");
  auto name = v->get<std::string>();
  return name.empty() ? nullptr : eng::SpriteLibrary::Instance().Get(name);
}

eng::Color ColorField(const ordered_json& j, const char* key, const std::string& path) {
  const ordered_json* v = Find(j, key);
  if (!v) return eng::Color::clear();
  if (!v->is_array() || (v->size() != 3 && v->size() != 4))
    Refuse(path + "." + key, "is not three or four numbers");
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < v->size(); ++i) {
    if (!(*v)[i].is_number()) Refuse(path + "." + key, "is not three or four numbers");
    c[i] = (*v)[i].get<float>();
  }
  return {c[0], c[1], c[2], c[3]};
}

std::shared_ptr<BaseItemData> ReadItem(const ordered_json& j, const std::string& path,
                                       const ItemAsset& catalogue,
                                       const CatalogueReadOptions& options) {
  if (!j.is_object()) Refuse(path, "is not an object");
  auto item = std::make_shared<BaseItemData>();
  if (!Find(j, "ID")) Refuse(path + ".ID", "is missing");
  item->ID = IntField(j, "ID", path, 0);
  item->Icon = SpriteField(j, "Icon", path);
  item->UnlockType = EnumField<EUnlockType>(j, "UnlockType", path, kUnlockNames);
  item->MoneyCost = IntField(j, "MoneyCost", path, 0);
  item->DayCost = IntField(j, "DayCost", path, 0);
  item->LevelCost = IntField(j, "LevelCost", path, 0);
  item->HasTemplate = BoolField(j, "HasTemplate", path);
  item->HasColor = BoolField(j, "HasColor", path);
  item->Color = ColorField(j, "Color", path);
  if (const ordered_json* spec = Find(j, "Template")) {
    if (!spec->is_object()) Refuse(path + ".Template", "is not an object");
    if (options.buildTemplate) {
      try {
        item->Template = options.buildTemplate(catalogue, *item, *spec);
      } catch (const CatalogueFieldError& e) {
        Refuse(path + ".Template." + e.field, e.what());
      } catch (const std::exception& e) {
        Refuse(path + ".Template", e.what());
      }
    }
  }
  return item;
}

std::shared_ptr<ItemAsset> ReadCatalogue(const ordered_json& j, const std::string& path,
                                         const CatalogueReadOptions& options) {
  if (!j.is_object()) Refuse(path, "is not an object");
  const ordered_json* name = Find(j, "Name");
  if (!name || !name->is_string()) Refuse(path + ".Name", "is not a name");
  std::string n = name->get<std::string>();
  std::shared_ptr<ItemAsset> catalogue = options.makeCatalogue ? options.makeCatalogue(n) : nullptr;
  if (!catalogue) catalogue = std::make_shared<ItemAsset>();
  catalogue->Name = n;
  catalogue->Type = EnumField<EFoodSubDataType>(j, "Type", path, kSubTypeNames);
  if (const ordered_json* list = Find(j, "DataList")) {
    if (!list->is_array()) Refuse(path + ".DataList", "is not a list");
    std::set<int> ids;
    for (size_t i = 0; i < list->size(); ++i) {
      std::string itemPath = path + ".DataList[" + std::to_string(i) + "]";
      auto item = ReadItem((*list)[i], itemPath, *catalogue, options);
      if (!ids.insert(item->ID).second)
        Refuse(itemPath + ".ID", "repeats id " + std::to_string(item->ID));
      catalogue->DataList.push_back(std::move(item));
    }
  }
  return catalogue;
}

}  // namespace

std::optional<std::vector<std::shared_ptr<ItemAsset>>> ReadItemCatalogues(
    std::string_view text, std::string_view origin, std::string_view listField,
    const CatalogueReadOptions& options) {
  auto j = eng::Json::Parse(text);
  std::string field(listField);
  try {
    if (!j) Refuse("(file)", "is not JSON");
    if (!j->is_object()) Refuse("(file)", "is not a JSON object");
    const ordered_json* list = Find(*j, field.c_str());
    if (!list) Refuse(field, "is missing");
    if (!list->is_array()) Refuse(field, "is not a list");
    std::vector<std::shared_ptr<ItemAsset>> out;
    for (size_t i = 0; i < list->size(); ++i)
      out.push_back(ReadCatalogue((*list)[i], field + "[" + std::to_string(i) + "]", options));
    return out;
  } catch (const CatalogueFieldError& e) {
    eng::Log::Error("item catalogue '{}' refused: {} {}", origin, e.field, e.what());
  } catch (const std::exception& e) {
    eng::Log::Error("item catalogue '{}' refused: {}", origin, e.what());
  }
  return std::nullopt;
}

std::optional<std::vector<std::shared_ptr<ItemAsset>>> LoadItemCatalogues(
    std::string_view fileName, std::string_view listField, const CatalogueReadOptions& options) {
  auto path = ConfigFile::Path(fileName);
  auto text = ConfigFile::Read(path);
  if (!text) return std::nullopt;
  return ReadItemCatalogues(*text, path.string(), listField, options);
}

}  // namespace Games::Common
