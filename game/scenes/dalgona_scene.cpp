// The Dalgona scene: the stove with its pan, the sugar bottle, the chopstick, the clean pan and the
// plate with the candy cup, the five steps with their hint hands, and the making frame's screens.
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/data/data_manager.h"
#include "game/core/service_locator.h"
#include "game/making/dalgona/dalgona_config.h"
#include "game/making/dalgona/dalgona_frame.h"
#include "game/making/dalgona/steps/dalgona_steps.h"
#include "game/scenes/making_screens.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes {

namespace {

using eng::GameObject;
using eng::Vector3;

const eng::Color kBackground{1.0f, 0.95f, 0.88f, 1};

// ---- the world: 100 screen pixels to a world unit, the screen's centre at the origin ----

constexpr Vector3 kTablePosition{0, -6.2f, 0};
// Shared by the stove and the stove step's collider, so moving it moves the picture and the press
// area together.
constexpr Vector3 kStovePosition{0, -3.2f, 0};
// Centred on the stove, this covers x -2.6 to 2.6 and y -4.4 to -2.0. The stove's hint hand at
// pixel (60, -300) is world (0.6, -3.0), inside that area.
constexpr eng::Vector2 kStoveCollider{5.2f, 2.4f};
constexpr Vector3 kBurner{0, 0.7f, 0};
constexpr Vector3 kFlames{0, 0.55f, 0};
constexpr Vector3 kKnob{2.0f, -0.2f, 0};
constexpr Vector3 kPanPosition{0, -2.1f, 0};
constexpr Vector3 kPanHandle{3.0f, 0.1f, 0};
// An offset within a pan, used for the sugar in the old pan and for both candy layers in the new
// one.
constexpr Vector3 kSugar{0, 0.05f, 0};
// The cup starts where the clean pan pours onto its plate; the print step lifts it to y 1.
constexpr Vector3 kCupPosition{0, -1.2f, 0};
constexpr Vector3 kPlate{0, -0.6f, 0};  // under the stand; slides to 0 when cleaned
constexpr Vector3 kCandy{0, 0.3f, 0};   // on the plate
// Measured from the cup at y -1.2, so the bottle holder starts at world y 0 and the stir holder at
// -0.6. Both move with the cup.
constexpr Vector3 kBottleHolder{0, 1.2f, 0};
constexpr Vector3 kStirHolder{0, 0.6f, 0};
constexpr eng::Vector2 kCupCollider{3, 2.4f};
constexpr eng::Vector2 kCupColliderOffset{0, 0};
// The sugar bottle waits off screen; its holder's height is the cup's bottle holder.
constexpr Vector3 kBottleTipped{-0.5f, -0.4f, 0};
// Shared by the tipped bottle's picture and the PourTurn holder, which must agree on the angle.
constexpr float kBottleTippedAngle = 110;
constexpr Vector3 kSugarFall{-1.0f, -1.2f, 0};
constexpr Vector3 kChopstick{0.2f, -1.1f, 0};
// An offset from the chopstick's own position: (0.2, -1.1) plus (3.5, 4) starts the flight at
// world (3.7, 2.9).
constexpr Vector3 kChopstickFlyFrom{3.5f, 4, 0};
// Up and to the right of the cup at (0, -1.2), so a turn of 35 degrees counter-clockwise lowers
// the pan's left side towards the plate.
constexpr Vector3 kNewPan{1.7f, 0.7f, 0};
constexpr float kNewPanTippedAngle = 35;
// Sorting orders, higher drawn in front. The gaps leave room for the +1 and +2 used below: the
// stove's parts take 0 to 2, and the new pan at 12 has its candy at 13 and 14. Check those sums
// before moving a value.
constexpr int kTableOrder = -10, kStoveOrder = 0, kPanOrder = 4, kSugarOrder = 5, kPlateOrder = 6,
              kCandyOrder = 7, kToolOrder = 12;
constexpr float kFrameSeconds = 0.12f;  // the flames' flicker
// The audio icon ad's corner: left, under the order button and the completed screen's banner.
constexpr eng::Vector2 kAudioIconAt{40, -440};

// The hint hands, over the strip and the buttons (screen pixels from the centre).
const ui::LookRow kHandRows[] = {
    {"",
     {.name = "HandStove",
      .pos = {60, -300},
      .size = {110, 110},
      .sprite = "dalgona/hand",
      .raycast = false}},
    {"",
     {.name = "HandSugar",
      .pos = {90, 60},
      .size = {110, 110},
      .sprite = "dalgona/hand",
      .raycast = false}},
    {"",
     {.name = "HandStir",
      .pos = {80, -110},
      .size = {110, 110},
      .sprite = "dalgona/hand",
      .raycast = false}},
    {"",
     {.name = "HandPour",
      .pos = {170, 50},
      .size = {110, 110},
      .sprite = "dalgona/hand",
      .raycast = false}},
    {"",
     {.name = "HandPrint",
      .pos = {60, 190},
      .size = {110, 110},
      .sprite = "dalgona/hand",
      .raycast = false}},
    {"",
     {.name = "HandPrint2",
      .pos = {-70, 150},
      .size = {110, 110},
      .sprite = "dalgona/hand",
      .raycast = false}},
};

// Tells the shared making canvas templates which Dalgona class to use for each part of the screen.
// The alias names are what the templates look up, so they must stay as they are.
struct DalgonaScreens {
  using InGame = Dalgona::ScreenInGame;
  using Dots = Dalgona::ProgressStep;
  using Dot = Dalgona::ProgressItem;
  using Bar = Dalgona::ProgressBar;
  using Strip = Dalgona::ItemPanel;
  using Card = Dalgona::MissionPopup;
  using Completed = Dalgona::ScreenCompleted;
};

// A null parent puts the sprite at the top of the scene, as for the table. Otherwise the position
// is an offset from the parent.
eng::SpriteRenderer* Sprite(eng::Transform* parent, std::string name, std::string sprite,
                            Vector3 at, int order) {
  return ui::WorldSprite(
      parent, {.name = std::move(name), .sprite = std::move(sprite), .pos = at, .order = order});
}

// Collects numbered pictures starting from zero: "dalgona/sugar_" with 6 gives sugar_0 to sugar_5.
// The list keeps that order, so the numbering in the sprite names sets the order of the animation.
std::vector<const eng::Sprite*> Frames(const char* prefix, int n) {
  std::vector<const eng::Sprite*> out;
  for (int i = 0; i < n; ++i)
    out.push_back(eng::SpriteLibrary::Instance().Get(prefix + std::to_string(i)));
  return out;
}

// Builds the stove and hands its controller the objects it switches: two flames at one spot and
// two knob pictures at another. Nothing here chooses which of each pair shows.
StoveMachineController* BuildStove() {
  GameObject* go = GameObject::Create("Stove");
  go->transform()->set_position(kStovePosition);
  Sprite(go->transform(), "Body", "dalgona/stove", {}, kStoveOrder);
  Sprite(go->transform(), "Burner", "dalgona/burner", kBurner, kStoveOrder + 1);
  auto* stove = go->AddComponent<StoveMachineController>();
  eng::SpriteRenderer* half =
      Sprite(go->transform(), "FlameHalf", "dalgona/flame_half", kFlames, kStoveOrder + 2);
  eng::SpriteRenderer* full =
      Sprite(go->transform(), "FlameFull", "dalgona/flame_full", kFlames, kStoveOrder + 2);
  // The full flame flickers between its two sizes.
  auto* flicker = full->gameObject()->AddComponent<SpriteSwap>();
  // The swap sits on the full flame's own object and changes only that renderer, so the separate
  // half flame is untouched even though its picture is one of the two frames.
  flicker->_srImage = full;
  flicker->_listSprite = {eng::SpriteLibrary::Instance().Get("dalgona/flame_full"),
                          eng::SpriteLibrary::Instance().Get("dalgona/flame_half")};
  flicker->_interval = kFrameSeconds;
  stove->_goHeatHalf = half->gameObject();
  stove->_goHeatFull = full->gameObject();
  stove->_goStatusOn =
      Sprite(go->transform(), "On", "dalgona/knob_on", kKnob, kStoveOrder + 1)->gameObject();
  stove->_goStatusOff =
      Sprite(go->transform(), "Off", "dalgona/knob_off", kKnob, kStoveOrder + 1)->gameObject();
  return stove;
}

// Builds the cup as a tree: the plate is under Stand, and the candy is under a holder on the
// plate, so it moves and hides with the plate. The presser, bottle and stir holders hang from the
// root instead and stay put when the plate slides.
DalgonaCup* BuildCup(Dalgona::CandyAsset* candy) {
  GameObject* root = GameObject::Create("DalgonaCup");
  root->transform()->set_position(kCupPosition);
  auto* cup = root->AddComponent<DalgonaCup>();
  eng::Transform* stand = ui::Holder(root->transform(), {.name = "Stand"});
  eng::SpriteRenderer* plate = Sprite(stand, "Plate", "dalgona/plate", kPlate, kPlateOrder);
  // Hides the candy too, since it is a child of the plate. The pour step is given this same plate
  // object.
  plate->gameObject()->SetActive(false);
  cup->_plate = plate->transform();
  cup->_dalgonaHolder = ui::Holder(plate->transform(), {.name = "DalgonaHolder", .pos = kCandy});
  eng::SpriteRenderer* piece =
      Sprite(cup->_dalgonaHolder.get(), "Candy", "dalgona/candy", {}, kCandyOrder);
  auto* mold = piece->gameObject()->AddComponent<Dalgona::MoldDalgona>();
  piece->gameObject()->AddComponent<Dalgona::ItemAnimator>();
  mold->_dalgonaSr = piece;
  cup->_currentDalgona = mold;
  // The sum is (0, -0.3), the candy's place relative to the root while the plate is at its
  // starting offset. It is worked out here because this holder isn't a child of the plate.
  cup->_presserHolder =
      ui::Holder(root->transform(), {.name = "PresserHolder", .pos = kPlate + kCandy});
  cup->_bottleHolder =
      ui::Holder(root->transform(), {.name = "BottleHolder", .pos = kBottleHolder});
  cup->_stirHolder = ui::Holder(root->transform(), {.name = "StirHolder", .pos = kStirHolder});
  auto* box = root->AddComponent<eng::BoxCollider2D>();
  box->set_size(kCupCollider);
  box->set_offset(kCupColliderOffset);
  box->set_enabled(false);  // the live show's copy takes presses
  cup->_boxCollider2D = box;
  cup->_candyAsset = candy;
  return cup;
}

// The pan on the stove, with the sugar that fills and then melts in it.
struct OldPan {
  // The whole pan, handed to the pour step.
  GameObject* pan = nullptr;
  // The one renderer that both the sugar step and the stir step draw on.
  eng::SpriteRenderer* sugar = nullptr;
};
// Returns the pan and its sugar separately because different steps need them. The sugar starts on
// sugar_0, the first frame of the filling list, so the filling begins from the picture already
// shown.
OldPan BuildOldPan() {
  GameObject* go = GameObject::Create("Pan");
  go->transform()->set_position(kPanPosition);
  Sprite(go->transform(), "Body", "dalgona/pan", {}, kPanOrder);
  Sprite(go->transform(), "Handle", "dalgona/pan_handle", kPanHandle, kPanOrder);
  return {go, Sprite(go->transform(), "Sugar", "dalgona/sugar_0", kSugar, kSugarOrder)};
}

// Builds the bottle from one sprite used twice, upright and tipped. The two empty holders carry
// only rotations, 0 and 110 degrees, for the controller to read as its upright and pouring turns.
BottleController* BuildBottle() {
  GameObject* go = GameObject::Create("SugarBottle");
  auto* bottle = go->AddComponent<BottleController>();
  eng::SpriteRenderer* stand = Sprite(go->transform(), "Upright", "dalgona/bottle", {}, kToolOrder);
  bottle->_tfBottleStand = stand->transform();
  eng::SpriteRenderer* tipped =
      Sprite(go->transform(), "Tipped", "dalgona/bottle", kBottleTipped, kToolOrder);
  tipped->transform()->set_localEulerAngles({0, 0, kBottleTippedAngle});
  bottle->_goBottlePour = tipped->gameObject();
  // Drawn at order 6, in front of the sugar in the pan at 5 and behind the bottle at 12.
  bottle->_goPourEffect =
      Sprite(go->transform(), "SugarFall", "dalgona/sugar_fall", kSugarFall, kSugarOrder + 1)
          ->gameObject();
  bottle->_tfRotateStand = ui::Holder(go->transform(), {.name = "UprightTurn"});
  bottle->_tfRotatePour = ui::Holder(go->transform(), {.name = "PourTurn"});
  bottle->_tfRotatePour->set_localEulerAngles({0, 0, kBottleTippedAngle});
  return bottle;
}

// Uses two renderers: FlyIn starts away from the pan for the entrance, and Stir sits at the
// chopstick's own origin, one unit above the pan's centre.
StirController* BuildChopstick() {
  GameObject* go = GameObject::Create("Chopstick");
  go->transform()->set_position(kChopstick);
  auto* stir = go->AddComponent<StirController>();
  eng::SpriteRenderer* fly =
      Sprite(go->transform(), "FlyIn", "dalgona/chopstick", kChopstickFlyFrom, kToolOrder);
  stir->_srFlyIn = fly;
  stir->_srStir = Sprite(go->transform(), "Stir", "dalgona/chopstick", {}, kToolOrder);
  return stir;
}

// The clean pan of the pour step, upright and tipped over the plate, with the candy left in it.
struct NewPan {
  GameObject* pan = nullptr;
  // Upright and tipped pictures of the same pan; the pour step receives both.
  GameObject* stand = nullptr;
  GameObject* pour = nullptr;
  // The lower candy layer; candy2 is drawn one order above it.
  eng::Transform* candy1 = nullptr;
  eng::Transform* candy2 = nullptr;
};
// Both candy layers are children of the pan's root, not of the upright or tipped picture.
// Switching pictures therefore neither hides nor tilts them.
NewPan BuildNewPan() {
  NewPan out;
  out.pan = GameObject::Create("NewPan");
  out.pan->transform()->set_position(kNewPan);
  out.stand = Sprite(out.pan->transform(), "Upright", "dalgona/pan", {}, kToolOrder)->gameObject();
  out.pour = Sprite(out.pan->transform(), "Tipped", "dalgona/pan", {}, kToolOrder)->gameObject();
  out.pour->transform()->set_localEulerAngles({0, 0, kNewPanTippedAngle});
  // Leaves only the upright picture showing at the start.
  out.pour->SetActive(false);
  out.candy1 = Sprite(out.pan->transform(), "Candy1", "dalgona/pan_candy", kSugar, kToolOrder + 1)
                   ->transform();
  out.candy2 =
      Sprite(out.pan->transform(), "Candy2", "dalgona/pan_candy_top", kSugar, kToolOrder + 2)
          ->transform();
  return out;
}

// The stove step takes presses on its own collider, over the stove.
Dalgona::StoveStep* BuildStoveStep(eng::Transform* steps, GameObject* hand) {
  GameObject* go = GameObject::Create("StoveStep", steps);
  go->transform()->set_position(kStovePosition);
  auto* box = go->AddComponent<eng::BoxCollider2D>();
  box->set_size(kStoveCollider);
  auto* step = go->AddComponent<Dalgona::StoveStep>();
  hand->SetActive(false);
  step->_tutorialGo = hand;
  return step;
}

}  // namespace

