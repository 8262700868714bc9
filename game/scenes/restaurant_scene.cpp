// The Restaurant scene: the ordering screen (the endless belt of dishes, the table's three
// places, the counter, the cost and Pay), the meal in the world (the character with its mouth,
// the three table dishes and their portions) under a small overlay, the completed and
// not-enough-money popups, and the way home of a scene whose dish menu cannot be read.
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/ads/audio_ads/audio_ad_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "game/core/ui/ui_manager.h"
#include "game/live/livestream/live_asset.h"
#include "game/live/restaurant/conveyor.h"
#include "game/live/restaurant/dish.h"
#include "game/live/restaurant/restaurant_handler.h"
#include "game/live/restaurant/restaurant_manager.h"
#include "game/live/restaurant/restaurant_popups.h"
#include "game/scenes/scene_builders.h"
#include "uikit/world_build.h"

namespace GameScenes {

namespace {

using eng::GameObject;
using eng::Vector3;

const eng::Color kRoom{1, 0.88f, 0.7f, 1};
const eng::Color kDim{0, 0, 0, 0.6f};
const eng::Color kWhite = eng::Color::white();

ui::TextStyle Bold(std::string text, int size, eng::Color color = ui::kInk) {
  return {.text = std::move(text), .fontSize = size, .color = color, .bold = true};
}

// ---- the world (100 screen pixels to a unit, the origin at the screen's centre) ----

// The diner stands behind the table, feet at y -0.5; its mouth is 2.7 above them.
constexpr Vector3 kCharacterAt{0, -0.5f, 0};
constexpr Vector3 kMouthAt{0, 2.2f, 0};
constexpr float kMouthRadius = 0.45f;
constexpr float kPortionRadius = 0.35f;
constexpr Vector3 kTableAt{0, -5.2f, 0};
// The three table dishes, left to right, on the table in front of the diner.
const Vector3 kDishesAt[] = {{-3.3f, -5, 0}, {0, -5, 0}, {3.3f, -5, 0}};
constexpr eng::Vector2 kDishPress{2.6f, 1.8f};

// ---- the ordering screen ----

constexpr float kCellWidth = 250, kCellSpacing = 30;
constexpr float kBeltSecondsPerDish = 3;
const eng::Vector2 kPlacesAt[] = {{-340, 0}, {0, 0}, {340, 0}};

const ui::LookRow kOrderRows[] = {
    {"",
     {.name = "BackButton",
      .pos = {40, -40},
      .size = {130, 130},
      .anchor = {0, 1},
      .sprite = "restaurant/back"}},
    {"BackButton", {.name = "Label", .stretch = true}, Bold("Home", 34, kWhite)},
    {"",
     {.name = "Title", .pos = {0, -250}, .size = {900, 110}, .anchor = {0.5f, 1}},
     Bold("Pick three dishes", 64)},
    {"",
     {.name = "BeltTrack",
      .pos = {0, 280},
      .size = {1080, 360},
      .anchor = {0.5f, 0.5f},
      .sprite = "restaurant/belt"}},
    {"BeltTrack",
     {.name = "Belt",
      .pos = {0, 0},
      .size = {100, 334},
      .anchor = {0, 0.5f},
      .pivot = eng::Vector2{0, 0.5f}}},
    {"Belt", {.name = "BeltLoop", .size = {100, 334}}},
    {"",
     {.name = "Table",
      .pos = {0, 560},
      .size = {1040, 380},
      .anchor = {0.5f, 0},
      .sprite = "restaurant/table"}},
    {"Table",
     {.name = "Place1", .pos = kPlacesAt[0], .size = {300, 200}, .sprite = "restaurant/place"}},
    {"Table",
     {.name = "Place2", .pos = kPlacesAt[1], .size = {300, 200}, .sprite = "restaurant/place"}},
    {"Table",
     {.name = "Place3", .pos = kPlacesAt[2], .size = {300, 200}, .sprite = "restaurant/place"}},
    {"",
     {.name = "Counter",
      .pos = {-260, 400},
      .size = {460, 120},
      .anchor = {0.5f, 0},
      .sprite = "restaurant/counter"}},
    {"Counter", {.name = "DishAmount", .pos = {-110, 0}, .size = {200, 100}}, Bold("0/3", 56)},
    {"Counter", {.name = "Cost", .pos = {110, 0}, .size = {220, 100}}, Bold("0$", 56)},
};

// ---- the meal overlay and the header ----

const ui::LookRow kMealRows[] = {
    {"",
     {.name = "MealHint", .pos = {0, -250}, .size = {900, 100}, .anchor = {0.5f, 1}},
     Bold("Drag a spoonful to the mouth", 48)},
};

const ui::LookRow kHeaderRows[] = {
    {"",
     {.name = "Profile",
      .pos = {40, -40},
      .size = {400, 130},
      .anchor = {0, 1},
      .sprite = "restaurant/header"}},
    {"Profile", {.name = "Label", .stretch = true}, Bold("Enjoy your meal!", 38, kWhite)},
};

// A belt dish: its cell, the price tag, and the picture that moves to the table (the picture
// takes the taps, so a dish on the table is tapped back to the belt).
DishOnConveyor* BuildBeltDishTemplate() {
  GameObject* go = eng::Engine::Current().CreateTemplate("BeltDish");
  auto* rt = go->AddComponent<eng::RectTransform>();
  rt->set_sizeDelta({kCellWidth, 300});
  ui::AddImage(rt, "restaurant/belt_cell", kWhite, false);
  auto* dish = go->AddComponent<DishOnConveyor>();
  eng::RectTransform* tag = ui::Rect(
      rt,
      {.name = "PriceTag", .pos = {0, -110}, .size = {170, 60}, .sprite = "restaurant/price_tag"});
  dish->priceText = ui::Label(tag, {.name = "Price", .stretch = true}, Bold("0$", 40));
  eng::RectTransform* picture =
      ui::Rect(rt, {.name = "Picture", .pos = {0, 30}, .size = {220, 160}});
  dish->displayRect = picture;
  dish->displayImage = ui::AddImage(picture, "", kWhite, true);
  dish->button = picture->gameObject()->AddComponent<eng::Button>();
  return dish;
}

// A portion lifted from a dish: its picture and the trigger that meets the mouth.
Restaurant::DishStep* BuildPortionTemplate() {
  GameObject* go = eng::Engine::Current().CreateTemplate("Portion");
  go->AddComponent<eng::Transform>();
  auto* step = go->AddComponent<Restaurant::DishStep>();
  step->spriteRenderer = ui::AddSpriteRenderer(go, {.order = 30});
  auto* body = go->AddComponent<eng::Rigidbody2D>();
  body->set_gravityScale(0);
  auto* trigger = go->AddComponent<eng::CircleCollider2D>();
  trigger->set_radius(kPortionRadius);
  trigger->set_isTrigger(true);
  return step;
}

Restaurant::Dish* BuildTableDish(int i, Restaurant::DishStep* portion) {
  GameObject* go = GameObject::Create("TableDish" + std::to_string(i + 1));
  go->transform()->set_position(kDishesAt[i]);
  auto* dish = go->AddComponent<Restaurant::Dish>();
  dish->plateRenderer = ui::WorldSprite(
      go->transform(), {.name = "Plate", .sprite = "restaurant/plate", .order = 10});
  dish->foodRenderer =
      ui::WorldSprite(go->transform(), {.name = "Food", .pos = {0, 0.3f, 0}, .order = 11});
  auto* press = go->AddComponent<eng::BoxCollider2D>();
  press->set_size(kDishPress);
  dish->stepTemplate = portion;
  return dish;
}

}  // namespace

void BuildRestaurantScene(const GameContent& content) {
  EnsureGlobalServices(content);
  ui::AddSceneLocator();
  const auto* menu = DataManager::Instance()->GetAsset<DishOnConveyorSO>();
  const auto* live = DataManager::Instance()->GetAsset<Livestream::LiveAsset>();

  GameObject::Create("Main Camera")->AddComponent<eng::Camera>()->backgroundColor = kRoom;
  ui::WorldSprite(
      nullptr, {.name = "DinerTable", .sprite = "restaurant/table", .pos = kTableAt, .order = 5});

  // The character stands behind the table; a tween left from another scene must not move it.
  // (Found, not looked up: a scene started directly registers its services as it wakes.)
  if (GameSession* session = eng::Engine::Current().FindObjectOfType<GameSession>(true);
      GameObject* character = session ? session->CharacterContainer() : nullptr) {
    eng::Tweens::Kill(character->transform());
    character->transform()->set_localPosition(kCharacterAt);
  }
  GameObject* mouth = GameObject::Create("Mouth");
  mouth->set_tag(Restaurant::DishStep::kMouthTag);
  mouth->transform()->set_position(kMouthAt);
  auto* mouthCollider = mouth->AddComponent<eng::CircleCollider2D>();
  mouthCollider->set_radius(kMouthRadius);
  mouthCollider->set_isTrigger(true);

  Restaurant::DishStep* portion = BuildPortionTemplate();
  std::vector<eng::Ref<Restaurant::Dish>> tableDishes;
  for (int i = 0; i < 3; ++i) tableDishes.emplace_back(BuildTableDish(i, portion));

  eng::Canvas* canvas = eng::UI::CreateCanvas("RestaurantCanvas");
  eng::Transform* root = canvas->transform();

  // The meal's overlay and header, under the ordering screen until it is paid.
  eng::RectTransform* meal = ui::Full(root, "MealScreen");
  ui::BuildLook(meal, kMealRows);
  meal->gameObject()->SetActive(false);
  eng::RectTransform* headerRoot = ui::Full(root, "PopupHeader");
  const ui::Look header = ui::BuildLook(headerRoot, kHeaderRows);
  auto* popupHeader = headerRoot->gameObject()->AddComponent<PopupHeader>();
  popupHeader->_profile = header["Profile"];

  auto* order = ui::Screen<Restaurant::RestaurantHandler>(
      root, {.name = "RestaurantHandler", .dim = kRoom, .dimSprite = "restaurant/room"});
  const ui::Look look = ui::BuildLook(order->transform(), kOrderRows);
  for (const char* place : {"Place1", "Place2", "Place3"})
    order->tableTransforms.emplace_back(look[place]);
  order->dishesOnTable = tableDishes;
  order->dishAmountText = look.Get<eng::Text>("DishAmount");
  order->costText = look.Get<eng::Text>("Cost");
  order->_btnBack = look["BackButton"]->gameObject()->AddComponent<eng::Button>();
  order->_buttonOn = eng::SpriteLibrary::Instance().Get("restaurant/pay_on");
  order->_buttonOff = eng::SpriteLibrary::Instance().Get("restaurant/pay_off");
  order->buttonPay = ui::Button(order->transform(), {.name = "PayButton",
                                                     .pos = {260, 400},
                                                     .size = {360, 140},
                                                     .anchor = {0.5f, 0},
                                                     .sprite = "restaurant/pay_off",
                                                     .label = "Pay",
                                                     .fontSize = 60});

  // Wiring: the belt, two rows of the menu's dishes.
  eng::RectTransform* belt = look["Belt"];
  auto* conveyor = belt->gameObject()->AddComponent<Restaurant::Conveyor>();
  conveyor->CovenyorRect = belt;
  conveyor->loopCovenyorRect = look["BeltLoop"];
  conveyor->gridLayoutGroup =
      ui::Row(belt, {.spacing = kCellSpacing, .alignment = eng::TextAnchor::MiddleLeft});
  ui::Row(look["BeltLoop"], {.spacing = kCellSpacing, .alignment = eng::TextAnchor::MiddleLeft});
  conveyor->dishTemplate = BuildBeltDishTemplate();
  conveyor->speed = kBeltSecondsPerDish;
  conveyor->data = menu;
  conveyor->Create();

  auto* completed =
      ui::Screen<Restaurant::PopupCompleted>(root, {.name = "CompletedPopup", .dim = kDim});
  ui::BuildCompletedLook(completed, live);
  const ui::StyleRow completedTitle[] = {
      {"Panel/Header/Title", {}, Bold("Meal finished!", 50, kWhite)}};
  ui::StyleLook(completed->transform(), completedTitle);
  completed->_popupHeader = popupHeader;
  auto* notEnough = PopupEnoughMoney::Build(root);
  ui::BuildMoneyPanel(root);
  AudioAnchor::Place(canvas, {40, -200});  // under the ordering screen's Back button

  GameObject* managerGo = GameObject::Create("RestaurantManager");
  auto* manager = managerGo->AddComponent<RestaurantManager>();
  manager->ScreenLive = meal->gameObject();
  manager->ScreenRestaurant = order->gameObject();
  manager->_popupHeader = popupHeader;

  // Without a dish menu nothing can be ordered: the scene says so and leads home.
  if (!menu)
    ui::BuildWayHomePanel(root, "NoMenuPanel", "The kitchen is closed today.")->SetActive(true);

  // Last: waking, it initialises the screen and popups above.
  auto* uiManager = GameObject::Create("UIManager", root)->AddComponent<UIManager>();
  uiManager->_arrScreens = {order};
  uiManager->_arrPopups = {completed, notEnough};
}

}  // namespace GameScenes
