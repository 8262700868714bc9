// The Jelly scene: the cup on its table, the fan, the six steps with their hint hands, the in-game
// screen (dots, bar, Next, order button and card, strip, flash) and the completed screen.
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/layout.h"
#include "game/ads/audio_ads/audio_ad_manager.h"
#include "game/cooking/common/item_strip_build.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/service_locator.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/common/countdown_timer.h"
#include "game/home/common/not_enough_money_popup.h"
#include "game/home/order/mission_panel.h"
#include "game/making/jelly/jelly_controller.h"
#include "game/making/jelly/screen_completed.h"
#include "game/making/jelly/screen_in_game.h"
#include "game/making/jelly/steps/blink_step.h"
#include "game/making/jelly/steps/liquid_step.h"
#include "game/making/jelly/steps/mold_step.h"
#include "game/making/jelly/steps/only_fan_step.h"
#include "game/making/jelly/steps/remove_step.h"
#include "game/making/jelly/steps/topping_step.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes {

namespace {

using eng::GameObject;
using eng::Vector3;

const eng::Color kBackground{1.0f, 0.93f, 0.95f, 1};

// ---- the world: 100 screen pixels to a world unit, the screen's centre at the origin ----

constexpr Vector3 kTablePosition{0, -5.9f, 0};
constexpr Vector3 kCupPosition{0, -1.5f, 0};
// The completed screen's glow turns behind the finished jelly, above the table.
constexpr Vector3 kGlowPosition{0, 0, 0};
constexpr int kGlowOrder = -5;
constexpr Vector3 kPlate{0, -0.6f, 0};       // under the stand; slides to 0 when cleaned
constexpr Vector3 kJellyHolder{0, 0.5f, 0};  // on the plate
constexpr Vector3 kMoldHolder{0, 0.8f, 0};
constexpr Vector3 kLiquidHolder{1.9f, 3.2f, 0};
constexpr Vector3 kBlinkHolder{0, 3.4f, 0};
constexpr eng::Vector2 kCupCollider{3, 3};
constexpr eng::Vector2 kCupColliderOffset{0, 0.6f};
constexpr Vector3 kFanPosition{0, 2.5f, 0};
constexpr float kFanWaitingX = 8;  // off the screen until its step flies it in
constexpr Vector3 kFanWing{0, 1.1f, 0};
// Gold stars from the top of the screen, wider and slower than the cooking games' burst.
const ui::ConfettiSpec kConfetti{.pos = {0, 8, 0},
                                 .color = {1.0f, 0.79f, 0.24f, 1},
                                 .sortingOrder = 50,
                                 .emissionRate = 0,
                                 .speed = 5,
                                 .spread = 160,
                                 .gravity = 0.3f,
                                 .size = 0.2f};
constexpr int kFanOrder = 10;
// The audio icon ad's corner: under the money panel, clear of the order button and the bar.
constexpr eng::Vector2 kAudioIconAt{930, -180};

// ---- the in-game screen ----

// Kept free at the foot of the screen for the banner ad (50 dp).
constexpr float kBannerClearance = 135;

const ui::LookRow kInGameRows[] = {
    {"", {.name = "ProgressDots", .pos = {0, -190}, .size = {460, 60}, .anchor = {0.5f, 1}}},
    {"",
     {.name = "ProgressBar",
      .pos = {0, -280},
      .size = {620, 48},
      .anchor = {0.5f, 1},
      .sprite = "jelly/bar_bg"}},
    {"ProgressBar",
     {.name = "Fill", .size = {600, 36}, .sprite = "jelly/bar_fill", .raycast = false}},
    {"",
     {.name = "StripArea", .pos = {0, kBannerClearance}, .size = {1080, 700}, .anchor = {0.5f, 0}}},
};

// Over the strip and the buttons: the hint hands, the flash and the order card.
const ui::LookRow kOverlayRows[] = {
    {"",
     {.name = "HandFan",
      .pos = {70, 130},
      .size = {110, 110},
      .sprite = "jelly/hand",
      .raycast = false}},
    {"",
     {.name = "HandRemove",
      .pos = {90, 430},
      .size = {110, 110},
      .sprite = "jelly/hand",
      .raycast = false}},
    {"",
     {.name = "HandBlink",
      .pos = {110, 110},
      .size = {110, 110},
      .sprite = "jelly/hand",
      .raycast = false}},
    {"", {.name = "Flash", .size = {1080, 1920}, .sprite = "jelly/flash", .raycast = false}},
    {"", {.name = "MissionPopup", .size = {1080, 1920}, .color = eng::Color{0, 0, 0, 0.55f}}},
    {"MissionPopup", {.name = "Card", .pos = {0, 60}, .size = {760, 560}, .sprite = "jelly/card"}},
};

// The order card's parts (built by the card itself), placed on the card.
const ui::StyleRow kCardLook[] = {
    {"", {.stretch = true}},
    {"Content", {.size = {760, 560}}},
    {"Content/Avatar", {.pos = {-250, 170}, .size = {150, 150}}},
    {"Content/Name", {.pos = {60, 190}, .size = {420, 70}}, ui::TextStyle{.fontSize = 44}},
    {"Content/Reward", {.pos = {60, 120}, .size = {420, 60}}, ui::TextStyle{.fontSize = 40}},
    {"Content/JellyPlate", {.pos = {0, -90}, .size = {600, 220}}},
    {"Content/DalgonaPlate", {.pos = {0, -90}, .size = {600, 220}}},
};
constexpr float kPlatePictureGap = 20;

// ---- the completed screen ----

const ui::LookRow kCompletedRows[] = {
    {"", {.name = "Banner", .pos = {0, 640}, .size = {820, 200}, .sprite = "jelly/banner"}},
    {"Banner",
     {.name = "Label", .stretch = true},
     ui::TextStyle{
         .text = "Completed!", .fontSize = 80, .color = eng::Color::white(), .bold = true}},
};

JellyCup* BuildCup(Jelly::LiquidMoldAsset* pictures) {
  GameObject* root = GameObject::Create("JellyCup");
  root->transform()->set_position(kCupPosition);
  auto* cup = root->AddComponent<JellyCup>();
  eng::Transform* stand = ui::Holder(root->transform(), {.name = "Stand"});
  eng::SpriteRenderer* plate =
      ui::WorldSprite(stand, {.name = "Plate", .sprite = "jelly/plate", .pos = kPlate, .order = 0});
  plate->gameObject()->SetActive(false);
  cup->_plate = plate->transform();
  cup->_jellyHolder = ui::Holder(plate->transform(), {.name = "JellyHolder", .pos = kJellyHolder});
  cup->_moldHolder = ui::Holder(root->transform(), {.name = "MoldHolder", .pos = kMoldHolder});
  cup->_liquidHolder =
      ui::Holder(root->transform(), {.name = "LiquidHolder", .pos = kLiquidHolder});
  cup->_blinkHolder = ui::Holder(root->transform(), {.name = "BlinkHolder", .pos = kBlinkHolder});
  auto* box = root->AddComponent<eng::BoxCollider2D>();
  box->set_size(kCupCollider);
  box->set_offset(kCupColliderOffset);
  box->set_enabled(false);  // the live show's copy takes presses
  cup->_boxCollider2D = box;
  cup->_liquidMoldAsset = pictures;
  return cup;
}

Jelly::Fan* BuildFan() {
  GameObject* go = GameObject::Create("Fan");
  go->transform()->set_position({kFanWaitingX, kFanPosition.y, 0});
  auto* fan = go->AddComponent<Jelly::Fan>();
  fan->_spriteRenderersList.emplace_back(ui::WorldSprite(
      go->transform(), {.name = "Body", .sprite = "jelly/fan_body", .order = kFanOrder}));
  eng::SpriteRenderer* wing = ui::WorldSprite(
      go->transform(),
      {.name = "Wing", .sprite = "jelly/fan_wing", .pos = kFanWing, .order = kFanOrder + 1});
  fan->_spriteRenderersList.emplace_back(wing);
  fan->_wingTf = wing->transform();
  GameObject* fx = GameObject::Create("Wind", go->transform());
  fx->transform()->set_localPosition({0, -0.4f, 0});
  fx->transform()->set_localEulerAngles({0, 0, 180});
  auto* wind = fx->AddComponent<eng::ParticleSystem>();
  wind->playOnAwake = false;
  wind->startColor = {1, 1, 1, 0.8f};
  wind->startSpeed = 1.5f;
  wind->gravityModifier = 0.4f;
  wind->spreadAngle = 60;
  wind->emissionRate = 25;
  wind->sortingOrder = kFanOrder + 2;
  fx->SetActive(false);
  fan->_fx = wind;
  return fan;
}

void LayOutCard(Games::Mission::MissionPanel* panel) {
  ui::StyleLook(panel->transform(), kCardLook);
  for (auto& plate : panel->_plateContentList) {
    ui::Row(plate->GetComponent<eng::RectTransform>(), {.spacing = kPlatePictureGap});
    for (auto& picture : plate->ImgList) {
      picture->GetComponent<eng::RectTransform>()->set_sizeDelta({170, 170});
      picture->preserveAspect = true;
    }
  }
}

Jelly::ScreenInGame* BuildInGameScreen(eng::Transform* canvas, int steps) {
  auto* screen = ui::Screen<Jelly::ScreenInGame>(canvas, {.name = "ScreenInGame"});
  const ui::Look look = ui::BuildLook(screen->transform(), kInGameRows);

  eng::RectTransform* dots = look["ProgressDots"];
  auto* progress = dots->gameObject()->AddComponent<Jelly::ProgressStep>();
  auto* sprites = &eng::SpriteLibrary::Instance();
  for (int i = 0; i < steps; ++i) {
    eng::RectTransform* dot = ui::Rect(
        dots, {.name = "Dot" + std::to_string(i + 1), .size = {52, 52}, .sprite = "jelly/dot_off"});
    auto* item = dot->gameObject()->AddComponent<Jelly::ProgressItem>();
    item->_image = dot->GetComponent<eng::Image>();
    item->_offSprite = sprites->Get("jelly/dot_off");
    item->_onSprite = sprites->Get("jelly/dot_on");
    item->_onProgressSprite = sprites->Get("jelly/dot_progress");
    progress->_items.emplace_back(item);
  }
  ui::Row(dots, {.spacing = 20});
  screen->_step = progress;

  auto* bar = look["ProgressBar"]->gameObject()->AddComponent<Jelly::ProgressBar>();
  eng::Image* fill = look["Fill"]->GetComponent<eng::Image>();
  fill->type = eng::ImageType::Filled;
  fill->fillMethod = eng::FillMethod::Horizontal;
  fill->fillAmount = 0;
  bar->_progressValue = fill;
  screen->_bar = bar;

  // The strip slides within an area that starts above the banner ad at the foot of the screen.
  BubbleTeaGame::ItemStripLook strip;
  strip.pos = {0, Jelly::ItemPanel::kHiddenY};
  strip.background = "jelly/strip";
  auto* panel = BubbleTeaGame::BuildItemStrip<Jelly::ItemPanel>(look["StripArea"], strip);
  panel->_scrollRect = panel->transform()->Find("Viewport")->GetComponent<eng::ScrollRect>();
  BubbleTeaGame::EnsureCellPool(PoolType::JellyItemUI);
  screen->_itemPanel = panel;

  screen->_nextButton = ui::Button(screen->transform(), {.name = "NextButton",
                                                         .pos = {-190, 560},
                                                         .size = {300, 130},
                                                         .anchor = {1, 0},
                                                         .sprite = "jelly/next",
                                                         .label = "Next",
                                                         .fontSize = 52});
  screen->_nextButton->gameObject()->SetActive(false);
  screen->_missionButton = ui::Button(screen->transform(), {.name = "OrderButton",
                                                            .pos = {110, -110},
                                                            .size = {150, 150},
                                                            .anchor = {0, 1},
                                                            .sprite = "jelly/order",
                                                            .label = "Order",
                                                            .fontSize = 34,
                                                            .labelColor = ui::kInk});

  const ui::Look over = ui::BuildLook(screen->transform(), kOverlayRows);
  eng::Image* flash = over["Flash"]->GetComponent<eng::Image>();
  flash->color.a = 0;
  screen->_flashImage = flash;

  GameObject* card = over["MissionPopup"]->gameObject();
  auto* popup = card->AddComponent<Jelly::MissionPopup>();
  auto* group = card->AddComponent<eng::CanvasGroup>();
  group->alpha = 0;
  group->blocksRaycasts = false;
  popup->_canvasGroup = group;
  Games::Mission::MissionPanel* panelCard = Games::Mission::MissionPanel::Build(over["Card"]);
  LayOutCard(panelCard);
  popup->_missionPanel = panelCard;
  screen->_missionPopup = popup;
  popup->_closeButton = ui::Button(
      over["Card"],
      {.name = "CloseOrderButton", .pos = {0, -330}, .size = {320, 120}, .label = "Close"});
  return screen;
}

Jelly::ScreenCompleted* BuildCompletedScreen(eng::Transform* canvas) {
  auto* screen = ui::Screen<Jelly::ScreenCompleted>(canvas, {.name = "ScreenCompleted"});
  const ui::Look look = ui::BuildLook(screen->transform(), kCompletedRows);
  eng::SpriteRenderer* glow = ui::WorldSprite(
      nullptr, {.name = "Glow", .sprite = "jelly/glow", .pos = kGlowPosition, .order = kGlowOrder});
  glow->transform()->set_localScale({0, 0, 0});
  screen->_glowEffect = glow->transform();
  screen->_completeImage = look["Banner"];
  screen->_btnStartLive = ui::Button(screen->transform(), {.name = "StartLiveButton",
                                                           .pos = {0, -600},
                                                           .size = {540, 150},
                                                           .sprite = "jelly/start_live",
                                                           .label = "Start Live",
                                                           .fontSize = 60});
  screen->_btnNext = ui::Button(
      screen->transform(),
      {.name = "ContinueButton", .pos = {0, -760}, .size = {300, 110}, .label = "Continue"});
  screen->_btnNext->gameObject()->SetActive(false);
  screen->_confetti = ui::BuildConfetti(kConfetti);
  return screen;
}

// A step's hint hand (on the in-game screen) and its idle timer (on the step).
template <typename Step>
Step* HintedStep(eng::Transform* steps, const char* name, eng::GameObject* hand) {
  auto* step = GameObject::Create(name, steps)->AddComponent<Step>();
  hand->SetActive(false);
  step->_tutorialGo = hand;
  step->_countdownTimer = step->gameObject()->template AddComponent<Games::CountdownTimer>();
  return step;
}

GameObject* BuildNoGamePanel(eng::Transform* canvas) {
  return ui::BuildWayHomePanel(canvas, "NoGamePanel", "The jelly game cannot start.");
}

}  // namespace