// Builds the scene in dependency order: services and data first, then the objects in the world,
// then the canvas with its hint hands, then the steps that point at both, and last the controller
// that holds the steps.
void BuildDalgonaScene(const GameContent& content) {
  EnsureGlobalServices(content);
  ui::AddSceneLocator();
  DataManager* dm = DataManager::Instance();
  auto* asset = dm->GetAsset<DalgonaAsset>();
  // An asset that fails the alignment check is treated like a missing one, which also leaves the
  // print shapes null below.
  if (asset && !Dalgona::DalgonaConfig::IsAligned(*asset)) asset = nullptr;
  auto* candy = dm->GetAsset<Dalgona::CandyAsset>();
  auto* shapes = asset ? dynamic_cast<Dalgona::PrintShapeAsset*>(
                             asset->GetItemAssetByEnum(EFoodSubDataType::Dalgona_PrintShape))
                       : nullptr;

  auto* camera = GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
  camera->backgroundColor = kBackground;
  Sprite(nullptr, "Table", "dalgona/table", kTablePosition, kTableOrder);
  StoveMachineController* stove = BuildStove();
  OldPan oldPan = BuildOldPan();
  DalgonaCup* cup = BuildCup(candy);
  BottleController* bottle = BuildBottle();
  StirController* chopstick = BuildChopstick();
  NewPan newPan = BuildNewPan();

  // Passed to the canvas builder, and must equal the number of entries in _stepList below.
  constexpr int kSteps = 5;
  const making::Canvas<DalgonaScreens> frame =
      making::BuildCanvas<DalgonaScreens>("DalgonaCanvas", kSteps, kHandRows, kAudioIconAt);

  eng::Transform* steps = GameObject::Create("Steps")->transform();
  // Hands are found by the names in kHandRows and used at once, so a renamed row must be renamed
  // here too.
  Dalgona::StoveStep* stoveStep = BuildStoveStep(steps, frame.hands["HandStove"]->gameObject());
  auto* sugar = making::HintedStep<Dalgona::LiquidStep>(steps, "LiquidStep",
                                                        frame.hands["HandSugar"]->gameObject());
  sugar->_bottle = bottle->transform();
  sugar->_bottleController = bottle;
  sugar->_sugar = oldPan.sugar;
  // Six frames, sugar_0 to sugar_5.
  sugar->_sugarSprite = Frames("dalgona/sugar_", 6);
  auto* stir = making::HintedStep<Dalgona::StirStep>(steps, "StirStep",
                                                     frame.hands["HandStir"]->gameObject());
  stir->_spoon = chopstick->transform();
  stir->_stirController = chopstick;
  // The same renderer the sugar step fills, so melting carries on in the same place, now with the
  // five melt pictures.
  stir->_sugar = oldPan.sugar;
  stir->_sugarSprite = Frames("dalgona/melt_", 5);
  auto* pour = making::HintedStep<Dalgona::PourStep>(steps, "PourStep",
                                                     frame.hands["HandPour"]->gameObject());
  // The pour step works on two sets of candy: this one on the plate, and the two layers in the new
  // pan.
  pour->_candy = cup->Candy()->transform();
  pour->_panCandy1 = newPan.candy1;
  pour->_panCandy2 = newPan.candy2;
  // The old pan and stove are passed along with the new pan and plate, so this step can change one
  // set for the other.
  pour->_goOldPan = oldPan.pan;
  pour->_goStove = stove->gameObject();
  pour->_goNewPan = newPan.pan;
  pour->_goPlate = cup->Plate()->gameObject();
  pour->_goPanStand = newPan.stand;
  pour->_goPanPour = newPan.pour;
  auto* print = making::HintedStep<Dalgona::PrintStep>(steps, "PrintStep",
                                                       frame.hands["HandPrint"]->gameObject());
  // HintedStep takes a single hand, so the print step's second one is hidden and attached
  // separately.
  GameObject* hand2 = frame.hands["HandPrint2"]->gameObject();
  hand2->SetActive(false);
  print->_tutorialGo2 = hand2;
  // Null when the asset is missing, misaligned, or has no print shape item of the expected type.
  print->_presserAsset = shapes;
  print->_srCake = cup->Candy()->DalgonaSr();

  auto* controller = GameObject::Create("DalgonaController")->AddComponent<DalgonaController>();
  controller->_asset = asset;
  controller->_cup = cup;
  controller->_stoveMachineController = stove;
  // The list follows the cooking order: heat, add sugar, stir, pour, print. Later steps reuse
  // objects that earlier ones have changed, such as the sugar, so the order matters.
  controller->_stepList = {stoveStep, sugar, stir, pour, print};
  controller->_noGamePanel =
      ui::BuildWayHomePanel(frame.root, "NoGamePanel", "The dalgona game cannot start.");
}

}  // namespace GameScenes
