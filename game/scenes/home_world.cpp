// The home world: background, floor, the decor pieces with their changers, the pet, the lucky
// wheel stand and the world block layer. World units: the screen is 10.8 x 19.2 around (0, 0).
#include "game/home/common/home_world.h"
#include "engine/anim/skeleton.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/home/decor/decor_controller.h"
#include "game/home/hub/background_control.h"
#include "game/scenes/home_scene.h"

namespace GameScenes {

namespace {

using eng::GameObject;
using eng::Vector2;
using eng::Vector3;

// Drawing order, back to front; the main character draws at 0.
constexpr int kBackgroundOrder = -100, kFloorOrder = -90, kDecorOrder = -50, kWheelOrder = 5,
              kTableOrder = 10, kOnTableOrder = 12;
// Nearer the camera is hit first: the wheel, then the world block, then the pet.
constexpr float kWheelZ = -2, kBlockZ = -1;

const ui::SpriteSpec kBackground{
    .name = "Background", .sprite = "decor/background_cozy_room", .order = kBackgroundOrder};
const ui::SpriteSpec kFloor{
    .name = "Floor", .sprite = "home/floor", .pos = {0, -6.6f, 0}, .order = kFloorOrder};
// The window shares the floor's order of -90, so both draw over the background at -100 and behind
// the decor pieces at -50.
const ui::SpriteSpec kWindow{
    .name = "Window", .sprite = "home/window", .pos = {0, 3.3f, 0}, .order = kFloorOrder};
const ui::SpriteSpec kDecorPiece{.name = "DecorPiece",
                                 .sprite = "decor/decor_plant",
                                 .pos = {-4.2f, -1.0f, 0},
                                 .order = kDecorOrder};
// At 10 the table draws over the main character at 0 and the wheel stand at 5. The accessory and
// the pet use 12 so that they show on top of it.
const ui::SpriteSpec kTable{
    .name = "Table", .sprite = "decor/table_wood", .pos = {0, -3.1f, 0}, .order = kTableOrder};
const ui::SpriteSpec kAccessory{.name = "Accessory",
                                .sprite = "decor/accessory_bow",
                                .pos = {1.7f, -1.25f, 0},
                                .order = kOnTableOrder};
const ui::SpriteSpec kWheel{.name = "LuckyWheel",
                            .sprite = "home/wheel_stand",
                            .pos = {3.5f, -0.9f, kWheelZ},
                            .order = kWheelOrder};
constexpr Vector3 kPetPosition{-2.5f, -1.85f, 0};
// The offset is half the box height, which puts the bottom of the box on the pet's origin: in the
// world it spans y -1.85 to -0.05 and x -3.45 to -1.55. Change the height and the offset together.
constexpr Vector2 kPetBox{1.9f, 1.8f}, kPetBoxOffset{0, 0.9f};
constexpr Vector2 kWheelBox{2.6f, 3.2f};
// Relative to the wheel, so a z of 0 keeps the hand at the wheel's own depth.
constexpr Vector3 kWheelHand{0.7f, -0.9f, 0};
constexpr Vector2 kBlockBox{10.8f, 19.2f};

// Puts the changer on the renderer's own object and points it back at that renderer. It compiles
// for changers that have a _spriteRenderer field; the pet, drawn by a skeleton, is wired by hand
// in BuildPet.
template <typename Changer>
Changer* WithChanger(eng::SpriteRenderer* renderer) {
  auto* changer = renderer->gameObject()->AddComponent<Changer>();
  changer->_spriteRenderer = renderer;
  return changer;
}

// Size and offset are local to the object, and the object's z decides which box is hit first where
// several overlap. The name tells the pet's trigger from the wheel's.
Home::BoxTrigger* Trigger(GameObject* go, Home::EntityName name, Vector2 size, Vector2 offset) {
  auto* box = go->AddComponent<eng::BoxCollider2D>();
  box->set_size(size);
  box->set_offset(offset);
  auto* trigger = go->AddComponent<Home::BoxTrigger>();
  trigger->Name = name;
  return trigger;
}

// The pet carries two changers: the Home one holds the skeleton and the tap box, and the Decor one
// reaches them through its pointer to the first.
GameObject* BuildPet(eng::Transform* parent) {
  GameObject* pet = GameObject::Create("Pet", parent);
  pet->transform()->set_localPosition(kPetPosition);
  auto* skeleton = pet->AddComponent<eng::SkeletonAnimation>();
  skeleton->skeletonDataName = "pet";
  skeleton->startingAnimation = "idle_chip";
  skeleton->startingLoop = false;
  skeleton->sortingOrder = kOnTableOrder;
  auto* home = pet->AddComponent<Home::PetChanger>();
  home->_boxTrigger = Trigger(pet, Home::EntityName::Pet, kPetBox, kPetBoxOffset);
  home->_skeleton = skeleton;
  pet->AddComponent<Decor::PetChanger>()->_petChanger = home;
  return pet;
}

GameObject* BuildWheel(eng::Transform* parent) {
  eng::SpriteRenderer* stand = ui::WorldSprite(parent, kWheel);
  GameObject* wheel = stand->gameObject();
  auto* button = wheel->AddComponent<Home::WorldButton>();
  // With no offset the box is centred on the stand, covering x 2.2 to 4.8 and y -2.5 to 0.7.
  button->_boxTrigger = Trigger(wheel, Home::EntityName::LuckyWheel, kWheelBox, {});
  GameObject* hand =
      ui::WorldSprite(
          wheel->transform(),
          {.name = "WheelHand", .sprite = "home/hand", .pos = kWheelHand, .order = kWheelOrder + 1})
          ->gameObject();
  // The hand starts hidden; the wheel button keeps the pointer with which to show it.
  hand->SetActive(false);
  wheel->AddComponent<Home::LuckyWheelButton>()->_handTutorialGo = hand;
  wheel->AddComponent<Games::SkeletonColorChanger>();
  return wheel;
}

}  // namespace

HomeWorld BuildHomeWorld() {
  HomeWorld world;
  GameObject* root = GameObject::Create("World");
  // The character and its outfit live in the session; their changers sit on the world root.
  root->AddComponent<Decor::CharacterChanger>();
  root->AddComponent<Decor::OutfitChanger>();

  world.environment = GameObject::Create("Environment", root->transform());
  eng::Transform* env = world.environment->transform();
  eng::SpriteRenderer* background = ui::WorldSprite(env, kBackground);
  WithChanger<Decor::BackgroundChanger>(background);
  background->gameObject()->AddComponent<BackgroundControl>();
  ui::WorldSprite(env, kFloor)->gameObject()->AddComponent<Decor::FullWidthSprite>();
  ui::WorldSprite(env, kWindow);

  // The pieces get a node of their own, so the hub can act on the decor without touching the
  // background, the floor or the wheel.
  world.decor = GameObject::Create("Decor", env);
  eng::Transform* decor = world.decor->transform();
  WithChanger<Decor::DecorChanger>(ui::WorldSprite(decor, kDecorPiece));
  WithChanger<Decor::TableChanger>(ui::WorldSprite(decor, kTable));
  WithChanger<Decor::AccessoryChanger>(ui::WorldSprite(decor, kAccessory));
  BuildPet(decor);

  // The wheel hangs from the environment rather than the decor, so switching the decor off leaves
  // it standing.
  world.luckyWheel = BuildWheel(env);

  // Covers the world objects but not the wheel, which is nearer the camera.
  world.worldBlock = GameObject::Create("WorldBlock", env);
  world.worldBlock->transform()->set_localPosition({0, 0, kBlockZ});
  world.worldBlock->AddComponent<eng::BoxCollider2D>()->set_size(kBlockBox);
  // The block starts off. While it is on, its full-screen box at z -1 is hit before the pet's at z
  // 0, yet the wheel at z -2 still takes its taps.
  world.worldBlock->SetActive(false);
  return world;
}

}  // namespace GameScenes
