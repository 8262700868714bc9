/*
 * Reads the jelly game's item catalogues from JSON and builds the prop templates of their items.
 * LoadJson and LoadFile hand the shared reader a hook made by Options; for an item's entry the
 * hook lets TemplateFor pick the builder by the catalogue's kind. Collect then accepts the whole
 * set or gives null. Builders throw ConfigError on a bad field, which the hook rewrites into the
 * reader's own error type.
 */
#include "game/making/jelly/jelly_config.h"

#include <algorithm>
#include <optional>

#include "engine/anim/skeleton.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "game/cooking/common/item_catalogue_file.h"
#include "game/home/common/config_json.h"
#include "game/making/jelly/item_animator.h"
#include "game/making/jelly/props/blink_bottle.h"
#include "game/making/jelly/props/liquid_bottle.h"
#include "game/making/jelly/props/mold.h"
#include "game/making/jelly/props/mold_jelly.h"
#include "game/making/jelly/props/topping.h"
#include "uikit/world_build.h"

namespace Jelly {

namespace {

using Field = Home::ConfigFields;
using Games::Common::BaseItemData;
using Games::Common::ItemAsset;

// An RGBA list of four numbers 0..1.
eng::Color ColorOf(const Field& t, std::string_view key) {
  const eng::ordered_json& c = t.json[std::string(key)];
  // Size and element types are checked before the reads below, so a short list or a text element
  // is reported under its key instead of failing inside get.
  if (!c.is_array() || c.size() != 4 ||
      !std::all_of(c.begin(), c.end(), [](const auto& v) { return v.is_number(); }))
    throw Home::ConfigError(std::string(key) + " is not four numbers");
  return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
}

// Draw order of the cup's pictures, back to front.
enum Order {
  // The liquid lies between the mold and its cover; the topping lies over the jelly but under the
  // glitter, so the glitter shows over both.
  kMold = 2,
  kLiquid = 3,
  kCover = 4,
  kJelly = 5,
  kTopping = 6,
  kGlitter = 7,
  kBottle = 8
};
// The jelly's topping sits above its middle.
constexpr eng::Vector3 kToppingPlace{0, 0.85f, 0};
// The glitter bottle's picture hangs below its pivot, so it tilts over the jelly.
constexpr eng::Vector3 kBottlePicture{0, -0.6f, 0};

eng::GameObject* NewTemplate(const std::string& name) {
  return eng::Engine::Current().CreateTemplate(name);
}

eng::GameObject* MoldTemplate(const Field& t, int id) {
  eng::GameObject* go = NewTemplate("Mold" + std::to_string(id));
  auto* mold = go->AddComponent<Mold>();
  mold->_animator = go->AddComponent<ItemAnimator>();
  // The pictures and the collider hang under this child, so changing its scale resizes them
  // together and leaves the root's own transform alone.
  eng::GameObject* scaler = eng::GameObject::Create("Scaler", go->transform());
  mold->_scaler = scaler->transform();
  const eng::Sprite* picture = t.Sprite("Picture", true);
  mold->_moldSr = GameScenes::ui::WorldSprite(
      scaler->transform(), {.name = "MoldSprite", .picture = picture, .order = kMold});
  mold->_moldCoverSr = GameScenes::ui::WorldSprite(
      scaler->transform(), {.name = "Cover", .picture = t.Sprite("Cover", true), .order = kCover});
  eng::GameObject* mask = eng::GameObject::Create("LiquidMask", scaler->transform());
  auto* spriteMask = mask->AddComponent<eng::SpriteMask>();
  // The mask takes the mold's own picture, so its shape matches the mold's outline.
  spriteMask->set_sprite(picture);
  mold->_maskLiquid = spriteMask;
  mold->_liquidSr = GameScenes::ui::WorldSprite(
      scaler->transform(), {.name = "Liquid", .picture = nullptr, .order = kLiquid});
  auto* box = scaler->AddComponent<eng::BoxCollider2D>();
  // The tap area covers the whole picture. It starts disabled, so the mold takes no taps until the
  // collider is enabled.
  box->set_size(picture->worldSize());
  box->set_enabled(false);
  mold->_boxCollider = box;
  // The trigger sits on the collider's own object because StepCommon::Tap looks for IClickable
  // there and not on the parent.
  mold->_boxTrigger = scaler->AddComponent<BoxTrigger>();
  return go;
}

eng::GameObject* BottleTemplate(const Field& t, int id) {
  eng::GameObject* go = NewTemplate("LiquidBottle" + std::to_string(id));
  auto* skeleton = go->AddComponent<eng::SkeletonAnimation>();
  skeleton->skeletonDataName = t.Text("Skeleton", "jelly_bottle");
  skeleton->startingAnimation = LiquidBottle::IDLE_KEY;
  skeleton->startingLoop = false;
  skeleton->sortingOrder = kBottle;
  auto* bottle = go->AddComponent<LiquidBottle>();
  bottle->_skeletonAnimation = skeleton;
  std::string color = t.Text("Color");
  // A name that matches no flavour fails with that name in the message; no default is put in its
  // place.
  std::optional<EntityColor> flavour = EntityColorFromName(color);
  if (!flavour) throw Home::ConfigError("Color '" + color + "' is unknown");
  bottle->_color = *flavour;
  bottle->_animator = go->AddComponent<ItemAnimator>();
  // Without a Tint the skeleton keeps the colour it has.
  if (t.Has("Tint")) skeleton->color = ColorOf(t, "Tint");
  return go;
}

// Takes just the id, as nothing here comes from the configuration: the jelly and glitter renderers
// start without a picture, with only their draw order set.
eng::GameObject* MoldJellyTemplate(int id) {
  eng::GameObject* go = NewTemplate("MoldJelly" + std::to_string(id));
  auto* jelly = go->AddComponent<MoldJelly>();
  go->AddComponent<ItemAnimator>();
  jelly->_jellySr = GameScenes::ui::WorldSprite(
      go->transform(), {.name = "Jelly", .picture = nullptr, .order = kJelly});
  jelly->_blinkSr = GameScenes::ui::WorldSprite(
      go->transform(), {.name = "Glitter", .picture = nullptr, .order = kGlitter});
  // Zero alpha keeps the glitter unseen until something raises it.
  jelly->_blinkSr->color.a = 0;
  eng::GameObject* holder = eng::GameObject::Create("ToppingHolder", go->transform());
  holder->transform()->set_localPosition(kToppingPlace);
  jelly->_toppingHolder = holder->transform();
  return go;
}

eng::GameObject* ToppingTemplate(const Field& t, int id) {
  eng::GameObject* go = NewTemplate("Topping" + std::to_string(id));
  go->AddComponent<Topping>();
  auto* sr = go->AddComponent<eng::SpriteRenderer>();
  sr->set_sprite(t.Sprite("Picture", true));
  sr->sortingOrder = kTopping;
  return go;
}

eng::GameObject* GlitterTemplate(const Field& t, int id) {
  eng::GameObject* go = NewTemplate("BlinkBottle" + std::to_string(id));
  auto* bottle = go->AddComponent<BlinkBottle>();
  bottle->_itemAnimator = go->AddComponent<ItemAnimator>();
  eng::SpriteRenderer* sr = GameScenes::ui::WorldSprite(
      go->transform(), {.name = "Bottle", .picture = t.Sprite("Picture", true), .order = kBottle});
  sr->transform()->set_localPosition(kBottlePicture);
  bottle->_bottleSr = sr;
  bottle->_asset = t.Sprite("Overlay", true);
  eng::GameObject* fx = eng::GameObject::Create("Fx", go->transform());
  auto* particles = fx->AddComponent<eng::ParticleSystem>();
  // Spawning the bottle does not start the grains; they wait for an explicit play.
  particles->playOnAwake = false;
  // The colour comes from the overlay, so choosing another Overlay in the configuration can
  // recolour the grains too.
  particles->startColor = bottle->_asset->color;
  particles->startSize = 0.12f;
  particles->gravityModifier = 0.6f;
  particles->startSpeed = 0.6f;
  particles->emissionRate = 30;
  particles->spreadAngle = 60;
  particles->shape = eng::SpriteShape::Star;
  // 7 + 2 gives 9, one above kBottle at 8, so the grains are drawn over the bottle.
  particles->sortingOrder = kGlitter + 2;
  // Half a turn about z points the emitter's up axis down.
  fx->transform()->set_localEulerAngles({0, 0, 180});
  bottle->_blinkFx = particles;
  return go;
}

// The prop template of an item of that catalogue kind, from its "Template" object.
eng::GameObject* TemplateFor(EFoodSubDataType type, const Field& t, int id) {
  // The kinds here and in IsJellyKind must stay the same: one added only here would have its
  // templates built and the whole configuration then refused by Collect.
  switch (type) {
    case EFoodSubDataType::JellyMold:
      return MoldTemplate(t, id);
    case EFoodSubDataType::JellyLiquid:
      return BottleTemplate(t, id);
    case EFoodSubDataType::Jelly_MoldJelly:
      return MoldJellyTemplate(id);
    case EFoodSubDataType::JellyTopping:
      return ToppingTemplate(t, id);
    case EFoodSubDataType::JellyBlink:
      return GlitterTemplate(t, id);
    default:
      throw Home::ConfigError("no template for this catalogue kind");
  }
}

Games::Common::CatalogueReadOptions Options() {
  Games::Common::CatalogueReadOptions o;
  o.buildTemplate = [](const ItemAsset& catalogue, const BaseItemData& item,
                       const eng::ordered_json& entry) {
    try {
      // The empty path makes a field's error text start with the bare field name, which the split
      // below relies on.
      return TemplateFor(catalogue.Type, Field(entry, ""), item.ID);
    } catch (const Home::ConfigError& e) {
      // "Picture is missing": the field, relative to the template, comes first; the reader
      // puts the item's path in front of it.
      const std::string_view text = e.what();
      // Splits at the first space: "Color 'x' is unknown" becomes the field Color and the message
      // "'x' is unknown". A text without a space goes on whole, with an empty field.
      const size_t space = text.find(' ');
      if (space == std::string_view::npos) throw Games::Common::CatalogueFieldError("", e.what());
      throw Games::Common::CatalogueFieldError(std::string(text.substr(0, space)),
                                               std::string(text.substr(space + 1)));
    }
  };
  return o;
}

bool IsJellyKind(EFoodSubDataType type) {
  switch (type) {
    case EFoodSubDataType::JellyMold:
    case EFoodSubDataType::JellyLiquid:
    case EFoodSubDataType::Jelly_MoldJelly:
    case EFoodSubDataType::JellyTopping:
    case EFoodSubDataType::JellyBlink:
      return true;
    default:
      return false;
  }
}

// The shared reader takes a catalogue without a kind as kind None; a jelly catalogue must say
// which step it serves.
std::shared_ptr<JellyAsset> Collect(
    std::optional<std::vector<std::shared_ptr<ItemAsset>>> catalogues, std::string_view origin) {
  if (!catalogues) return nullptr;
  // One catalogue of a foreign kind refuses the whole set, even if the others fit. The log gives
  // its zero-based index, so the third one reads Items[2].
  for (size_t i = 0; i < catalogues->size(); ++i)
    if (!IsJellyKind((*catalogues)[i]->Type)) {
      eng::Log::Error("configuration '{}': Items[{}].Type is not a jelly catalogue kind; not used",
                      origin, i);
      return nullptr;
    }
  auto asset = std::make_shared<JellyAsset>();
  // The list is moved out only once the loop has finished reading it.
  asset->Items = std::move(*catalogues);
  return asset;
}

}  // namespace

// Text and file go through the same options and the same kind check, so a configuration is judged
// alike from either source; the origin names that source in the log.
std::shared_ptr<JellyAsset> JellyConfig::LoadJson(std::string_view text, std::string_view origin) {
  return Collect(Games::Common::ReadItemCatalogues(text, origin, "Items", Options()), origin);
}

std::shared_ptr<JellyAsset> JellyConfig::LoadFile() {
  return Collect(Games::Common::LoadItemCatalogues(JellyAsset::kConfigFile, "Items", Options()),
                 JellyAsset::kConfigFile);
}

}  // namespace Jelly
