/*
 * Prepares the print-shape catalogue for play and checks that it can be used. AddPresserTemplates
 * builds in code a presser object for each shape that has none, and IsAligned confirms that the
 * catalogue stands at the fixed print step and has something to pick. Both look the catalogue up
 * by its type, but only IsAligned treats its absence as an error.
 */
#include "game/making/dalgona/dalgona_config.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "game/making/dalgona/dalgona_cup.h"

namespace Dalgona {

namespace {

constexpr int kPresserOrder = 30;
constexpr eng::Vector2 kTapTarget{2.4f, 2.4f};

// Builds the object tree and fills the references Presser works through. The root carries the tap
// box and the movement, while the child "Scaler" carries the picture, so scaling or turning the
// picture leaves the tap target as it is.
eng::GameObject* PresserTemplate(int id) {
  eng::GameObject* go = eng::Engine::Current().CreateTemplate("Presser" + std::to_string(id));
  auto* presser = go->AddComponent<Presser>();
  eng::GameObject* scaler = eng::GameObject::Create("Scaler", go->transform());
  presser->_scaler = scaler->transform();
  auto* sr = scaler->AddComponent<eng::SpriteRenderer>();
  sr->sortingOrder = kPresserOrder;
  presser->_presserSr = sr;
  auto* box = go->AddComponent<eng::BoxCollider2D>();
  box->set_size(kTapTarget);
  // Taps stay off until EnableCollider(true) is called on the presser.
  box->set_enabled(false);
  presser->_boxCollider = box;
  presser->_boxTrigger = go->AddComponent<Jelly::BoxTrigger>();
  eng::GameObject* fx = eng::GameObject::Create("Smash", go->transform());
  auto* smash = fx->AddComponent<eng::ParticleSystem>();
  smash->playOnAwake = false;
  smash->startColor = {1, 0.95f, 0.7f, 1};
  smash->startSize = 0.15f;
  smash->startSpeed = 2;
  smash->spreadAngle = 360;
  // No steady emission: each Play gives one burst of 12 stars. The object stays inactive until a
  // tap switches it on, and its order of 31 draws it over the cutter at 30.
  smash->emissionRate = 0;
  smash->burstCount = 12;
  smash->shape = eng::SpriteShape::Star;
  smash->sortingOrder = kPresserOrder + 1;
  fx->SetActive(false);
  presser->_fxSmash = smash;
  return go;
}

}  // namespace

void DalgonaConfig::AddPresserTemplates(DalgonaAsset& asset) {
  Games::Common::ItemAsset* shapes = asset.GetItemAssetByEnum(EFoodSubDataType::Dalgona_PrintShape);
  if (!shapes) return;
  for (auto& item : shapes->DataList) {
    // Items that already have a template keep it, so a second call builds nothing new.
    if (!item || item->Template) continue;
    item->Template = PresserTemplate(item->ID);
    item->HasTemplate = true;
  }
}

bool DalgonaConfig::IsAligned(const DalgonaAsset& asset) {
  const Games::Common::ItemAsset* shapes =
      asset.GetItemAssetByEnum(EFoodSubDataType::Dalgona_PrintShape);
  // The lookup is by type but the game uses the fixed position, so both must agree: a catalogue
  // found at index 3 fails although it exists.
  if (!shapes || asset.GetIndex(shapes) != kPrintStep) {
    eng::Log::Error(
        "configuration '{}': Items[{}].Type is not the first Dalgona_PrintShape catalogue; the "
        "dalgona game cannot start",
        DalgonaAsset::kConfigFile, kPrintStep);
    return false;
  }
  const auto* prints = dynamic_cast<const PrintShapeAsset*>(shapes);
  // Names the first list with nothing in it, or null when both are filled. A catalogue that is not
  // a PrintShapeAsset has no shapes to read and is reported as ShapeDataList.
  const char* empty = shapes->DataList.empty()                   ? "DataList"
                      : !prints || prints->ShapeDataList.empty() ? "ShapeDataList"
                                                                 : nullptr;
  if (!empty) return true;
  eng::Log::Error(
      "configuration '{}': Items[{}].{} has nothing to pick; the dalgona game cannot "
      "start",
      DalgonaAsset::kConfigFile, kPrintStep, empty);
  return false;
}

}  // namespace Dalgona
