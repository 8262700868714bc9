#include "game/scenes/home_scene.h"

#include <memory>

#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/ads/audio_ads/audio_ad_manager.h"
#include "game/ads/rating/rate_us.h"
#include "game/core/comments/comment_asset.h"
#include "game/core/comments/comment_handler.h"
#include "game/core/config/scene_layout.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/common/not_enough_money_popup.h"
#include "game/home/daily/daily_config.h"
#include "game/home/daily/daily_login_popup.h"
#include "game/home/decor/decor_controller.h"
#include "game/home/decor/option_panel.h"
#include "game/home/hub/home_controller.h"
#include "game/home/hub/jelly_home.h"
#include "game/home/hub/popup_select_mode.h"
#include "game/home/hub/popup_unlock_at.h"
#include "game/home/hub/supermarket_tutorial_popup.h"
#include "game/home/language/popup_language.h"
#include "game/home/luckywheel/lucky_wheel_popup.h"
#include "game/home/mission/popup_daily_missions.h"
#include "game/home/older/bonus.h"
#include "game/home/older/home_screen.h"
#include "game/home/older/popup_gender.h"
#include "game/home/order/popup_prepare.h"
#include "game/home/profile/level_up_popup.h"
#include "game/home/profile/profile_popups.h"
#include "game/home/settings/popup_setting.h"
#include "uikit/ui_build.h"

