/*
 * Assembles the pizza game from code-built objects: table and board, the masked pizza with its
 * attachment points, the hand, grill and knife, the canvas and the steps. Small builders each
 * create one part and return the component the rest needs; BuildPizzaScene calls them, then wires
 * the results into the UI manager, the game manager and the steps. The play order is the manager's
 * _steps list. World sprites are layered by their order numbers, from the table at -10 up to the
 * knife at 30.
 */
#include <cmath>

#include "engine/anim/skeleton.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/ads/audio_ads/audio_ad_manager.h"
#include "game/cooking/common/item_strip_build.h"
#include "game/cooking/pizza/pizza_game_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/service_locator.h"
#include "game/home/common/not_enough_money_popup.h"
#include "game/home/order/popup_mission.h"
#include "game/home/settings/popup_setting.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes {

namespace {

using eng::GameObject;
using eng::Vector3;

// ---- the look ----

constexpr eng::Color kPizzaSky{1.0f, 0.9f, 0.8f, 1};
// Board, pizza and hand are all placed from this point, so changing it moves the three together.
constexpr Vector3 kPizzaAt{0, -1.2f, 0};
constexpr Vector3 kHandAt{0.6f, 0.2f, 0};
constexpr int kToppingPoints = 6, kIngredientPoints = 5, kSpicePoints = 12;
constexpr float kToppingRing = 1.5f, kIngredientRing = 0.8f;
// Centres of the four quarters, clockwise from the top left. The first also places PieceMask, so
// the mask starts on the first crop.
constexpr Vector3 kCropPositions[] = {
    {-1.3f, 1.3f, 0}, {1.3f, 1.3f, 0}, {1.3f, -1.3f, 0}, {-1.3f, -1.3f, 0}};

// Gives point i of n evenly spaced ones on a circle of radius r, anticlockwise from the +x axis;
// turn adds radians. For i 1, n 6 and r 1.5 the angle is 60 degrees and the point about (0.75,
// 1.3). n must not be 0.
Vector3 OnRing(int i, int n, float r, float turn = 0) {
  float a = 6.2831853f * (static_cast<float>(i) / static_cast<float>(n)) + turn;
  return {r * std::cos(a), r * std::sin(a), 0};
}

// The position is local to the parent. The handler is added last, so the animation component
// beside it already has its data and first animation.
SkeletonAnimationHandler* Skeleton(const char* name, const char* data, const char* animation,
                                   Vector3 pos, int order, eng::Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->set_localPosition(pos);
  auto* anim = go->AddComponent<eng::SkeletonAnimation>();
  anim->skeletonDataName = data;
  anim->startingAnimation = animation;
  anim->sortingOrder = order;
  return go->AddComponent<SkeletonAnimationHandler>();
}

struct PizzaParts {
  PizzaHandler* handler;
  SkeletonAnimationHandler* pizzaAnim;
};

// Two levels matter here. What hangs under PizzaPiece (dough, sauce, cut lines, animation,
// attachment points) follows the piece's transform; the containers, cut ends, dough box and whole
// mask hang from the root and stay put when only the piece moves. Add a new part on the level
// whose motion it should follow.
PizzaParts BuildPizza(eng::Transform* parent) {
  GameObject* root = GameObject::Create("Pizza", parent);
  root->transform()->set_localPosition(kPizzaAt);
  auto* pizza = root->AddComponent<PizzaHandler>();
  eng::Transform* r = root->transform();

  GameObject* pieceGo = GameObject::Create("PizzaPiece", r);
  auto* piece = pieceGo->AddComponent<PizzaPiece>();
  eng::Transform* p = pieceGo->transform();
  // Cooked and raw dough are both present from the start; the raw one at order 2 covers the cooked
  // one at 1 until it gives way.
  piece->_doughCooked = ui::WorldSprite(
      p, {.name = "DoughCooked", .sprite = "pizza/dough_cooked", .order = 1, .masked = true});
  piece->_doughNormal = ui::WorldSprite(
      p, {.name = "DoughNormal", .sprite = "pizza/dough_raw", .order = 2, .masked = true});
  piece->_sauceDone = ui::WorldSprite(
      p, {.name = "SauceDone", .sprite = "pizza/sauce_tomato", .order = 3, .masked = true});
  piece->_sauceDone->gameObject()->SetActive(false);
  piece->_cutLine1 = ui::WorldSprite(
      p, {.name = "CutLine1", .sprite = "pizza/cut_line_1", .order = 12, .masked = true});
  piece->_cutLine2 = ui::WorldSprite(
      p, {.name = "CutLine2", .sprite = "pizza/cut_line_2", .order = 12, .masked = true});
  piece->_mask = ui::WorldMask(
      p, {.name = "PieceMask", .sprite = "pizza/mask_quarter", .pos = kCropPositions[0]});
  pizza->_pizzaGo = piece;

  // The sauce shows on the pizza's animation, so it lies in the piece and is cut with it.
  SkeletonAnimationHandler* anim = Skeleton("PizzaAnimation", "pizza", "idle", {0, -0.6f, 0}, 3, p);
  // The sprites of the piece are clipped through their masked flag; the skeleton has to be told
  // separately, or it would ignore the masks.
  anim->set_MaskInteraction(eng::SpriteMaskInteraction::VisibleInsideMask);
  for (int i = 0; i < kToppingPoints; ++i) {
    pizza->_toppingContainers.emplace_back(
        ui::Holder(p, {.name = "ToppingPoint" + std::to_string(i),
                       .pos = OnRing(i, kToppingPoints, kToppingRing)}));
  }
  // Point 0 sits in the centre and the other four share a ring, hence the count less one. Points 1
  // to 4 are 90 degrees apart, and point 4 completes the turn to the angle index 0 would have had,
  // so none coincide.
  for (int i = 0; i < kIngredientPoints; ++i) {
    pizza->_ingredientContainers.emplace_back(ui::Holder(
        p, {.name = "IngredientPoint" + std::to_string(i),
            .pos = i == 0 ? Vector3{} : OnRing(i, kIngredientPoints - 1, kIngredientRing, 0.4f)}));
  }
  // Scatters the points instead of drawing a circle. Each index turns 30 degrees plus 0.3 radians,
  // about 47 degrees in all, while the radius climbs from 0.4 in steps of 0.15 and restarts after
  // seven: point 6 is at 1.3, point 7 back at 0.4, point 11 at 1.0.
  for (int i = 0; i < kSpicePoints; ++i) {
    pizza->_spiceContainers.emplace_back(
        ui::Holder(p, {.name = "SpicePoint" + std::to_string(i),
                       .pos = OnRing(i, kSpicePoints, 0.4f + 0.15f * static_cast<float>(i % 7),
                                     0.3f * static_cast<float>(i))}));
  }
  GameObject* sauce = GameObject::Create("SauceContainer", r);
  pizza->_sauceContainer = sauce->transform();
  GameObject* bottles = GameObject::Create("BottleContainer", r);
  pizza->_bottleContainer = bottles->transform();
  // The first line runs left to right, the second top to bottom. At 2.7 from the centre the ends
  // lie just outside the root's 5.2 wide collider, whose edge is at 2.6.
  const Vector3 ends[2][2] = {{{-2.7f, 0, 0}, {2.7f, 0, 0}}, {{0, 2.7f, 0}, {0, -2.7f, 0}}};
  for (int l = 0; l < 2; ++l) {
    eng::Transform* start =
        ui::Holder(r, {.name = "CutStart" + std::to_string(l + 1), .pos = ends[l][0]});
    eng::Transform* end =
        ui::Holder(r, {.name = "CutEnd" + std::to_string(l + 1), .pos = ends[l][1]});
    pizza->_cutLineData.push_back({start, end});
  }
  for (Vector3 at : kCropPositions)
    pizza->_pizzaCrops.push_back({eng::SpriteLibrary::Instance().Get("pizza/mask_quarter"), at});
  pizza->_tempMask =
      ui::WorldMask(r, {.name = "TempMask", .sprite = "pizza/mask_whole"})->gameObject();

  GameObject* box =
      ui::WorldSprite(r, {.name = "DoughBox", .sprite = "pizza/dough_box", .order = 5})
          ->gameObject();
  auto* boxCollider = box->AddComponent<eng::BoxCollider2D>();
  boxCollider->set_size({2.6f, 2.0f});
  pizza->_doughBoxCollider = boxCollider;
  // This large collider overlaps the dough box's smaller one, so it starts disabled: until it is
  // enabled, a press in the middle meets the box alone.
  auto* drag = root->AddComponent<eng::BoxCollider2D>();
  drag->set_size({5.2f, 5.2f});
  drag->set_enabled(false);
  pizza->_pizzaCollider2D = drag;
  return {pizza, anim};
}

// The result is a pattern kept in the screen's _cellTemplate, hence CreateTemplate and not
// GameObject::Create. It is anchored to the middle of its parent's left edge, so a cell's x counts
// from there.
Pizza::ItemContent* BuildCellTemplate() {
  GameObject* go = eng::Engine::Current().CreateTemplate("PizzaCell");
  auto* rt = go->AddComponent<eng::RectTransform>();
  rt->set_sizeDelta({200, 250});
  rt->set_anchorMin({0, 0.5f});
  rt->set_anchorMax({0, 0.5f});
  ui::AddImage(rt, "items/cell");
  auto* cell = go->AddComponent<Pizza::ItemContent>();
  cell->_selectedButton = go->AddComponent<eng::Button>();
  // As large as the cell but no raycast target, so a tap on the frame still reaches the cell's own
  // button.
  eng::RectTransform* sel = ui::Rect(
      rt,
      {.name = "Selected", .size = {200, 250}, .sprite = "items/cell_selected", .raycast = false});
  cell->_selected = sel->gameObject();
  cell->_iconImage =
      ui::AddImage(ui::Rect(rt, {.name = "Icon", .pos = {0, 20}, .size = {170, 170}}), "",
                   eng::Color::white(), false);
  // Makes one badge and returns its object. A null text gives a picture only; otherwise the new
  // label is stored through the pointer, straight into the cell. The three badges share one spot,
  // so showing two at once would stack them.
  auto badge = [&](const char* name, const char* sprite, eng::Ref<eng::Text>* text) {
    eng::RectTransform* b = ui::Rect(
        rt, {.name = name, .pos = {0, -90}, .size = {170, 56}, .sprite = sprite, .raycast = false});
    if (text)
      *text =
          ui::AddText(b, {.text = "", .fontSize = 30, .color = eng::Color::white(), .bold = true});
    return b->gameObject();
  };
  cell->_adGo = badge("AdBadge", "items/badge_ad", nullptr);
  cell->_coinGo = badge("CoinBadge", "items/badge_coin", &cell->_coinText);
  cell->_dayGo = badge("DayBadge", "items/badge_day", &cell->_dayText);
  return cell;
}

Pizza::ScreenInGame* BuildInGameScreen(eng::Transform* canvas) {
  eng::RectTransform* rt = ui::ScreenRoot(canvas, {.name = "ScreenInGame"});
  auto* screen = rt->gameObject()->AddComponent<Pizza::ScreenInGame>();
  screen->_title =
      ui::Label(rt, {.name = "Title", .pos = {0, -120}, .size = {900, 120}, .anchor = {0.5f, 1}},
                {.text = "Make your pizza", .fontSize = 64, .bold = true})
          ->gameObject();
  screen->_tutorialText =
      ui::Label(rt, {.name = "TutorialText", .pos = {0, 420}, .size = {900, 100}},
                {.text = "Tap the dough to knead it", .fontSize = 48, .bold = true})
          ->gameObject();
  BubbleTeaGame::ItemStripParts parts = BubbleTeaGame::BuildItemStripParts(rt, {});
  // Switched on explicitly, so the strip does not depend on the state its builder leaves it in.
  parts.root->gameObject()->SetActive(true);
  // The pizza's panel slides in and out without fading, so its strip is opaque from the start.
  parts.group->alpha = 1;
  screen->_panel = parts.root;
  screen->_container = parts.content;
  screen->_scroll = parts.scroller;
  screen->_leftButton = parts.arrows->_btnLeft;
  screen->_rightButton = parts.arrows->_btnRight;
  screen->_cellTemplate = BuildCellTemplate()->gameObject();
  screen->_nextButton = ui::Button(rt, ui::kCookingNextButton);
  const ui::InGameButtons corner = ui::AddInGameButtons(rt, ui::kRightEdgeInGameButtons);
  screen->_btnSettings = corner.settings;
  screen->_btnMission = corner.mission;
  return screen;
}

Pizza::PopupBuyConfirm* BuildBuyPopup(eng::Transform* canvas) {
  eng::RectTransform* rt = ui::ScreenRoot(
      canvas,
      {.name = "PopupBuyConfirm", .dim = eng::Color{1, 1, 1, 0.5f}, .dimSprite = "burger/dim"});
  auto* popup = rt->gameObject()->AddComponent<Pizza::PopupBuyConfirm>();
  eng::RectTransform* panel =
      ui::Rect(rt, {.name = "Panel", .size = {760, 640}, .sprite = "pizza/popup"});
  popup->_panel = panel;
  ui::Label(panel, {.name = "Title", .pos = {0, 230}, .size = {700, 90}},
            {.text = "Buy this item?", .fontSize = 52, .bold = true});
  popup->_imgIcon =
      ui::AddImage(ui::Rect(panel, {.name = "Icon", .pos = {0, 50}, .size = {220, 220}}), "");
  popup->_txtPrice = ui::Label(panel, {.name = "Price", .pos = {0, -110}, .size = {400, 80}},
                               {.text = "0", .fontSize = 52, .bold = true});
  popup->_btnBuy = ui::Button(
      panel,
      {.name = "BuyButton", .pos = {0, -230}, .size = {360, 120}, .label = "Buy", .fontSize = 48});
  // The panel reaches 380 by 320 from its centre; this 90 wide button at (330, 270) ends at 375 by
  // 315, just inside the corner.
  popup->_btnClose = ui::Button(
      panel,
      {.name = "CloseButton", .pos = {330, 270}, .size = {90, 90}, .label = "X", .fontSize = 44});
  return popup;
}

Pizza::PopupPizzaCompleted* BuildCompletedPopup(eng::Transform* canvas) {
  eng::RectTransform* rt = ui::ScreenRoot(canvas, {.name = "PopupPizzaCompleted"});
  auto* popup = rt->gameObject()->AddComponent<Pizza::PopupPizzaCompleted>();
  const ui::CompletionBanner banner = ui::BuildCompletionBanner(
      rt, {.glowSprite = "burger/glow", .glowAlpha = 0.5f, .imageSprite = "pizza/complete"});
  popup->_glowEffect = banner.glow;
  popup->_completeImage = banner.image;
  popup->_startLiveButton = ui::Button(rt, {.name = "StartLiveButton",
                                            .pos = {0, -620},
                                            .size = {460, 150},
                                            .label = "Start live",
                                            .fontSize = 56});
  popup->_confetti = ui::BuildConfetti({});
  return popup;
}

// Step appears in no parameter, so callers must spell the type out as well as the object's name.
template <class Step>
Step* AddStep(eng::Transform* parent, const char* name) {
  return GameObject::Create(name, parent)->AddComponent<Step>();
}

}  // namespace

