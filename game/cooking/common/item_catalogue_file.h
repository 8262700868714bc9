#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/json_record.h"
#include "game/home/order/catalogue.h"

namespace Games::Common {

// Item catalogues as configuration data (read with the home's configuration field readers): a
// list of catalogues under one field, each
//   {"Name": "Cup", "Type": "None", "DataList": [{"ID": 0, "Icon": "sprite/name",
//    "UnlockType": "Coin", "MoneyCost": 200, "DayCost": 0, "LevelCost": 0,
//    "HasTemplate": true, "Template": {...}, "HasColor": true, "Color": [r, g, b, a]}, ...]}
// Only Name and the items' ID are required. Type and UnlockType take a name or a number, colours
// four numbers 0..1. What a "Template" object holds is the game's: its builder makes the object.
struct CatalogueReadOptions {
  // The catalogue object for a catalogue of that name (a game's subclass); a plain ItemAsset
  // when unset or when it returns null.
  std::function<std::shared_ptr<ItemAsset>(std::string_view name)> makeCatalogue;
  // The template of an item from its "Template" object; throw CatalogueFieldError (field
  // relative to the template) or std::exception to refuse the file. Unset: templates are skipped.
  std::function<eng::GameObject*(const ItemAsset& catalogue, const BaseItemData& item,
                                 const eng::ordered_json& entry)>
      buildTemplate;
};

// A field of a catalogue that cannot be used, named by its path ("ItemAssets[1].DataList[0].ID").
struct CatalogueFieldError : std::runtime_error {
  CatalogueFieldError(std::string fieldPath, const std::string& what)
      : std::runtime_error(what), field(std::move(fieldPath)) {}
  std::string field;
};

// The catalogues under `listField` of a JSON text, in file order. Text that is not a JSON object,
// a missing list or a field of the wrong type (a repeated id or a negative cost included) refuses
// the whole text with one error line naming `origin` and the field; nothing half-read is
// returned.
std::optional<std::vector<std::shared_ptr<ItemAsset>>> ReadItemCatalogues(
    std::string_view text, std::string_view origin, std::string_view listField,
    const CatalogueReadOptions& options = {});

// The same from a file of assets/config; a missing file is one error line naming it.
std::optional<std::vector<std::shared_ptr<ItemAsset>>> LoadItemCatalogues(
    std::string_view fileName, std::string_view listField,
    const CatalogueReadOptions& options = {});

}  // namespace Games::Common