void BuildJellyScene(const GameContent& content) {
  EnsureGlobalServices(content);
  ui::AddSceneLocator();
  DataManager* dm = DataManager::Instance();
  auto* asset = dm->GetAsset<Jelly::JellyAsset>();
  auto* pictures = dm->GetAsset<Jelly::LiquidMoldAsset>();

  auto* camera = GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
  camera->backgroundColor = kBackground;
  GameObject* table = GameObject::Create("Table");
  table->transform()->set_position(kTablePosition);
  table->AddComponent<eng::SpriteRenderer>()->SetSprite("jelly/table");
  table->GetComponent<eng::SpriteRenderer>()->sortingOrder = -10;
  JellyCup* cup = BuildCup(pictures);
  Jelly::Fan* fan = BuildFan();

  eng::Canvas* canvas = eng::UI::CreateCanvas("JellyCanvas");
  eng::Transform* root = canvas->transform();
  auto* uiManager = GameObject::Create("UIManager", root)->AddComponent<UIManager>();
  constexpr int kSteps = 6;
  Jelly::ScreenInGame* inGame = BuildInGameScreen(root, kSteps);
  Jelly::ScreenCompleted* completed = BuildCompletedScreen(root);
  uiManager->_arrScreens = {inGame, completed};
  uiManager->_arrPopups = {NotEnoughMoneyPopup::Build(root)};
  ui::BuildMoneyPanel(root);
  AudioAnchor::Place(canvas, kAudioIconAt);

  eng::Transform* steps = GameObject::Create("Steps")->transform();
  auto* mold = GameObject::Create("MoldStep", steps)->AddComponent<MoldStep>();
  auto* liquid = GameObject::Create("LiquidStep", steps)->AddComponent<Jelly::LiquidStep>();
  liquid->_liquidMoldAsset = pictures;
  auto* fanStep = HintedStep<Jelly::OnlyFanStep>(
      steps, "OnlyFanStep", inGame->transform()->Find("HandFan")->gameObject());
  fanStep->_fan = fan;
  auto* remove = HintedStep<Jelly::RemoveStep>(
      steps, "RemoveStep", inGame->transform()->Find("HandRemove")->gameObject());
  remove->_liquidMoldAsset = pictures;
  auto* topping = GameObject::Create("ToppingStep", steps)->AddComponent<Jelly::ToppingStep>();
  auto* blink = HintedStep<Jelly::BlinkStep>(steps, "BlinkStep",
                                             inGame->transform()->Find("HandBlink")->gameObject());

  auto* controller = GameObject::Create("JellyController")->AddComponent<JellyController>();
  controller->_asset = asset;
  controller->_cup = cup;
  controller->_stepList = {mold, liquid, fanStep, remove, topping, blink};
  controller->_noGamePanel = BuildNoGamePanel(root);
}

}  // namespace GameScenes
