/*
 * Turns the daily reward table into a list of rewards and supplies the shared look of the day
 * tiles. LoadFile reads the text and FromJsonText builds the list, which GetConfig then answers
 * from by position. Failures have two levels: a rejected coin amount costs one entry, while a
 * broken table gives null.
 */
#include "game/home/daily/daily_config.h"

#include "engine/core/log.h"
#include "engine/platform/json_record.h"
#include "game/core/decor/config_file.h"

namespace DailyMission {

const DailyContent* DailyConfig::GetConfig(int index) const {
  if (index < 0 || index >= static_cast<int>(Contents.size())) {
    eng::Log::Error("Out of range !");
    return nullptr;
  }
  // Points into Contents, so it is valid only until that vector changes.
  return &Contents[index];
}

std::shared_ptr<DailyConfig> DailyConfig::FromJsonText(std::string_view text) {
  auto j = eng::Json::Parse(std::string(text));
  // The order matters: the text must have parsed and be an object before its members are looked
  // up.
  if (!j || !j->is_object() || !j->contains("Contents") || !(*j)["Contents"].is_array()) {
    eng::Log::Error("DailyConfig: reward table unreadable");
    return nullptr;
  }
  auto config = std::make_shared<DailyConfig>();
  // Exceptions that the inner catch does not take, such as one raised by a field of the wrong
  // type, end up in the outer catch and give up the whole table.
  try {
    const auto& days = (*j)["Contents"];
    for (size_t i = 0; i < days.size(); ++i) {
      const auto& c = days[i];
      DailyContent content;
      try {
        // The last argument names the entry for the error message, for example "Contents[2]." for
        // the third one.
        content.Coin = ConfigFile::Whole(c, "Coin", 0, 0, ConfigFile::kMaxCoins,
                                         "Contents[" + std::to_string(i) + "].");
      } catch (const std::invalid_argument& e) {
        eng::Log::Error("configuration '{}': {}; that day is left out", kConfigFile, e.what());
        continue;
      }
      std::string icon = c.value("Icon", std::string());
      // An entry without an icon name keeps a null Icon.
      if (!icon.empty()) content.Icon = eng::SpriteLibrary::Instance().Get(icon);
      // An entry that does not say counts as a coin reward.
      content.IsCoin = c.value("IsCoin", true);
      if (auto it = c.find("ItemConfig"); it != c.end() && it->contains("Contents"))
        for (const auto& item : (*it)["Contents"])
          content.ItemConfig.Contents.push_back(
              {item.value("AssetName", std::string()), item.value("ID", 0)});
      config->Contents.push_back(std::move(content));
    }
  } catch (const std::exception& e) {
    eng::Log::Error("DailyConfig: reward table unreadable: {}", e.what());
    return nullptr;
  }
  return config;
}

std::shared_ptr<DailyConfig> DailyConfig::LoadFile() {
  auto text = ConfigFile::Read(ConfigFile::Path(kConfigFile));
  return text ? FromJsonText(*text) : nullptr;
}

// Only the sprites are filled in; the text colours stay at the struct's own initial values.
std::shared_ptr<DailyItemConfig> DailyItemConfig::Default() {
  auto look = std::make_shared<DailyItemConfig>();
  auto& sprites = eng::SpriteLibrary::Instance();
  look->_rewardedSprite = sprites.Get("daily/tile_rewarded");
  look->_selectedSprite = sprites.Get("daily/tile_selected");
  look->_unselectSprite = sprites.Get("daily/tile_unselect");
  return look;
}

}  // namespace DailyMission
