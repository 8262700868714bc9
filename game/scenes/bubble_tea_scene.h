#pragma once
#include <memory>
#include <string>

#include "engine/platform/json_record.h"
#include "game/cooking/common/bubble_tea_asset.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes {

// The bubble tea catalogues of assets/config/bubble_tea.json with the templates of their parts
// (cups, pearls, toppings, lids, straws, labels); null, with one error line naming the file and
// the field, when the file cannot be used.
std::shared_ptr<BubbleTeaGame::BubbleTeaAsset> LoadBubbleTeaContent();

// The template of one catalogue item, from its "Template" object ({"Sprite": "name"}), by the
// catalogue's kind. Throws Games::Common::CatalogueFieldError for a field it cannot use.
eng::GameObject* BuildBubbleTeaTemplate(const Games::Common::ItemAsset& catalogue,
                                        const Games::Common::BaseItemData& item,
                                        const eng::ordered_json& entry);

// Why the catalogue list cannot play the scene's steps ("ItemAssets[3].DataList is empty"), or
// empty when it can.
std::string BubbleTeaContentFault(const BubbleTeaGame::BubbleTeaAsset* asset);

// The "Cup" physics layer and sorting layer, made when missing.
int EnsureCupLayers();

}  // namespace GameScenes
