// The part templates of the bubble tea catalogues: one per catalogue item, made when the
// catalogues load. Sizes come from each item's sprite; the cup's inside is fixed.
#include <memory>

#include "engine/physics/physics2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/cooking/bubbletea/bubble_tea_catalogues.h"
#include "game/cooking/bubbletea/cup.h"
#include "game/cooking/bubbletea/cup_parts.h"
#include "game/cooking/bubbletea/tea_renderer.h"
#include "game/scenes/bubble_tea_scene.h"

namespace GameScenes {

namespace {

using BubbleTeaGame::CatalogueNames;
using eng::Vector2;
using Games::Common::CatalogueFieldError;

// The cup's inside, in the cup's frame (its origin is the cup's centre).
constexpr float kInnerHalfWidth = 1.3f;
// The floor of the cup: the tea, its mask and the buoyancy zone all start here, so moving it
// shifts both pour levels with them.
constexpr float kInnerBottom = -1.65f;
constexpr float kInnerTop = 1.8f;
// Added outside the inner measures, so the outer half width is 1.3 + 0.15 = 1.45 and the underside
// is at -1.65 - 0.15 = -1.8.
constexpr float kWall = 0.15f;
// Reaches from -1.65 to 1.65, which is 0.15 short of the rim and still above the second pour's
// surface at 0.95.
constexpr float kTeaHeight = 3.3f;
constexpr float kFillFirst = 1.3f, kFillSecond = 2.6f;  // tea mask heights after each pour
constexpr Vector2 kLabelAt{0, -0.3f};
// Used only when the engine has no layer named "Cup" yet; otherwise the number it already has is
// kept.
constexpr int kCupPhysicsLayer = 8;
// Pearls (density 1) float mostly under the surface; the straw is heavy enough to stand on the
// bottom.
constexpr float kTeaDensity = 1.3f, kTeaDrag = 3, kTeaAngularDrag = 1;
constexpr float kStrawMass = 5;
constexpr float kLidRim = 0.3f;     // height of the lid's landing edge
constexpr float kLidSkirt = 0.25f;  // the lid's part under that edge, which fits over the rim

// Draw order inside the drink (sorting layer, order).
constexpr int kBackOrder = -20, kTeaOrder = -10, kBubbleOrder = 0, kStrawOrder = 5,
              kToppingOrder = 6, kFrontOrder = 0, kLidOrder = 2, kLabelOrder = 3;

// Turns a missing field, a value that is not a string and an empty string into
// CatalogueFieldError, before the sprite library is asked.
const eng::Sprite* SpriteOf(const eng::ordered_json& entry) {
  auto it = entry.find("Sprite");
  if (it == entry.end()) throw CatalogueFieldError("Sprite", "is missing");
  if (!it->is_string() || it->get<std::string>().empty())
    throw CatalogueFieldError("Sprite", "is not a sprite name");
  return eng::SpriteLibrary::Instance().Get(it->get<std::string>());
}

std::shared_ptr<BubbleTeaGame::ShaderMaterial> TeaMaterial() {
  // One material for every cup, as the cups' tea shares one in the game's design.
  static std::weak_ptr<BubbleTeaGame::ShaderMaterial> shared;
  // Locking once gives a strong hold, so the material cannot expire between the test and the
  // return.
  auto m = shared.lock();
  if (!m) {
    m = std::make_shared<BubbleTeaGame::ShaderMaterial>();
    // The static keeps only a weak reference: the material lives as long as something outside
    // holds it, and a call after that makes a new one.
    shared = m;
  }
  return m;
}

// The position is local to the parent. The layer is set on each child, so one that belongs with
// the cup's physics must be given the cup layer; it does not follow from the parent.
eng::GameObject* Child(eng::GameObject* parent, const char* name, Vector2 at, int layer = 0) {
  eng::GameObject* go = eng::GameObject::Create(name, parent->transform());
  go->transform()->set_localPosition(at);
  go->set_layer(layer);
  return go;
}

// Fills the fields that the cup parts share. The Rigidbody2D must be on the object before this
// call, because it is looked up and not added here. The part is returned so that a builder can set
// fields of its own kind, as the lid and the straw do.
template <typename Part>
Part* Body(eng::GameObject* go, eng::Collider2D* collider) {
  auto* part = go->AddComponent<Part>();
  part->Rb = go->GetComponent<eng::Rigidbody2D>();
  part->ItemCollider = collider;
  return part;
}

// Builds the picture, the physics and the tea as separate children in the cup's frame, then hands
// them to the Cup component, which needs all of them. The children sit at fixed heights, so a new
// cup sprite has to match the constants above; its size is not read.
eng::GameObject* BuildCup(eng::GameObject* go, const eng::Sprite* sprite) {
  const int cupLayer = EnsureCupLayers();
  // The back is on the Default sorting layer with the drink's contents and the front is on "Cup".
  // Order counts only within one sorting layer, so the front's 0 is never compared with the
  // straw's 5.
  ui::WorldSprite(
      go->transform(),
      {.name = "Back", .sprite = "bubbletea/cup_back", .order = kBackOrder, .layer = "Default"});
  eng::GameObject* tea = Child(go, "Tea", {0, kInnerBottom});
  auto* teaRenderer = tea->AddComponent<BubbleTeaGame::TeaRenderer>();
  teaRenderer->SetSprite("bubbletea/tea");
  teaRenderer->sortingOrder = kTeaOrder;
  // The tea shows only where the mask covers it, so the mask's height decides how full the cup
  // looks.
  teaRenderer->maskInteraction = eng::SpriteMaskInteraction::VisibleInsideMask;
  teaRenderer->sharedMaterial = TeaMaterial();
  eng::GameObject* mask = Child(go, "TeaMask", {0, kInnerBottom});
  mask->AddComponent<eng::SpriteMask>()->SetSprite("bubbletea/tea_mask");
  // The mask is as wide as the inside, 2 * 1.3 = 2.6, and has no height until tea is poured.
  mask->transform()->set_localScale({2 * kInnerHalfWidth, 0, 1});  // empty
  ui::AddSpriteRenderer(go, {.picture = sprite, .order = kFrontOrder, .layer = "Cup"});

  // The body: a U open at the top, walls and bottom kWall thick.
  const float in = kInnerHalfWidth, out = kInnerHalfWidth + kWall;
  const float bottom = kInnerBottom - kWall;
  auto* body = Child(go, "Body", {}, cupLayer)->AddComponent<eng::PolygonCollider2D>();
  // One closed loop: along the outside from the bottom left to the right rim, down and across the
  // inside, and back up to the left rim. The hollow has to stay outside the polygon, or parts
  // could not drop into the cup.
  body->set_points({{-out, bottom},
                    {out, bottom},
                    {out, kInnerTop},
                    {in, kInnerTop},
                    {in, kInnerBottom},
                    {-in, kInnerBottom},
                    {-in, kInnerTop},
                    {-out, kInnerTop}});
  eng::GameObject* zone = Child(go, "TeaZone", {}, cupLayer);
  auto* volume = zone->AddComponent<eng::BoxCollider2D>();
  // A trigger lets the parts fall through the zone while the effector acts on them; a solid box
  // would hold them at its top.
  volume->set_isTrigger(true);
  volume->set_size({2 * in, kTeaHeight});
  // A box is placed by its centre: -1.65 + 3.3 / 2 = 0, so the zone is centred on the cup.
  volume->set_offset({0, kInnerBottom + kTeaHeight / 2});
  auto* buoyancy = zone->AddComponent<eng::BuoyancyEffector2D>();
  // With the surface at the floor nothing floats in an empty cup. The zone has no offset of its
  // own, so this level is in the same frame as the two surface steps given to the cup below.
  buoyancy->surfaceLevel = kInnerBottom;
  buoyancy->density = kTeaDensity;
  buoyancy->linearDrag = kTeaDrag;
  buoyancy->angularDrag = kTeaAngularDrag;
  eng::GameObject* labelHolder = Child(go, "LabelHolder", kLabelAt);

  auto* cup = go->AddComponent<BubbleTeaGame::Cup>();
  auto* colors = go->AddComponent<BubbleTeaGame::GradientColorChanger>();
  colors->_teaSpriteRenderer = teaRenderer;
  cup->_cupCollider = body;
  cup->_buoyancyCollider = volume;
  cup->_buoyancyEffector = buoyancy;
  cup->_teaMask = mask->transform();
  cup->_dragAndRotate = go->AddComponent<BubbleTeaGame::DragAndRotate>();
  cup->_gradientColorChanger = colors;
  cup->_labelHolder = labelHolder->transform();
  // Fill amounts are measured from the floor, surface amounts in the cup's frame: 1.3 becomes
  // -1.65 + 1.3 = -0.35, and 2.6 becomes 0.95. Both pairs come from the same constants, so the
  // visible tea and the floating parts keep to one level.
  cup->_fillFirstStepAmount = kFillFirst;
  cup->_fillSecondStepAmount = kFillSecond;
  cup->_surfaceFirstStepAmount = kInnerBottom + kFillFirst;
  cup->_surfaceSecondStepAmount = kInnerBottom + kFillSecond;
  return go;
}

eng::GameObject* BuildBubble(eng::GameObject* go, const eng::Sprite* sprite) {
  ui::AddSpriteRenderer(go, {.picture = sprite, .order = kBubbleOrder, .layer = "Default"});
  go->AddComponent<eng::Rigidbody2D>();
  auto* shape = go->AddComponent<eng::CircleCollider2D>();
  // The circle follows the sprite's width alone: a sprite 0.4 wide gets a radius of 0.2.
  shape->set_radius(sprite->worldSize().x / 2);
  Body<BubbleTeaGame::Bubble>(go, shape);
  return go;
}

// Like a pearl, but with a box over the whole sprite, so transparent margins in the picture count
// as solid.
eng::GameObject* BuildTopping(eng::GameObject* go, const eng::Sprite* sprite) {
  ui::AddSpriteRenderer(go, {.picture = sprite, .order = kToppingOrder, .layer = "Default"});
  go->AddComponent<eng::Rigidbody2D>();
  auto* shape = go->AddComponent<eng::BoxCollider2D>();
  shape->set_size(sprite->worldSize());
  Body<BubbleTeaGame::Topping>(go, shape);
  return go;
}

eng::GameObject* BuildLid(eng::GameObject* go, const eng::Sprite* sprite) {
  ui::AddSpriteRenderer(go, {.picture = sprite, .order = kLidOrder, .layer = "Cup"});
  // A static body does not fall, so the lid stays where it is put until its body type is changed.
  go->AddComponent<eng::Rigidbody2D>()->set_bodyType(eng::RigidbodyType2D::Static);
  Vector2 size = sprite->worldSize();
  auto* rim = go->AddComponent<eng::BoxCollider2D>();
  rim->set_size({size.x, kLidRim});
  // Puts the underside of the rim box kLidSkirt above the sprite's bottom edge. For a sprite 1.2
  // high the offset is (0.3 - 1.2) / 2 + 0.25 = -0.2, so the box spans -0.35 to -0.05 while the
  // sprite starts at -0.6.
  rim->set_offset({0, (kLidRim - size.y) / 2 + kLidSkirt});
  rim->set_enabled(false);  // on once the lid has grown in
  auto* dome = go->AddComponent<eng::BoxCollider2D>();
  dome->set_size(size);
  dome->set_isTrigger(true);
  dome->set_enabled(false);  // a shape of scale 0 cannot be built
  // The solid rim becomes the part's ItemCollider; the trigger over the whole lid is kept apart as
  // the second collider.
  Body<BubbleTeaGame::Lid>(go, rim)->_secondCollider = dome;
  return go;
}

eng::GameObject* BuildStraw(eng::GameObject* go, const eng::Sprite* sprite) {
  ui::AddSpriteRenderer(go, {.picture = sprite, .order = kStrawOrder, .layer = "Default"});
  auto* rb = go->AddComponent<eng::Rigidbody2D>();
  // The straw can move and drop but not tip over, so its Tip stays straight above its centre.
  rb->set_constraints(eng::RigidbodyConstraints2D::FreezeRotation);
  rb->set_mass(kStrawMass);
  Vector2 size = sprite->worldSize();
  auto* shape = go->AddComponent<eng::BoxCollider2D>();
  shape->set_size(size);
  auto* straw = Body<BubbleTeaGame::Straw>(go, shape);
  // Half the height above the centre is the top end: 2 for a straw 4 high.
  straw->Tip = Child(go, "Tip", {0, size.y / 2})->transform();
  return go;
}

// A label is only a picture: it has no body or collider, so it skips Body. Order 3 puts it over
// the cup's front and the lid on the same sorting layer.
eng::GameObject* BuildLabel(eng::GameObject* go, const eng::Sprite* sprite) {
  ui::AddSpriteRenderer(go, {.picture = sprite, .order = kLabelOrder, .layer = "Cup"});
  go->AddComponent<BubbleTeaGame::Label>();
  return go;
}

}  // namespace

// May be called again at any time: a layer that is already named keeps its number, which is
// returned.
int EnsureCupLayers() {
  eng::SortingLayers::Add("Cup");
  eng::Engine& engine = eng::Engine::Current();
  int layer = engine.NameToLayer("Cup");
  if (layer < 0) {
    engine.SetLayerName(kCupPhysicsLayer, "Cup");
    layer = kCupPhysicsLayer;
  }
  return layer;
}

eng::GameObject* BuildBubbleTeaTemplate(const Games::Common::ItemAsset& catalogue,
                                        const Games::Common::BaseItemData& item,
                                        const eng::ordered_json& entry) {
  const std::string& kind = catalogue.Name;
  using Build = eng::GameObject* (*)(eng::GameObject*, const eng::Sprite*);
  // The catalogue's name must match one of the six kinds exactly.
  Build build = kind == CatalogueNames::Cup       ? BuildCup
                : kind == CatalogueNames::Bubble  ? BuildBubble
                : kind == CatalogueNames::Topping ? BuildTopping
                : kind == CatalogueNames::Lid     ? BuildLid
                : kind == CatalogueNames::Straw   ? BuildStraw
                : kind == CatalogueNames::Label   ? BuildLabel
                                                  : nullptr;
  if (!build) throw CatalogueFieldError("", "is not used by a " + kind + " catalogue");
  // The kind and the sprite are checked before the template is created, so an entry that is
  // refused leaves no half-built object behind.
  const eng::Sprite* sprite = SpriteOf(entry);
  eng::GameObject* go = eng::Engine::Current().CreateTemplate(kind + "_" + std::to_string(item.ID));
  return build(go, sprite);
}

std::shared_ptr<BubbleTeaGame::BubbleTeaAsset> LoadBubbleTeaContent() {
  // Must come before loading: the lid and label builders draw on the "Cup" sorting layer without
  // making it.
  EnsureCupLayers();
  return BubbleTeaGame::LoadBubbleTeaAsset(BuildBubbleTeaTemplate);
}

}  // namespace GameScenes
