// The Jelly scene: the cup on its table, the fan, the six steps with their hint hands, the in-game
// screen (dots, bar, Next, order button and card, strip, flash) and the completed screen.
#include <vector>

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
#include "game/scenes/making_screens.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes {

namespace {

using eng::GameObject;
using eng::Vector3;

const eng::Color kBackground{1.0f, 0.93f, 0.95f, 1};

// ---- the world: 100 screen pixels to a world unit, the screen's centre at the origin ----

constexpr Vector3 kTablePosition{0, -5.9f, 0};
constexpr Vector3 kCupPosition{0, -1.5f, 0};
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
constexpr int kFanOrder = 10;
// The audio icon ad's corner: left, under the order button and the completed screen's banner.
constexpr eng::Vector2 kAudioIconAt{40, -440};

// A hold-and-drag step's hint: a hand that presses and slides, above a still label.
const eng::Color kHintInk{1, 0.23f, 0.42f, 1};
void AddDragHint(std::vector<ui::LookRow>& rows, const char* name, eng::Vector2 pos) {
  rows.push_back({"", {.name = name, .pos = pos, .size = {400, 260}}});
  rows.push_back({name,
                  {.name = "Hand",
                   .pos = {-80, 20},
                   .size = {120, 150},
                   .sprite = "jelly/hand_drag",
                   .raycast = false}});
  rows.push_back(
      {name,
       {.name = "Label", .pos = {0, 420}, .size = {600, 60}},
       ui::TextStyle{.text = "Hold & drag", .fontSize = 44, .color = kHintInk, .bold = true}});
}

// The hint hands, over the strip and the buttons: the fan's and the glitter's are held and
// dragged, the remove step's is tapped.
std::vector<ui::LookRow> HandRows() {
  std::vector<ui::LookRow> rows;
  AddDragHint(rows, "HandFan", {0, 160});
  rows.push_back({"",
                  {.name = "HandRemove",
                   .pos = {90, 430},
                   .size = {110, 110},
                   .sprite = "jelly/hand",
                   .raycast = false}});
  AddDragHint(rows, "HandBlink", {0, 130});
  return rows;
}

struct JellyScreens {
  using InGame = Jelly::ScreenInGame;
  using Dots = Jelly::ProgressStep;
  using Dot = Jelly::ProgressItem;
  using Bar = Jelly::ProgressBar;
  using Strip = Jelly::ItemPanel;
  using Card = Jelly::MissionPopup;
  using Completed = Jelly::ScreenCompleted;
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

GameObject* BuildNoGamePanel(eng::Transform* canvas) {
  return ui::BuildWayHomePanel(canvas, "NoGamePanel", "The jelly game cannot start.");
}

// A catalogue list with nothing to pick at some step cannot be played: the scene then shows its
// way home instead of a step with no cell and no Next.
Jelly::JellyAsset* Playable(Jelly::JellyAsset* asset) {
  if (!asset) return nullptr;
  bool empty = asset->Items.empty();
  for (const auto& items : asset->Items) empty |= !items || items->DataList.empty();
  if (!empty) return asset;
  eng::Log::Error("jelly catalogue: a step has nothing to pick; the game cannot start");
  return nullptr;
}

}  // namespace

void BuildJellyScene(const GameContent& content) {
  EnsureGlobalServices(content);
  ui::AddSceneLocator();
  auto* asset = Config<Jelly::JellyAsset>();
  auto* pictures = Config<Jelly::LiquidMoldAsset>();

  auto* camera = GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
  camera->backgroundColor = kBackground;
  ui::WorldSprite(nullptr,
                  {.name = "Table", .sprite = "jelly/table", .pos = kTablePosition, .order = -10});
  JellyCup* cup = BuildCup(pictures);
  Jelly::Fan* fan = BuildFan();

  constexpr int kSteps = 6;
  const making::Canvas<JellyScreens> frame =
      making::BuildCanvas<JellyScreens>("JellyCanvas", kSteps, HandRows(), kAudioIconAt);
  eng::Transform* root = frame.root;

  eng::Transform* steps = GameObject::Create("Steps")->transform();
  auto* mold = GameObject::Create("MoldStep", steps)->AddComponent<MoldStep>();
  auto* liquid = GameObject::Create("LiquidStep", steps)->AddComponent<Jelly::LiquidStep>();
  liquid->_liquidMoldAsset = pictures;
  auto* fanStep = making::HintedStep<Jelly::OnlyFanStep>(
      steps, "OnlyFanStep",
      making::DragHinted(frame.hands["HandFan"], frame.hands["HandFan/Hand"]));
  fanStep->_fan = fan;
  auto* remove = making::HintedStep<Jelly::RemoveStep>(steps, "RemoveStep",
                                                       frame.hands["HandRemove"]->gameObject());
  remove->_liquidMoldAsset = pictures;
  auto* topping = GameObject::Create("ToppingStep", steps)->AddComponent<Jelly::ToppingStep>();
  auto* blink = making::HintedStep<Jelly::BlinkStep>(
      steps, "BlinkStep",
      making::DragHinted(frame.hands["HandBlink"], frame.hands["HandBlink/Hand"]));

  auto* controller = GameObject::Create("JellyController")->AddComponent<JellyController>();
  controller->_asset = Playable(asset);
  controller->_cup = cup;
  controller->_stepList = {mold, liquid, fanStep, remove, topping, blink};
  controller->_noGamePanel = BuildNoGamePanel(root);
}

}  // namespace GameScenes
