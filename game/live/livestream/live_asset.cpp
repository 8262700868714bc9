#include "game/live/livestream/live_asset.h"

#include "game/core/decor/config_file.h"
#include "game/making/config_fields.h"

namespace Livestream {

namespace {
using ConfigFields::Field;

std::vector<const eng::Sprite*> Sprites(const Field& list) {
  std::vector<const eng::Sprite*> out;
  for (const Field& f : list.Elements()) out.push_back(f.Sprite());
  if (out.empty()) list.Fail("needs at least one picture");
  return out;
}
}  // namespace

std::shared_ptr<LiveAsset> LiveAsset::LoadJson(std::string_view text, std::string_view origin) {
  return ConfigFields::Load<LiveAsset>(text, origin, "live", [](const Field& root) {
    auto a = std::make_shared<LiveAsset>();
    Field live = root["LiveAsset"];
    a->DonateAvatars = Sprites(live["DonateAvatars"]);
    a->GiftFoods = Sprites(live["GiftFoods"]);
    a->GiftReward = live["GiftReward"].Int();
    if (a->GiftReward < 0) live["GiftReward"].Fail("must not be negative");
    for (const Field& f : live["MultiplierCells"].Elements()) {
      int m = f.Int();
      if (m < 1) f.Fail("a multiplier is at least 1");
      a->MultiplierCells.push_back(m);
    }
    if (a->MultiplierCells.empty()) live["MultiplierCells"].Fail("needs at least one cell");
    return a;
  });
}

std::shared_ptr<LiveAsset> LiveAsset::LoadFile() {
  auto path = ConfigFile::Path(kConfigFile);
  auto text = ConfigFile::Read(path);
  return text ? LoadJson(*text, path.string()) : nullptr;
}

}  // namespace Livestream
