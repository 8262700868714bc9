/*
 * Builds the burger game's scene from code and connects its parts. The backdrop, burger and sauce
 * bottle are world objects, while the screens and popups hang under one canvas. BuildBurgerScene
 * creates them first and then fills in the UI manager's lists and the controller's step list. Each
 * step is an object under the controller with a point on the burger, both described by one row of
 * kPoints. The order of that table, the step list and the index used for the sauce have to agree.
 */
#include "engine/anim/skeleton.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/ads/audio_ads/audio_ad_manager.h"
#include "game/cooking/burger/burger.h"
#include "game/cooking/burger/burger_asset.h"
#include "game/cooking/burger/burger_controller.h"
#include "game/cooking/burger/screens.h"
#include "game/cooking/burger/steps.h"
#include "game/cooking/common/item_strip_build.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "game/home/common/not_enough_money_popup.h"
#include "game/home/order/popup_mission.h"
#include "game/home/settings/popup_setting.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes {

namespace {

using eng::GameObject;
using eng::Vector3;

// ---- the look ----

constexpr eng::Color kBurgerSky{1.0f, 0.93f, 0.84f, 1};
// Orders -10 and 1 leave 0 free between the table and the plate for the completion dimming.
const ui::SpriteSpec kBackdrop[] = {
    {.name = "Table", .sprite = "burger/table", .pos = {0, -5.5f, 0}, .order = -10},
    {.name = "Plate", .sprite = "burger/plate", .pos = {0, -2.35f, 0}, .order = 1},
};
// Over the table, under the plate and the burger.
const ui::SpriteSpec kCompleteDim{.name = "CompleteDim", .sprite = "burger/dim", .order = 0};
// The burger's origin in the world. Step points, bites and the sauce offset are relative to it, so
// moving it carries them along, but not the plate.
constexpr Vector3 kBurgerAt{0, -1.8f, 0};
// With the 0.6 offset set in BuildBurger the box spans -0.7 to 1.9 in the burger's frame, which
// takes in every step point from -0.2 to 1.55.
constexpr eng::Vector2 kBurgerCollider{3.6f, 2.6f};
// Step points in the burger's coordinates, bottom to top, in play order.
struct StepPoint {
  // Names of the two objects that AddStep makes, and the point's height above the burger's origin:
  // 0.25 for the meat is -1.8 + 0.25 = -1.55 in the world.
  const char* step;
  const char* point;
  float y;
};
// Rows are picked by index when the step list is built, so a row that is added or moved changes
// which step gets which name and height.
constexpr StepPoint kPoints[] = {
    {"StepBottomBun", "BottomBunPoint", -0.2f}, {"StepMeat", "MeatPoint", 0.25f},
    {"StepCheese", "CheesePoint", 0.5f},        {"StepVegetable", "VegetablePoint", 0.7f},
    {"StepSauce", "SaucePoint", 0.8f},          {"StepDecor", "DecorPoint", 1.55f},
    {"StepTopBun", "TopBunPoint", 1.05f}};
// Bites, left to right: round masks that cut into every layer of the burger.
constexpr Vector3 kBites[] = {{-1.6f, 0.5f, 0}, {-0.6f, 1.2f, 0}, {0.6f, 1.2f, 0}, {1.6f, 0.5f, 0}};
// Relative to the burger: the bottle stands at (2.2, -1.2) in the world.
constexpr Vector3 kSauceAt{2.2f, 0.6f, 0};

// ---- building ----

BurgerGame::Burger* BuildBurger() {
  GameObject* root = GameObject::Create("Burger");
  root->transform()->set_position(kBurgerAt);
  auto* collider = root->AddComponent<eng::BoxCollider2D>();
  collider->set_size(kBurgerCollider);
  collider->set_offset({0, 0.6f});
  // The burger starts with its collider off; the Burger component holds it so that it can be
  // switched on.
  collider->set_enabled(false);
  auto* burger = root->AddComponent<BurgerGame::Burger>();
  burger->_collider = collider;
  int i = 0;
  for (Vector3 at : kBites) {
    // The masks are children of the burger, so the bites move with it. They are named BiteMask0 to
    // BiteMask3 in the order of kBites.
    GameObject* bite = ui::WorldMask(root->transform(), {.name = "BiteMask" + std::to_string(i++),
                                                         .sprite = "burger/bite",
                                                         .pos = at})
                           ->gameObject();
    // An active mask would cut the burger from the start, so all bites begin switched off.
    bite->SetActive(false);
    burger->_maskList.emplace_back(bite);
  }
  return burger;
}

// Makes two objects in different places: the step under the controller, and its point under the
// burger, so that the point follows when the burger moves. Step can be any component with a Point
// transform.
template <class Step>
Step* AddStep(eng::Transform* steps, BurgerGame::Burger* burger, const StepPoint& point) {
  auto* step = GameObject::Create(point.step, steps)->AddComponent<Step>();
  GameObject* p = GameObject::Create(point.point, burger->transform());
  p->transform()->set_localPosition({0, point.y, 0});
  step->Point = p->transform();
  return step;
}

BurgerGame::Sauce* BuildSauce() {
  GameObject* go = GameObject::Create("SauceBottle");
  // The bottle has no parent, so its world position is the burger's position plus the offset, and
  // it stays put if the burger moves later.
  go->transform()->set_position(kBurgerAt + kSauceAt);
  auto* anim = go->AddComponent<eng::SkeletonAnimation>();
  anim->skeletonDataName = "sauce_bottle";
  anim->startingAnimation = "squeeze";
  // The squeeze plays through once and does not repeat.
  anim->startingLoop = false;
  anim->sortingOrder = 40;
  auto* sauce = go->AddComponent<BurgerGame::Sauce>();
  sauce->_sauceAnimation = anim;
  return sauce;
}

// Fills every field of the screen set here with a widget made under the screen's own rectangle, so
// they show and hide together with it.
BurgerGame::ScreenInGame* BuildInGameScreen(eng::Transform* canvas) {
  eng::RectTransform* rt = ui::ScreenRoot(canvas, {.name = "ScreenInGame"});
  auto* screen = rt->gameObject()->AddComponent<BurgerGame::ScreenInGame>();
  ui::Label(rt, {.name = "Title", .pos = {0, -120}, .size = {900, 120}, .anchor = {0.5f, 1}},
            {.text = "Build your burger", .fontSize = 64, .bold = true});
  // The burger's item strip uses the same kind of cell as the bubble tea game, so that pool is
  // requested before the strip is built.
  BubbleTeaGame::EnsureCellPool(PoolType::BubbleTeaItemUI);
  screen->_itemPanel = BubbleTeaGame::BuildItemStrip<BurgerGame::ItemPanel>(rt);
  screen->_btnNextStep = ui::Button(rt, ui::kCookingNextButton);
  const ui::InGameButtons corner = ui::AddInGameButtons(rt, ui::kRightEdgeInGameButtons);
  screen->_btnSettings = corner.settings;
  screen->_btnMission = corner.mission;
  return screen;
}

BurgerGame::ScreenComplete* BuildCompleteScreen(eng::Transform* canvas) {
  eng::RectTransform* rt = ui::ScreenRoot(canvas, {.name = "ScreenComplete"});
  auto* screen = rt->gameObject()->AddComponent<BurgerGame::ScreenComplete>();
  // The dimming is a world picture under the plate: canvases draw over the world, so a UI
  // backdrop would dim the finished burger too.
  eng::SpriteRenderer* dim = ui::WorldSprite(nullptr, kCompleteDim);
  // The alpha of 0.35 lets the table show through; white leaves the picture's own colour as it is.
  dim->color = {1, 1, 1, 0.35f};
  dim->gameObject()->SetActive(false);
  // The dimming has no parent, so hiding the screen's rectangle does not hide it. The screen holds
  // the object to switch it separately, and it starts off so that play is not dimmed.
  screen->_background = dim->gameObject();
  const ui::CompletionBanner banner = ui::BuildCompletionBanner(
      rt, {.glowSprite = "burger/glow", .glowAlpha = 0.6f, .imageSprite = "burger/complete"});
  screen->_glowEffect = banner.glow;
  screen->_completeImage = banner.image;
  screen->_btnNext = ui::Button(rt, {.name = "CompleteNextButton",
                                     .pos = {0, -620},
                                     .size = {420, 150},
                                     .label = "Next",
                                     .fontSize = 56});
  screen->_confetti = ui::BuildConfetti({});
  return screen;
}

}  // namespace

