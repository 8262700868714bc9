#pragma once
#include <memory>
#include <vector>

#include "game/core/data/game_data.h"

class InGameMission;

namespace Home {

// The start-up content the home and the viewer order need, each read once from assets/config:
// the lucky wheel's prize table, the offered languages, the jelly and dalgona catalogues with
// the jelly shape pictures, and the daily login rewards. A file that cannot be used is logged
// with one line naming it (and the field) and left out, except the language list, which falls
// back to English alone so the language choice always has a way on.
std::vector<std::shared_ptr<GameAsset>> LoadHomeAssets();

// Hands the catalogues among `assets` to the order service, so viewer orders draw real items.
void SetOrderCatalogues(InGameMission& mission,
                        const std::vector<std::shared_ptr<GameAsset>>& assets);

}  // namespace Home
