/*
 * Gathers the home's start-up tables into one list of shared assets and later picks the order
 * catalogues back out of it by type name. A loader that gives null adds nothing, so a missing
 * table shows only as an absent entry. The order service is handed plain pointers taken from the
 * list, so the assets have to stay alive while it uses them.
 */
#include "game/home/common/home_content.h"

#include "game/core/decor/config_file.h"
#include "game/core/localized/localize_asset.h"
#include "game/home/daily/daily_config.h"
#include "game/home/luckywheel/lucky_wheel_config.h"
#include "game/home/order/catalogue.h"
#include "game/home/order/in_game_mission.h"

namespace Home {

namespace {

constexpr std::string_view kLanguagesFile = "languages.json";

std::shared_ptr<LocalizeAsset> LoadLanguages() {
  std::shared_ptr<LocalizeAsset> asset;
  if (auto text = ConfigFile::Read(ConfigFile::Path(kLanguagesFile)))
    asset = LocalizeAsset::LoadJson(*text, kLanguagesFile);
  // A file that parses but lists no language falls through to the English entry, just like an
  // unreadable one.
  if (asset && !asset->DataList.empty()) return asset;
  asset = std::make_shared<LocalizeAsset>();
  asset->DataList.push_back(
      {"English", "English", eng::SpriteLibrary::Instance().Get("flags/english")});
  return asset;
}

// The first asset whose type name equals T's wins, and that match is what justifies the
// static_cast; null when there is none.
template <typename T>
T* Find(const std::vector<std::shared_ptr<GameAsset>>& assets) {
  for (const auto& a : assets)
    if (a && a->TypeName() == eng::TypeNameOf<T>()) return static_cast<T*>(a.get());
  return nullptr;
}

}  // namespace

std::vector<std::shared_ptr<GameAsset>> LoadHomeAssets() {
  std::vector<std::shared_ptr<GameAsset>> assets;
  for (std::shared_ptr<GameAsset> asset :
       {std::shared_ptr<GameAsset>(LuckyWheelConfigSO::LoadFile()),
        std::shared_ptr<GameAsset>(LoadLanguages()),
        std::shared_ptr<GameAsset>(DalgonaAsset::LoadFile()),
        std::shared_ptr<GameAsset>(Jelly::LiquidMoldAsset::LoadFile()),
        std::shared_ptr<GameAsset>(DailyMission::DailyConfig::LoadFile())})
    if (asset) assets.push_back(std::move(asset));
  return assets;
}

void SetOrderCatalogues(InGameMission& mission,
                        const std::vector<std::shared_ptr<GameAsset>>& assets) {
  // LoadHomeAssets loads no JellyAsset, so this is null unless the caller has added one to the
  // list.
  mission._asset = Find<Jelly::JellyAsset>(assets);
  mission._dalgonaAsset = Find<DalgonaAsset>(assets);
  mission._liquidMoldAsset = Find<Jelly::LiquidMoldAsset>(assets);
}

}  // namespace Home