// The burger game: the burger on its plate, the sauce bottle, the step objects in play order, the
// in-game and completion screens. A missing catalogue leaves the placeholder and its way home.
void BuildBurgerScene(const GameContent& content) {
  EnsureGlobalServices(content);
  // Checked before any burger object is made, so the placeholder scene is not mixed with a partly
  // built one.
  if (!Config<BurgerGame::BurgerAsset>()) {
    BuildPlaceholderScene(content, "BurgerGame");
    return;
  }
  ui::AddSceneLocator();
  GameObject::Create("Main Camera")->AddComponent<eng::Camera>()->backgroundColor = kBurgerSky;
  for (const ui::SpriteSpec& s : kBackdrop) ui::WorldSprite(nullptr, s);

  eng::Canvas* canvas = eng::UI::CreateCanvas("BurgerCanvas");
  eng::Transform* root = canvas->transform();
  auto* uiManager = GameObject::Create("UIManager", root)->AddComponent<UIManager>();
  BurgerGame::ScreenInGame* inGame = BuildInGameScreen(root);
  BurgerGame::ScreenComplete* complete = BuildCompleteScreen(root);
  ui::BuildMoneyPanel(root);
  // The way home, whatever the step, with the audio icon's place under it.
  ui::AddCornerHomeButton(canvas);
  const ui::InGamePopups popups = ui::AddInGamePopups(root);
  NotEnoughMoneyPopup* notEnough = NotEnoughMoneyPopup::Build(root);

  // The burger has to exist before the steps, since AddStep places their points under it.
  BurgerGame::Burger* burger = BuildBurger();
  BurgerGame::Sauce* sauce = BuildSauce();
  GameObject* controllerGo = GameObject::Create("BurgerController");
  auto* controller = controllerGo->AddComponent<BurgerGame::BurgerController>();

  // ---- wiring ----
  uiManager->_arrScreens = {inGame, complete};
  // The manager gets the settings, mission and not-enough-money popups made above; a new popup
  // must be added here as well to be in its list.
  uiManager->_arrPopups = {popups.settings, popups.mission, notEnough};
  controller->_burgerHolder = burger;
  eng::Transform* steps = controllerGo->transform();
  // This is the order of play. A braced list is evaluated from left to right, so the step objects
  // are also created under the controller in that order.
  controller->_stepList = {
      AddStep<BurgerGame::StepBottomBun>(steps, burger, kPoints[0]),
      AddStep<BurgerGame::StepMeat>(steps, burger, kPoints[1]),
      AddStep<BurgerGame::StepCheese>(steps, burger, kPoints[2]),
      AddStep<BurgerGame::StepVegetable>(steps, burger, kPoints[3]),
      AddStep<BurgerGame::StepSauce>(steps, burger, kPoints[4]),
      AddStep<BurgerGame::StepDecor>(steps, burger, kPoints[5]),
      AddStep<BurgerGame::StepTopBun>(steps, burger, kPoints[6]),
  };
  // Only the sauce step needs the bottle. The cast is not checked at run time, so index 4 must
  // remain the StepSauce entry whenever the list changes.
  static_cast<BurgerGame::StepSauce*>(controller->_stepList[4].get())->_sauce = sauce;
}

}  // namespace GameScenes