namespace GameScenes {

namespace {

using eng::GameObject;

constexpr int kLevelUpCells = 4;
constexpr int kGenderItems = 2;  // the character category's girl and boy
// The audio icon ad's corner: under the money panel's left end, clear of the header, the buttons
// and the close buttons that the popups keep at their top right.
constexpr eng::Vector2 kAudioIconAt{670, -160};
// The feed of the preparation popup: bubbles rise from its lower left.
constexpr eng::Vector2 kFeedPos{40, 260}, kFeedSize{700, 700};
const char* const kViewerAvatars[] = {"viewer/avatar_1", "viewer/avatar_2", "viewer/avatar_3",
                                      "viewer/avatar_4"};

// The preparation popup's comment feed, wired to its bubble template and the comment texts.
CommentHandler* BuildFeed(eng::Transform* popup) {
  eng::RectTransform* feed = ui::Rect(
      popup, {.name = "CommentFeed", .pos = kFeedPos, .size = kFeedSize, .anchor = {0, 0}});
  auto* handler = feed->gameObject()->AddComponent<CommentHandler>();
  handler->_commentTemplate = CommentBubbleTemplate();
  handler->_commentParent = feed;
  handler->_asset = Config<CommentAsset>();
  for (const char* avatar : kViewerAvatars)
    handler->_spriteAvatar.push_back(eng::SpriteLibrary::Instance().Get(avatar));
  return handler;
}

}  // namespace

void BuildHomeScene(const GameContent& content) {
  EnsureGlobalServices(content);
  ui::AddSceneLocator();
  GameObject::Create("Main Camera")->AddComponent<eng::Camera>()->backgroundColor = {0.98f, 0.9f,
                                                                                     0.92f, 1};

  // The character stands behind the table; a tween left from another scene must not move it.
  if (GameSession* session = ServiceLocator::Global()->Get<GameSession>();
      GameObject* container = session->CharacterContainer()) {
    eng::Tweens::Kill(container->transform());
    container->transform()->set_localPosition({0, Home::HomeController::kCharacterY, 0});
  }

  // Registered before the UI manager: the decor panel's badges ask it when the screen wakes.
  GameObject::Create("DecorController")->AddComponent<Decor::DecorController>();
  HomeWorld world = BuildHomeWorld();
  auto* controller = GameObject::Create("HomeController")->AddComponent<Home::HomeController>();

  eng::Canvas* canvas = eng::UI::CreateCanvas("HomeCanvas");
  eng::Transform* root = canvas->transform();
  // The scene holds one home screen, the hub or the older one, as the run's layout chooses.
  const bool older = Games::SceneLayout::Current().homeScreen == Games::HomeScreenKind::Older;
  JellyHome* home = older ? nullptr : JellyHome::Build(root);
  Home::HomeScreen* olderHome = older ? Home::HomeScreen::Build(root) : nullptr;
  ScreenBase* screen = home ? static_cast<ScreenBase*>(home) : olderHome;

  auto* mode = PopupSelectMode::Build(root);
  auto* prepare = Home::PopupPrepare::Build(root);
  prepare->_commentHandler = BuildFeed(prepare->transform());
  prepare->_viewerNameAsset = Config<ViewerNameAsset>();
  for (const char* avatar : kViewerAvatars)
    prepare->_viewerAvatarSprites.push_back(eng::SpriteLibrary::Instance().Get(avatar));
  if (home) prepare->_profilePanel = home->profilePanel()->gameObject();

  auto* daily = DailyLoginPopup::Build(root, SharedConfig<DailyMission::DailyConfig>(),
                                       DailyMission::DailyItemConfig::Default());
  // The older screen has no daily login button: the badge is the popup's own, never seen.
  daily->_notificationGo =
      home ? home->_dailyBadge.get()
           : ui::Rect(daily->transform(), {.name = "UnusedBadge", .size = {0, 0}})->gameObject();
  if (!home) daily->_notificationGo->SetActive(false);
  daily->_closeButton->gameObject()->set_name("DailyCloseButton");
  // The tutorial's hand points at the claim button.
  ui::Style(daily->_handGo->GetComponent<eng::RectTransform>(), {.name = "DailyHand",
                                                                 .pos = {150, -600},
                                                                 .size = {150, 150},
                                                                 .sprite = "home/hand",
                                                                 .raycast = false});

  const auto* wheelTable = Config<LuckyWheelConfigSO>();
  auto* wheel =
      LuckyWheelPopup::Build(root, wheelTable ? static_cast<int>(wheelTable->Configs.size()) : 0,
                             LuckyWheelConfigSO::LoadBoxesFile(), wheelTable);
  auto* levelUp = Home::LevelUpPopup::Build(root, kLevelUpCells);
  levelUp->_coinSprite = eng::SpriteLibrary::Instance().Get("money/coin_pile");
  auto* profile = ProfilePopup::Build(root);
  auto* rename = PopupRename::Build(root);
  auto* missions = DailyMission::PopupDailyMissions::Build(root);
  missions->missionData = DailyMission::DailyMissionSO::Load();
  auto* settings = PopupSetting::Build(root);
  auto* tutorial = Home::SupermarketTutorialPopup::Build(root);
  auto* purchase = Home::PurchaseItemPopup::Build(root);
  auto* notEnough = NotEnoughMoneyPopup::Build(root);
  auto* language = Home::PopupLanguage::Build(root);
  auto* unlock = PopupUnlockAt::Build(root);
  std::vector<PopupBase*> olderPopups;
  if (olderHome) {
    Home::BonusController::Ensure();
    auto* bonus = Home::PopupBonus::Build(root);
    bonus->_buttonObject = olderHome->_bonusButton;
    olderPopups = {bonus, Home::PopupGender::Build(root, kGenderItems), RateUs::Build(root)};
  }
  ui::BuildMoneyPanel(root);
  AudioAnchor::Place(canvas, kAudioIconAt);

  // Wiring: the world to the hub and its controller; the older screen has its own wheel button,
  // so the world's stand leaves.
  if (home) {
    home->_homeController = controller;
    home->_luckyWheelWorldButton = world.luckyWheel->GetComponent<Home::WorldButton>();
    home->_luckyWheelButton = world.luckyWheel->GetComponent<Home::LuckyWheelButton>();
    home->_luckyWheelColorChanger = world.luckyWheel->GetComponent<Games::SkeletonColorChanger>();
  } else {
    world.luckyWheel->SetActive(false);
  }
  controller->_envGo = world.environment;
  controller->_decorGo = world.decor;
  controller->_luckyWheelGo = world.luckyWheel;
  controller->_worldBlockGo = world.worldBlock;

  // Last: waking, it initialises every screen and popup above.
  auto* manager = GameObject::Create("UIManager", root)->AddComponent<UIManager>();
  manager->_arrScreens.emplace_back(screen);
  for (PopupBase* popup : std::initializer_list<PopupBase*>{
           mode, prepare, daily, wheel, levelUp, profile, rename, missions, settings, tutorial,
           purchase, notEnough, language, unlock})
    manager->_arrPopups.emplace_back(popup);
  for (PopupBase* popup : olderPopups) manager->_arrPopups.emplace_back(popup);
  controller->UIManager = manager;
}

}  // namespace GameScenes
