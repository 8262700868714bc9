// The Livestream scene: the food places around the character, the live screen (viewer counter,
// avatar and money, comment feed, chat line, eat-fast, donation banner, ads item, settings), the
// popups (livestream_popups.cpp), the live hand tutorial and the way home of a show that cannot
// start.
#include "game/scenes/livestream_scene.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/layout.h"
#include "game/ads/audio_ads/audio_ad_manager.h"
#include "game/core/comments/comment_asset.h"
#include "game/core/comments/comment_control.h"
#include "game/core/comments/comment_handler.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/money/money_manager.h"
#include "game/core/pool/pool_manager.h"
#include "game/core/service_locator.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/common/tutorial_controller.h"
#include "game/home/settings/popup_setting.h"
#include "game/live/livestream/completed_popup.h"
#include "game/live/livestream/gift_popup.h"
#include "game/live/livestream/live_asset.h"
#include "game/live/livestream/livestream_game_manager.h"
#include "game/live/livestream/livestream_screen.h"
#include "game/live/livestream/money_panel.h"
#include "game/live/livestream/popup_level_up.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes {

namespace {

using eng::GameObject;
using namespace live;
using eng::Vector3;
using Livestream::LivestreamGameManager;
using EItemType = LivestreamGameManager::EItemType;

const eng::Color kRoom{0.23f, 0.18f, 0.31f, 1};
const eng::Color kGold{1, 0.85f, 0.3f, 1};
const eng::Color kHintInk{0.5f, 0.45f, 0.5f, 1};

// ---- the world (100 screen pixels to a unit, the origin at the screen's centre) ----

// The streamer stands right of the comment feed (canvases draw over the world, so the feed's
// rising bubbles keep to the left of the body), its feet at y -2; the mouth is 2.7 above them.
constexpr Vector3 kCharacterAt{1.5f, -2, 0};
constexpr Vector3 kMouthAt{1.5f, 0.7f, 0};

struct Place {
  const char* name;
  EItemType type;
  Vector3 at;
  float scale = 1;
};
// On the desk in front of the streamer, right of the comment feed. The pizza, made to fill the
// pizza game's board, is set down smaller, in front of the burger.
const Place kPlaces[] = {
    {"JellyLeft", EItemType::Jelly, {1.5f, -3.3f, 0}},
    {"JellyRight", EItemType::Jelly, {3.6f, -3.3f, 0}},
    {"Dalgona", EItemType::Dalgona, {2.5f, -3.3f, 0}},
    {"BubbleTea", EItemType::BubbleTea, {1.1f, -3.6f, 0}},
    {"Burger", EItemType::Burger, {3.6f, -3.1f, 0}},
    {"Pizza", EItemType::Pizza, {2.7f, -5.0f, 0}, 0.65f},
};
constexpr Vector3 kDeskPosition{0, -4.6f, 0};
constexpr Vector3 kEmojiPosition{4.4f, -0.5f, 0};
// The audio icon ad's corner: under the avatar panel, above the comments' rise (a donation banner
// may pass over it for its few seconds).
constexpr eng::Vector2 kAudioIconAt{40, -230};

// ---- the live screen ----

const ui::LookRow kDonateRows[] = {
    {"",
     {.name = "Donate",
      .pos = {0, -330},
      .size = {920, 210},
      .anchor = {0.5f, 1},
      .sprite = "live/donate"}},
    {"Donate", {.name = "DonateAvatar", .pos = {-360, 0}, .size = {130, 130}}},
    {"Donate",
     {.name = "DonateText", .pos = {-50, 20}, .size = {430, 120}},
     ui::TextStyle{.text = "A viewer wants to send you 1000 coins!",
                   .fontSize = 38,
                   .bold = true,
                   .bestFit = true}},
    {"Donate", {.name = "Shine", .size = {920, 210}, .sprite = "live/shine", .raycast = false}},
};

Livestream::LivestreamScreen* BuildScreen(eng::Transform* canvas, const Livestream::LiveAsset* live,
                                          CommentAsset* comments, MoneyManager* money) {
  auto* screen = ui::Screen<Livestream::LivestreamScreen>(canvas, {.name = "LivestreamScreen"});
  const ui::LiveOverlay overlay = ui::BuildLiveOverlay(screen->transform(), live, comments);
  screen->_avatarUpdater = overlay.avatar;
  screen->_livestreamPanel = overlay.viewers;
  screen->_commentHandler = overlay.feed;
  screen->_chatInput = overlay.chat;
  screen->_eatFastButton = overlay.eatFast;
  screen->_miniAvatar = overlay.miniAvatar;
  screen->_coinLine = overlay.coins;
  const ui::Look look = ui::BuildLook(screen->transform(), kDonateRows);

  GameObject* donateGo = look["Donate"]->gameObject();
  auto* donate = donateGo->AddComponent<Livestream::DonatePanel>();
  donate->_canvasGroup = donateGo->AddComponent<eng::CanvasGroup>();
  donate->_avatar = ui::AddImage(look["DonateAvatar"], "", kWhite, false);
  if (live) donate->_avatarSprites = live->DonateAvatars;
  donate->_effect = look["Shine"]->GetComponent<eng::Image>();
  donate->_claimButton = ui::Button(look["Donate"], {.name = "ClaimDonateButton",
                                                     .pos = {300, -40},
                                                     .size = {240, 100},
                                                     .sprite = "live/claim",
                                                     .label = "Claim",
                                                     .fontSize = 44});
  donate->_money = money;
  screen->_donatePanel = donate;

  screen->_btnAds = ui::Button(screen->transform(), {.name = "AdsButton",
                                                     .pos = {-50, 20},
                                                     .size = {190, 190},
                                                     .anchor = {1, 0.5f},
                                                     .sprite = "live/ads_item",
                                                     .label = "Free snack",
                                                     .fontSize = 32});
  screen->_btnSettings = ui::Button(screen->transform(), {.name = "SettingsButton",
                                                          .pos = {-80, -200},
                                                          .size = {110, 110},
                                                          .anchor = {1, 1},
                                                          .sprite = "live/settings",
                                                          .label = "Set",
                                                          .fontSize = 30,
                                                          .labelColor = ui::kInk});

  GameObject* emojis = GameObject::Create("Emojis");
  emojis->transform()->set_position(kEmojiPosition);
  auto* fx = emojis->AddComponent<eng::ParticleSystem>();
  fx->playOnAwake = false;
  fx->shape = eng::SpriteShape::Heart;
  fx->startColor = {1, 0.3f, 0.43f, 1};
  fx->startSize = 0.35f;
  fx->startSpeed = 1.6f;
  fx->startLifetime = 3.5f;
  fx->spreadAngle = 30;
  fx->emissionRate = 3;
  fx->sortingOrder = 40;
  screen->_emojiFx = fx;
  return screen;
}

TutorialController* BuildLiveHand(eng::Transform* canvas, const std::vector<Place>& places) {
  eng::RectTransform* root = ui::Full(canvas, "LiveTutorial");
  auto* tutorial = root->gameObject()->AddComponent<TutorialController>();
  // The hand slides from the drink's place to the mouth (a world point x 100 on the canvas).
  auto point = [&](const char* name, Vector3 world) {
    return ui::Rect(root, {.name = name, .pos = {world.x * 100, world.y * 100}, .size = {10, 10}});
  };
  Vector3 drink = places.empty() ? Vector3{} : places.front().at;
  tutorial->_tutorialPoints.push_back({EPointType::LiveFirst, point("LiveFirst", drink)});
  tutorial->_tutorialPoints.push_back({EPointType::LiveSecond, point("LiveSecond", kMouthAt)});
  tutorial->_handTutorial = ui::Rect(
      root, {.name = "LiveHand", .size = {110, 110}, .sprite = "jelly/hand", .raycast = false});
  return tutorial;
}

GameObject* BuildNoFoodPanel(eng::Transform* canvas) {
  return ui::BuildWayHomePanel(canvas, "NoFoodPanel", "There is nothing to eat on stream.");
}

}  // namespace

