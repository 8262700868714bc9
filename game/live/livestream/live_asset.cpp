/*
 * Turns the live show's JSON text into a LiveAsset, checking each value as it is read. A failed
 * check throws ConfigError inside the ParseConfig callback, and LoadJson returns null when
 * ParseConfig reports failure, so a half-filled asset is not handed out. LoadFile adds only the
 * reading of the file.
 */
#include "game/live/livestream/live_asset.h"

#include "game/core/decor/config_file.h"
#include "game/home/common/config_json.h"

namespace Livestream {

namespace {
using Field = Home::ConfigFields;

std::vector<const eng::Sprite*> Sprites(const Field& f, std::string_view key) {
  std::vector<const eng::Sprite*> out;
  const eng::ordered_json* list = f.Has(key) ? &f.json[std::string(key)] : nullptr;
  // A missing key, a value that is not an array and an empty array all end in this one error, so a
  // returned list holds at least one entry.
  if (!list || !list->is_array() || list->empty())
    throw Home::ConfigError(f.path + "." + std::string(key) + " is not a list of pictures");
  for (size_t i = 0; i < list->size(); ++i) {
    const eng::ordered_json& name = (*list)[i];
    // The index goes into the message, so a bad third entry is reported as "[2]".
    if (!name.is_string() || name.get<std::string>().empty())
      throw Home::ConfigError(f.path + "." + std::string(key) + "[" + std::to_string(i) +
                              "] is not a picture name");
    out.push_back(eng::SpriteLibrary::Instance().Get(name.get<std::string>()));
  }
  return out;
}
}  // namespace

std::shared_ptr<LiveAsset> LiveAsset::LoadJson(std::string_view text, std::string_view origin) {
  auto a = std::make_shared<LiveAsset>();
  bool read = Home::ParseConfig(text, origin, [&](const Field& root) {
    const eng::ordered_json* body = root.Has("LiveAsset") ? &root.json["LiveAsset"] : nullptr;
    if (!body) throw Home::ConfigError("LiveAsset is missing");
    Field live(*body, "LiveAsset");
    a->DonateAvatars = Sprites(live, "DonateAvatars");
    a->GiftReward = live.Int("GiftReward");
    // Zero is a valid reward; only values below it are refused.
    if (a->GiftReward < 0) throw Home::ConfigError("LiveAsset.GiftReward is negative");
    live.ForEach("MultiplierCells", [&](const Field& cell) {
      // A cell must be written as an integer: 2 passes, while 2.5, 2.0 and 0 are refused.
      if (!cell.json.is_number_integer() || cell.json.get<int>() < 1)
        throw Home::ConfigError(cell.path + " is not a multiplier of at least 1");
      a->MultiplierCells.push_back(cell.json.get<int>());
    });
    if (a->MultiplierCells.empty())
      throw Home::ConfigError("LiveAsset.MultiplierCells holds no cell");
  });
  return read ? a : nullptr;
}

std::shared_ptr<LiveAsset> LiveAsset::LoadFile() {
  auto text = ConfigFile::Read(ConfigFile::Path(kConfigFile));
  // Null covers both an unreadable file and one that LoadJson refused.
  return text ? LoadJson(*text, kConfigFile) : nullptr;
}

}  // namespace Livestream
