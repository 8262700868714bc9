#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "game/core/data/game_data.h"

struct LanguageDataItem {
  std::string Language;    // the language's name in the key-to-text table
  std::string RegionName;  // label of the language list
  const eng::Sprite* Flag = nullptr;
};

// The offered languages, in display order.
class LocalizeAsset : public GameAsset {
  ENG_TYPE_NAME("LocalizeAsset")
 public:
  std::vector<LanguageDataItem> DataList;

  // Exact, case-sensitive; null when not offered.
  const LanguageDataItem* GetData(std::string_view language) const;
  const std::vector<LanguageDataItem>& GetAllData() const { return DataList; }

  // {"DataList":[{"Language":"en","RegionName":"English","Flag":"Flags/English"}]}; null (logged)
  // when broken.
  static std::shared_ptr<LocalizeAsset> LoadJson(std::string_view text, std::string_view origin);
};

// One flag per available locale of the localization package.
class LanguageAsset {
 public:
  // Loads a sprite by resource path; null when there is none. Defaults to the sprite library.
  using SpriteLoader = std::function<const eng::Sprite*(const std::string& path)>;

  std::vector<const eng::Sprite*> flagList;
  SpriteLoader loadSprite;

  // Rebuilds flagList from the locales' names: "Flags/" + the name without parentheses. A missing
  // flag is logged and skipped.
  void LoadFlagList();
  // Null when out of range.
  const eng::Sprite* GetFlag(int index) const;
  // "English (United States)" -> "English".
  static std::string RemoveParentheses(const std::string& input);
};
