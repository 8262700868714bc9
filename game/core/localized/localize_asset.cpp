/*
 * Supplies the language list read from JSON and the flag sprites for the available locales. The
 * two are independent: LoadJson builds a complete LocalizeAsset or returns null, while
 * LanguageAsset must run LoadFlagList before GetFlag can return anything.
 */
#include "game/core/localized/localize_asset.h"

#include <regex>

#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/platform/json_record.h"

const LanguageDataItem* LocalizeAsset::GetData(std::string_view language) const {
  for (const LanguageDataItem& d : DataList)
    if (d.Language == language) return &d;
  return nullptr;
}

std::shared_ptr<LocalizeAsset> LocalizeAsset::LoadJson(std::string_view text,
                                                       std::string_view origin) {
  auto j = eng::Json::Parse(text);
  try {
    // Thrown inside the try so that a missing list and a malformed entry end in the same log and
    // null result.
    if (!j || !j->is_object() || !j->contains("DataList"))
      throw std::invalid_argument("no DataList");
    auto asset = std::make_shared<LocalizeAsset>();
    for (const auto& e : (*j)["DataList"]) {
      LanguageDataItem item;
      // A missing Language throws and rejects the whole list, whereas a missing RegionName falls
      // back to Language and a missing Flag leaves the sprite null.
      item.Language = e.at("Language").get<std::string>();
      item.RegionName = e.value("RegionName", item.Language);
      std::string flag = e.value("Flag", std::string());
      item.Flag = flag.empty() ? nullptr : eng::SpriteLibrary::Instance().Get(flag);
      asset->DataList.push_back(std::move(item));
    }
    return asset;
  } catch (const std::exception& e) {
    eng::Log::Error("language list '{}' is broken: {}", origin, e.what());
    return nullptr;
  }
}

void LanguageAsset::LoadFlagList() {
  flagList.clear();
  for (const eng::LocaleInfo& locale : eng::Localization::Instance().AvailableLocales()) {
    std::string name = RemoveParentheses(locale.name);
    eng::Log::Info("Locale: {}", name);
    std::string path = "Flags/" + name;
    const eng::Sprite* flag =
        loadSprite ? loadSprite(path) : eng::SpriteLibrary::Instance().Get(path);
    if (flag)
      flagList.push_back(flag);
    else
      eng::Log::Error("Flag not found for locale: {}", name);
  }
}

// The index counts loaded flags, so it matches a locale's position only while no earlier flag was
// skipped.
const eng::Sprite* LanguageAsset::GetFlag(int index) const {
  if (index < 0 || index >= static_cast<int>(flagList.size())) return nullptr;
  return flagList[static_cast<size_t>(index)];
}

std::string LanguageAsset::RemoveParentheses(const std::string& input) {
  // The lazy match ends at the first closing parenthesis, so each group goes separately with its
  // surrounding spaces.
  static const std::regex kParenthesised(R"(\s*\(.*?\)\s*)");
  return std::regex_replace(input, kParenthesised, "");
}
