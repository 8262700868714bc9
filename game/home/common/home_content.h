#pragma once
#include <memory>
#include <vector>

#include "game/core/data/game_data.h"

class InGameMission;

namespace Home {

// The start-up content the home and the viewer order need, each read once from assets/config:
// the lucky wheel's prize table, the offered languages, the dalgona catalogue, the jelly shape
// pictures, and the daily login rewards (the jelly catalogue, with the props of its items, is the
// jelly game's to read). A file that cannot be used is logged
// with one line naming it (and the field) and left out, except the language list, which falls
// back to English alone so the language choice always has a way on.
std::vector<std::shared_ptr<GameAsset>> LoadHomeAssets();

// Hands the catalogues among `assets` to the order service, so viewer orders draw real items.
void SetOrderCatalogues(InGameMission& mission,
                        const std::vector<std::shared_ptr<GameAsset>>& assets);

}  // namespace Home
