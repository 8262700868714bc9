#pragma once
// The making games' screens, built alike for the jelly and the dalgona game: the in-game screen
// (dots, bar, strip, Next, order button and card, flash, the game's hint hands) and the completed
// screen, in the UI look the two games share. S names the game's classes:
//   struct S { using InGame, Dots, Dot, Bar, Strip, Card, Completed; };
#include <span>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/layout.h"
#include "game/ads/audio_ads/audio_ad_manager.h"
#include "game/cooking/common/item_strip_build.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/common/countdown_timer.h"
#include "game/home/common/not_enough_money_popup.h"
#include "game/home/order/mission_panel.h"
#include "game/making/frame/drag_hint.h"
#include "game/making/frame/item_panel.h"
#include "game/scenes/scene_builders.h"
#include "uikit/world_build.h"

namespace GameScenes::making {

using eng::GameObject;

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

// Over the strip and the buttons, after the game's hint hands: the flash and the order card.
const ui::LookRow kOverlayRows[] = {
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

// The completed screen's glow turns behind the finished food.
constexpr eng::Vector3 kGlowPosition{0, 0, 0};
constexpr int kGlowOrder = -5;
// Gold stars from the top of the screen, wider and slower than the cooking games' burst.
const ui::ConfettiSpec kConfetti{.pos = {0, 8, 0},
                                 .color = {1.0f, 0.79f, 0.24f, 1},
                                 .sortingOrder = 50,
                                 .emissionRate = 0,
                                 .speed = 5,
                                 .spread = 160,
                                 .gravity = 0.3f,
                                 .size = 0.2f};

inline void LayOutCard(Games::Mission::MissionPanel* panel) {
  ui::StyleLook(panel->transform(), kCardLook);
  for (auto& plate : panel->_plateContentList) {
    ui::Row(plate->GetComponent<eng::RectTransform>(), {.spacing = kPlatePictureGap});
    for (auto& picture : plate->ImgList) {
      picture->GetComponent<eng::RectTransform>()->set_sizeDelta({170, 170});
      picture->preserveAspect = true;
    }
  }
}

// The in-game screen and the game's hint hands, as their rows built them.
template <typename S>
struct InGame {
  typename S::InGame* screen = nullptr;
  ui::Look hands;
};

template <typename S>
InGame<S> BuildInGameScreen(eng::Transform* canvas, int steps, std::span<const ui::LookRow> hands) {
  auto* screen = ui::Screen<typename S::InGame>(canvas, {.name = "ScreenInGame"});
  const ui::Look look = ui::BuildLook(screen->transform(), kInGameRows);

  eng::RectTransform* dots = look["ProgressDots"];
  auto* progress = dots->gameObject()->template AddComponent<typename S::Dots>();
  auto* sprites = &eng::SpriteLibrary::Instance();
  for (int i = 0; i < steps; ++i) {
    eng::RectTransform* dot = ui::Rect(
        dots, {.name = "Dot" + std::to_string(i + 1), .size = {52, 52}, .sprite = "jelly/dot_off"});
    auto* item = dot->gameObject()->template AddComponent<typename S::Dot>();
    item->_image = dot->GetComponent<eng::Image>();
    item->_offSprite = sprites->Get("jelly/dot_off");
    item->_onSprite = sprites->Get("jelly/dot_on");
    item->_onProgressSprite = sprites->Get("jelly/dot_progress");
    progress->_items.emplace_back(item);
  }
  ui::Row(dots, {.spacing = 20});
  screen->_step = progress;

  auto* bar = look["ProgressBar"]->gameObject()->template AddComponent<typename S::Bar>();
  eng::Image* fill = look["Fill"]->GetComponent<eng::Image>();
  fill->type = eng::ImageType::Filled;
  fill->fillMethod = eng::FillMethod::Horizontal;
  fill->fillAmount = 0;
  bar->_progressValue = fill;
  screen->_bar = bar;

  // The strip slides within an area that starts above the banner ad at the foot of the screen.
  BubbleTeaGame::ItemStripLook strip;
  strip.pos = {0, Making::ItemPanel::kHiddenY};
  strip.background = "jelly/strip";
  auto* panel = BubbleTeaGame::BuildItemStrip<typename S::Strip>(look["StripArea"], strip);
  panel->_scrollRect = panel->_scrollTarget->scrollRect;
  BubbleTeaGame::EnsureCellPool(panel->CellPool());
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

  InGame<S> out{.screen = screen, .hands = ui::BuildLook(screen->transform(), hands)};
  const ui::Look over = ui::BuildLook(screen->transform(), kOverlayRows);
  eng::Image* flash = over["Flash"]->GetComponent<eng::Image>();
  flash->color.a = 0;
  screen->_flashImage = flash;

  GameObject* card = over["MissionPopup"]->gameObject();
  auto* popup = card->template AddComponent<typename S::Card>();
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
  return out;
}

template <typename S>
typename S::Completed* BuildCompletedScreen(eng::Transform* canvas) {
  auto* screen = ui::Screen<typename S::Completed>(canvas, {.name = "ScreenCompleted"});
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

// The hint of a hold-and-drag step: its hand, a child, presses and slides while it shows.
inline GameObject* DragHinted(eng::Transform* hint, eng::Transform* hand) {
  hint->gameObject()->AddComponent<Making::DragHint>()->_hand = hand;
  return hint->gameObject();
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

// The canvas of a making scene: the UI manager with the two screens and the not-enough-money
// popup, the money panel and the audio icon's corner.
template <typename S>
struct Canvas {
  eng::Transform* root = nullptr;
  typename S::InGame* inGame = nullptr;
  ui::Look hands;  // the game's hint hands, by row name
  typename S::Completed* completed = nullptr;
};
template <typename S>
Canvas<S> BuildCanvas(const char* name, int steps, std::span<const ui::LookRow> hands,
                      eng::Vector2 audioIconAt) {
  eng::Canvas* canvas = eng::UI::CreateCanvas(name);
  Canvas<S> out;
  out.root = canvas->transform();
  auto* uiManager = GameObject::Create("UIManager", out.root)->template AddComponent<UIManager>();
  InGame<S> inGame = BuildInGameScreen<S>(out.root, steps, hands);
  out.inGame = inGame.screen;
  out.hands = std::move(inGame.hands);
  out.completed = BuildCompletedScreen<S>(out.root);
  uiManager->_arrScreens = {out.inGame, out.completed};
  uiManager->_arrPopups = {NotEnoughMoneyPopup::Build(out.root)};
  ui::BuildMoneyPanel(out.root);
  AudioAnchor::Place(canvas, audioIconAt);
  return out;
}

}  // namespace GameScenes::making