void BuildLivestreamScene(const GameContent& content) {
  EnsureGlobalServices(content);
  ui::AddSceneLocator();
  const auto* live = Config<Livestream::LiveAsset>();
  auto* comments = Config<CommentAsset>();

  GameObject::Create("Main Camera")->AddComponent<eng::Camera>()->backgroundColor = kRoom;
  ui::WorldSprite(nullptr,
                  {.name = "Desk", .sprite = "live/desk", .pos = kDeskPosition, .order = -10});

  // The character stands behind the desk; a tween left from another scene must not move it.
  if (GameSession* session = ServiceLocator::Global()->Get<GameSession>();
      GameObject* character = session->CharacterContainer()) {
    eng::Tweens::Kill(character->transform());
    character->transform()->set_localPosition(kCharacterAt);
  }

  GameObject* managerGo = GameObject::Create("LivestreamGameManager");
  auto* manager = managerGo->AddComponent<LivestreamGameManager>();
  std::vector<Place> firstGame;
  for (const Place& place : kPlaces) {
    GameObject* container = GameObject::Create(place.name, managerGo->transform());
    container->transform()->set_position(place.at);
    container->transform()->set_localScale({place.scale, place.scale, 1});
    manager->_itemsData.push_back({place.type, false, container->transform()});
    if (place.type == EItemType::BubbleTea) firstGame.push_back(place);
  }

  eng::Canvas* canvas = eng::UI::CreateCanvas("LivestreamCanvas");
  eng::Transform* root = canvas->transform();
  auto* uiManager = GameObject::Create("UIManager", root)->AddComponent<UIManager>();
  MoneyManager* money = ui::BuildMoneyPanel(root);
  Livestream::LivestreamScreen* screen = BuildScreen(root, live, comments, money);
  AudioAnchor::Place(canvas, kAudioIconAt);
  manager->_livestreamPanel = screen->_livestreamPanel;
  uiManager->_arrScreens = {screen};
  const LivePopups popups = BuildLivePopups(root, live);
  uiManager->_arrPopups = {popups.completed, popups.gift, popups.levelUp, popups.settings};
  BuildLiveHand(root, firstGame);
  manager->_noFoodPanel = BuildNoFoodPanel(root);
}

}  // namespace GameScenes