// The pizza game: the pizza on its board, the hand, grill and knife, the step objects in play
// order, the in-game screen and the two popups. Missing catalogues leave the placeholder.
void BuildPizzaScene(const GameContent& content) {
  EnsureGlobalServices(content);
  // Checked once the services are ensured but before this function creates any object, so the
  // placeholder is not mixed with half a pizza scene. The sauce catalogue alone decides.
  if (!Config<Pizza::SauceAsset>()) {
    BuildPlaceholderScene(content, "Pizza");
    return;
  }
  ui::AddSceneLocator();
  GameObject::Create("Main Camera")->AddComponent<eng::Camera>()->backgroundColor = kPizzaSky;
  ui::WorldSprite(nullptr,
                  {.name = "Table", .sprite = "pizza/table", .pos = {0, -5.5f, 0}, .order = -10});
  ui::WorldSprite(nullptr,
                  {.name = "Board", .sprite = "pizza/board", .pos = kPizzaAt, .order = -5});

  eng::Canvas* canvas = eng::UI::CreateCanvas("PizzaCanvas");
  eng::Transform* root = canvas->transform();
  auto* uiManager = GameObject::Create("UIManager", root)->AddComponent<UIManager>();
  Pizza::ScreenInGame* inGame = BuildInGameScreen(root);
  ui::BuildMoneyPanel(root);
  // The way home, whatever the step, with the audio icon's place under it.
  ui::AddCornerHomeButton(canvas);
  // The popups are built after the screen, the money panel and the home button so that they cover
  // them.
  Pizza::PopupBuyConfirm* buy = BuildBuyPopup(root);
  Pizza::PopupPizzaCompleted* done = BuildCompletedPopup(root);
  const ui::InGamePopups popups = ui::AddInGamePopups(root);
  NotEnoughMoneyPopup* notEnough = NotEnoughMoneyPopup::Build(root);

  GameObject* managerGo = GameObject::Create("PizzaGameManager");
  auto* manager = managerGo->AddComponent<Pizza::PizzaGameManager>();
  eng::Transform* m = managerGo->transform();
  PizzaParts pizza = BuildPizza(m);
  // The hand is a child of the manager, not of the pizza, so the pizza's place is added by hand:
  // (0, -1.2) plus (0.6, 0.2) gives (0.6, -1.0).
  SkeletonAnimationHandler* hand =
      Skeleton("HandAnimation", "hand", "knead", kPizzaAt + kHandAt, 20, m);
  GameObject* grill = GameObject::Create("Grill", m);
  ui::WorldSprite(grill->transform(), {.name = "GrillBody", .sprite = "pizza/grill", .order = 8});
  GameObject* grillContainer = GameObject::Create("GrillContainer", grill->transform());
  // The grill starts 7 units to the right and switched off. Body and container are its children,
  // so moving this one transform carries both.
  grill->transform()->set_localPosition({7, 0.5f, 0});
  grill->SetActive(false);
  eng::SpriteRenderer* knife =
      ui::WorldSprite(m, {.name = "Knife", .sprite = "pizza/knife", .order = 30});

  // ---- wiring ----
  uiManager->_arrScreens = {inGame};
  uiManager->_arrPopups = {buy, done, popups.settings, popups.mission, notEnough};
  manager->_pizzaAnimator = pizza.pizzaAnim;
  manager->_handAnimator = hand;
  manager->_pizzaHandler = pizza.handler;
  GameObject* stepsGo = GameObject::Create("Steps", m);
  eng::Transform* steps = stepsGo->transform();
  auto* dough = AddStep<Pizza::StepDough>(steps, "StepDough");
  dough->_doughCompletedSprite = eng::SpriteLibrary::Instance().Get("pizza/dough_done");
  // Bake and slice are made ahead of the list because they need fields set. Their objects
  // therefore precede the sauce step's under Steps, so do not read the play order from the
  // hierarchy.
  auto* bake = AddStep<Pizza::StepBakePizza>(steps, "StepBakePizza");
  bake->_griller = grill->transform();
  bake->_grillerContainer = grillContainer->transform();
  auto* slice = AddStep<Pizza::StepSlicePizza>(steps, "StepSlicePizza");
  slice->_knife = knife;
  // The list ends with the slice, whose Next leads to the completion popup.
  manager->_steps = {dough,
                     AddStep<Pizza::StepChooseSauce>(steps, "StepChooseSauce"),
                     AddStep<Pizza::StepTopping>(steps, "StepTopping"),
                     AddStep<Pizza::StepIngredient>(steps, "StepIngredient"),
                     AddStep<Pizza::StepSpice>(steps, "StepSpice"),
                     bake,
                     slice};
}

}  // namespace GameScenes
