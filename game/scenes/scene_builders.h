#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/game_data.h"
#include "game/core/loading/scene_names.h"
#include "uikit/ui_build.h"
#include "uikit/world_build.h"

namespace Games {
class CharacterLoadingSelector;
class PopupMission;
}  // namespace Games
namespace eng {
class ParticleSystem;
}
namespace Livestream {
class LiveAsset;
class LivestreamPanel;
class ChatInput;
class EatFastButton;
class MiniAvatarPanel;
class MoneyPanel;
}  // namespace Livestream
namespace Supermarket {
class AvatarUpdater;
}
class CommentAsset;
class CommentHandler;
class MoneyManager;
class ButtonMission;
class PopupSetting;
namespace Livestream {
class CompletedPopup;
class LiveAsset;
}  // namespace Livestream

// What the scene builders share. The UI helpers every builder uses (ui::Rect, ui::Button,
// ui::BuildLook, ui::Row, ui::Grid ...) are in the scene kit, uikit/ui_build.h; add new ones there,
// so that popups in the other game libraries find them too.
namespace GameScenes {

// Loaded once per run, before the first scene is built.
struct GameContent {
  std::vector<std::shared_ptr<GameAsset>> assets;
  eng::Ref<eng::GameObject> coinTemplate;
  SceneNames loadingTarget = SceneNames::Home;
};

// The run's configuration of type T (the data manager's assets, read at start-up); null when it
// could not be read. The one way a builder reaches its configuration, after
// EnsureGlobalServices.
template <class T>
std::shared_ptr<T> SharedConfig() {
  for (const std::shared_ptr<GameAsset>& a : DataManager::Instance()->AssetsList)
    if (a && a->TypeName() == eng::TypeNameOf<T>()) return std::static_pointer_cast<T>(a);
  return nullptr;
}
template <class T>
T* Config() {
  return SharedConfig<T>().get();
}

// One builder per scene, each in its own file and named in the scene table (game_scenes.cpp).
void BuildLoadingScene(const GameContent& content);
void BuildHomeScene(const GameContent& content);
void BuildJellyScene(const GameContent& content);
void BuildDalgonaScene(const GameContent& content);
void BuildBubbleTeaScene(const GameContent& content);
void BuildBurgerScene(const GameContent& content);
void BuildPizzaScene(const GameContent& content);
void BuildLivestreamScene(const GameContent& content);
void BuildRestaurantScene(const GameContent& content);
void BuildSupermarketScene(const GameContent& content);
void BuildJobScene(const GameContent& content);
void BuildPlaceholderScene(const GameContent& content, std::string_view sceneName);
// The kept-alive global services (locator, data, session, scene loader, audio, haptics, pools),
// unless an earlier scene made them, with the saved records loaded: a scene started directly
// still has them. The loading scene only makes them (MakeGlobalServices); they load as it wakes.
void EnsureGlobalServices(const GameContent& content);
void MakeGlobalServices(const GameContent& content);

// Parts that several scenes build.
namespace ui {
// The per-scene locator, for the scene's own services.
void AddSceneLocator();
// A character picture per loading animation of the character category, made children of `rt`
// (hidden by Setup).
Games::CharacterLoadingSelector* AddCharacterSelector(eng::RectTransform* rt);
// The money panel in the top right corner of `canvas`: balance label, coin icon and the coin
// flight into it, with the scene's MoneyManager (returned).
MoneyManager* BuildMoneyPanel(eng::Transform* canvas);
// A hidden full-screen panel that says why a scene cannot play and leads home: the way out of a
// scene whose content could not be read.
eng::GameObject* BuildWayHomePanel(eng::Transform* canvas, std::string name, std::string why);
// The live stream's overlay on a screen: avatar with level and coins, LIVE badge and viewer
// counter, comment feed, chat line and eat-fast button; the screen drives them.
struct LiveOverlay {
  Livestream::MiniAvatarPanel* miniAvatar = nullptr;
  Livestream::MoneyPanel* coins = nullptr;
  Supermarket::AvatarUpdater* avatar = nullptr;
  Livestream::LivestreamPanel* viewers = nullptr;
  CommentHandler* feed = nullptr;
  Livestream::ChatInput* chat = nullptr;
  Livestream::EatFastButton* eatFast = nullptr;
};
LiveOverlay BuildLiveOverlay(eng::Transform* screen, const Livestream::LiveAsset* live,
                             CommentAsset* comments);
// The cooking scenes' Home button in the top-left corner, and the audio icon's place under it.
void AddCornerHomeButton(eng::Canvas* canvas);
// The burger and pizza screens' Next: bottom right, above the item strip.
inline const ButtonSpec kCookingNextButton{.name = "NextButton",
                                           .pos = {-60, 480},
                                           .size = {300, 130},
                                           .anchor = {1, 0},
                                           .label = "Next",
                                           .fontSize = 48};

// Where an in-game screen puts its settings and order buttons: anchored positions around
// `anchor`, which is the buttons' pivot too.
struct InGameButtonsPlace {
  eng::Vector2 anchor{0, 1};
  eng::Vector2 settingsAt;
  eng::Vector2 missionAt;
};
// Down the right edge, under the money panel: clear of the title, of Next and of the completion
// banner and glow that the pizza's completion popup lays over its screen.
inline constexpr InGameButtonsPlace kRightEdgeInGameButtons{
    .anchor = {1, 1}, .settingsAt = {-30, -270}, .missionAt = {-30, -410}};
struct InGameButtons {
  eng::Button* settings = nullptr;   // "SettingsButton"
  ButtonMission* mission = nullptr;  // "ButtonMission", its badge hidden by its OnInit
};
// The cooking games' settings and order buttons on an in-game screen; the screen connects them.
InGameButtons AddInGameButtons(eng::RectTransform* screen, const InGameButtonsPlace& place);
struct InGamePopups {
  PopupSetting* settings = nullptr;
  Games::PopupMission* mission = nullptr;
};
// The two popups those buttons open, laid out, built last on `canvas` so they cover the game;
// the scene lists them in its UI manager. The order popup reads the run's viewer's order, if any.
InGamePopups AddInGamePopups(eng::Transform* canvas);

// A completion screen's confetti: a world burst of stars, hidden and still until the screen
// shows and plays it. The defaults are the cooking games' burst.
struct ConfettiSpec {
  std::string name = "Confetti";
  eng::Vector3 pos{0, 3.5f, 0};  // bursts up from behind the completion title
  eng::Color color{1, 0.55f, 0.7f, 1};
  int sortingOrder = 0;
  int burst = 80;           // at once when played
  float emissionRate = 20;  // per second after the burst, for `duration` seconds
  float duration = 2;
  float speed = 7;
  float spread = 100;  // degrees around up
  float gravity = 0.5f;
  float lifetime = 3;
  float size = 0.25f;
};
eng::ParticleSystem* BuildConfetti(const ConfettiSpec& opts);

// The live show's completed popup look (header, counts, reward, multiplier cells under the arrow,
// the video and claim buttons) on a popup its caller made; the restaurant's derives from it.
void BuildCompletedLook(Livestream::CompletedPopup* popup, const Livestream::LiveAsset* live);

// The cooking games' completion banner: a turning glow behind the "complete" picture.
struct CompletionBannerLook {
  std::string glowSprite;
  float glowAlpha = 0.6f;
  std::string imageSprite;
};
struct CompletionBanner {
  eng::RectTransform* glow = nullptr;   // "Glow"
  eng::RectTransform* image = nullptr;  // "CompleteImage"
};
CompletionBanner BuildCompletionBanner(eng::Transform* screen, const CompletionBannerLook& look);
}  // namespace ui

}  // namespace GameScenes
