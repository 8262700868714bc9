#include "game/making/jelly/jelly_config.h"

#include <array>

#include "engine/anim/skeleton.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/decor/config_file.h"
#include "game/making/config_fields.h"
#include "game/making/jelly/item_animator.h"
#include "game/making/jelly/props/blink_bottle.h"
#include "game/making/jelly/props/liquid_bottle.h"
#include "game/making/jelly/props/mold.h"
#include "game/making/jelly/props/mold_jelly.h"
#include "game/making/jelly/props/topping.h"

namespace Jelly {

namespace {

using ConfigFields::Field;
using Games::Common::BaseItemData;
using Games::Common::EUnlockType;
using Games::Common::ItemAsset;

constexpr std::array<std::string_view, 7> kTypeNames = {
    "None",       "JellyMold",       "JellyLiquid",       "JellyTopping",
    "JellyBlink", "Jelly_MoldJelly", "Dalgona_PrintShape"};
constexpr std::array<std::string_view, 5> kUnlockNames = {"Unlocked", "Ads", "Coin", "Day",
                                                          "Level"};
constexpr std::array<std::string_view, 12> kColorNames = {
    "apple", "bamboo_charcoal", "banana", "blue_berry", "cherry", "grape",
    "wiki",  "lemon",           "milk",   "rainbow",    "socola", "straw_berry"};

// Draw order of the cup's pictures, back to front.
enum Order {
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

eng::SpriteRenderer* Picture(eng::Transform* parent, const char* name, const eng::Sprite* sprite,
                             int order) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  auto* sr = go->AddComponent<eng::SpriteRenderer>();
  sr->set_sprite(sprite);
  sr->sortingOrder = order;
  return sr;
}

eng::GameObject* MoldTemplate(const Field& t, int id) {
  eng::GameObject* go = NewTemplate("Mold" + std::to_string(id));
  auto* mold = go->AddComponent<Mold>();
  mold->_animator = go->AddComponent<ItemAnimator>();
  eng::GameObject* scaler = eng::GameObject::Create("Scaler", go->transform());
  mold->_scaler = scaler->transform();
  const eng::Sprite* picture = t["Picture"].Sprite();
  mold->_moldSr = Picture(scaler->transform(), "MoldSprite", picture, kMold);
  mold->_moldCoverSr = Picture(scaler->transform(), "Cover", t["Cover"].Sprite(), kCover);
  eng::GameObject* mask = eng::GameObject::Create("LiquidMask", scaler->transform());
  auto* spriteMask = mask->AddComponent<eng::SpriteMask>();
  spriteMask->set_sprite(picture);
  mold->_maskLiquid = spriteMask;
  mold->_liquidSr = Picture(scaler->transform(), "Liquid", nullptr, kLiquid);
  auto* box = scaler->AddComponent<eng::BoxCollider2D>();
  box->set_size(picture->worldSize());
  box->set_enabled(false);
  mold->_boxCollider = box;
  mold->_boxTrigger = scaler->AddComponent<BoxTrigger>();
  return go;
}

eng::GameObject* BottleTemplate(const Field& t, int id) {
  eng::GameObject* go = NewTemplate("LiquidBottle" + std::to_string(id));
  auto* skeleton = go->AddComponent<eng::SkeletonAnimation>();
  skeleton->skeletonDataName = t.StringOr("Skeleton", "jelly_bottle");
  skeleton->startingAnimation = LiquidBottle::IDLE_KEY;
  skeleton->startingLoop = false;
  skeleton->sortingOrder = kBottle;
  auto* bottle = go->AddComponent<LiquidBottle>();
  bottle->_skeletonAnimation = skeleton;
  bottle->_color = static_cast<EntityColor>(t["Color"].OneOf(kColorNames, "colour"));
  bottle->_animator = go->AddComponent<ItemAnimator>();
  if (t.Has("Tint")) skeleton->color = t["Tint"].Color();
  return go;
}

eng::GameObject* MoldJellyTemplate(int id) {
  eng::GameObject* go = NewTemplate("MoldJelly" + std::to_string(id));
  auto* jelly = go->AddComponent<MoldJelly>();
  go->AddComponent<ItemAnimator>();
  jelly->_jellySr = Picture(go->transform(), "Jelly", nullptr, kJelly);
  jelly->_blinkSr = Picture(go->transform(), "Glitter", nullptr, kGlitter);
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
  sr->set_sprite(t["Picture"].Sprite());
  sr->sortingOrder = kTopping;
  return go;
}

eng::GameObject* GlitterTemplate(const Field& t, int id) {
  eng::GameObject* go = NewTemplate("BlinkBottle" + std::to_string(id));
  auto* bottle = go->AddComponent<BlinkBottle>();
  bottle->_itemAnimator = go->AddComponent<ItemAnimator>();
  eng::SpriteRenderer* sr = Picture(go->transform(), "Bottle", t["Picture"].Sprite(), kBottle);
  sr->transform()->set_localPosition(kBottlePicture);
  bottle->_bottleSr = sr;
  bottle->_asset = t["Overlay"].Sprite();
  eng::GameObject* fx = eng::GameObject::Create("Fx", go->transform());
  auto* particles = fx->AddComponent<eng::ParticleSystem>();
  particles->playOnAwake = false;
  particles->startColor = bottle->_asset->color;
  particles->startSize = 0.12f;
  particles->gravityModifier = 0.2f;
  particles->emissionRate = 30;
  particles->spreadAngle = 60;
  particles->shape = eng::SpriteShape::Star;
  particles->sortingOrder = kGlitter + 2;
  fx->transform()->set_localEulerAngles({0, 0, 180});
  bottle->_blinkFx = particles;
  return go;
}

// The prop template of an item of that catalogue kind, from its "Template" object.
eng::GameObject* TemplateFor(EFoodSubDataType type, const Field& item, int id) {
  if (type == EFoodSubDataType::Jelly_MoldJelly) return MoldJellyTemplate(id);
  if (!item.Has("Template")) return nullptr;
  Field t = item["Template"];
  switch (type) {
    case EFoodSubDataType::JellyMold:
      return MoldTemplate(t, id);
    case EFoodSubDataType::JellyLiquid:
      return BottleTemplate(t, id);
    case EFoodSubDataType::JellyTopping:
      return ToppingTemplate(t, id);
    case EFoodSubDataType::JellyBlink:
      return GlitterTemplate(t, id);
    default:
      t.Fail("no template for this catalogue kind");
  }
}

std::shared_ptr<BaseItemData> ReadItem(const Field& f, EFoodSubDataType type) {
  auto d = std::make_shared<BaseItemData>();
  d->ID = f["ID"].Int();
  d->Icon = f["Icon"].Sprite();
  d->UnlockType = f.Has("UnlockType")
                      ? static_cast<EUnlockType>(f["UnlockType"].OneOf(kUnlockNames, "unlock kind"))
                      : EUnlockType::Unlocked;
  d->MoneyCost = f.IntOr("MoneyCost", 0);
  d->DayCost = f.IntOr("DayCost", 0);
  d->LevelCost = f.IntOr("LevelCost", 0);
  d->Template = TemplateFor(type, f, d->ID);
  d->HasTemplate = d->Template != nullptr;
  return d;
}

std::shared_ptr<JellyAsset> ReadCatalogues(const Field& root) {
  auto asset = std::make_shared<JellyAsset>();
  for (const Field& c : root["Items"].Elements()) {
    auto items = std::make_shared<ItemAsset>();
    items->Name = c["Name"].String();
    items->Type = static_cast<EFoodSubDataType>(c["Type"].OneOf(kTypeNames, "catalogue kind"));
    for (const Field& f : c["DataList"].Elements()) {
      auto item = ReadItem(f, items->Type);
      if (items->GetItemDataByID(item->ID)) f["ID"].Fail("the id is listed twice");
      items->DataList.push_back(std::move(item));
    }
    asset->Items.push_back(std::move(items));
  }
  return asset;
}

std::shared_ptr<LiquidMoldAsset> ReadPictures(const Field& root) {
  auto pictures = std::make_shared<LiquidMoldAsset>();
  for (const Field& c : root["Contents"].Elements()) {
    LiquidMoldAsset::MoldContent content;
    content.Id = c["Id"].Int();
    for (const Field& e : c["DataList"].Elements()) {
      LiquidMoldAsset::ColorData data;
      data.Color = static_cast<EntityColor>(e["Color"].OneOf(kColorNames, "colour"));
      data.LiquidSprite = e["LiquidSprite"].Sprite();
      for (const Field& s : e["JellySprites"].Elements()) data.JellySprites.push_back(s.Sprite());
      if (data.JellySprites.empty()) e["JellySprites"].Fail("needs at least one picture");
      content.DataList.push_back(std::move(data));
    }
    pictures->Contents.push_back(std::move(content));
  }
  return pictures;
}

}  // namespace

JellyConfig JellyConfig::LoadJson(std::string_view text, std::string_view origin) {
  auto both = ConfigFields::Load<JellyConfig>(text, origin, "jelly", [](const Field& root) {
    auto c = std::make_shared<JellyConfig>();
    c->asset = ReadCatalogues(root["JellyAsset"]);
    c->pictures = ReadPictures(root["LiquidMoldAsset"]);
    return c;
  });
  return both ? *both : JellyConfig{};
}

JellyConfig JellyConfig::LoadFile() {
  auto path = ConfigFile::Path(kConfigFile);
  auto text = ConfigFile::Read(path);
  return text ? LoadJson(*text, path.string()) : JellyConfig{};
}

}  // namespace Jelly
