/*
 * Holds the table of the game's scenes and registers each with the engine under its name and file
 * path. Registration loads the sprites and one shared set of game content, and the stored builders
 * keep that content alive and pass it to the scene when it is built. A separate planning step
 * reads the same table to decide whether a requested scene starts directly or through the loading
 * screen. Its loading target then has to be handed to registration, which stores it in the
 * content.
 */
#include "game/scenes/game_scenes.h"
#include "engine/platform/asset_dir.h"

#include <array>
#include <cstdlib>

#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "game/cooking/burger/burger_asset.h"
#include "game/cooking/pizza/pizza_assets.h"
#include "game/core/comments/comment_asset.h"
#include "game/core/config/game_config.h"
#include "game/core/decor/decor_data.h"
#include "game/core/service_locator.h"
#include "game/home/common/home_content.h"
#include "game/live/job/quiz_assets.h"
#include "game/live/job/topping_config.h"
#include "game/live/livestream/live_asset.h"
#include "game/live/restaurant/dish_menu.h"
#include "game/live/supermarket/supermarket_asset.h"
#include "game/making/dalgona/dalgona_config.h"
#include "game/making/dalgona/dalgona_cup.h"
#include "game/making/jelly/jelly_config.h"
#include "game/scenes/bubble_tea_scene.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes {

namespace {

using Games::GameConfig;

// Registration adds the extension, giving "Assets/_Game/Scenes/Loading.unity".
constexpr const char* kLoadingScenePath = "Assets/_Game/Scenes/Loading";
constexpr const char* kSceneExtension = ".unity";

constexpr bool kThroughLoading = true;  // SceneEntry::startsThroughLoading

// One row per scene: name, path without extension, builder and, where given, the loading flag. The
// array size is written out, so change it along with the rows.
constexpr std::array<SceneEntry, 11> kScenes = {{
    {"Loading", kLoadingScenePath, BuildLoadingScene},
    {"Home", GameConfig::HomeScene, BuildHomeScene, kThroughLoading},
    {"Jelly", GameConfig::JellyGameScene, BuildJellyScene},
    {"Dalgona", GameConfig::DalgonaScene, BuildDalgonaScene},
    {"BubbleTeaGame", GameConfig::BubbleTeaGameScene, BuildBubbleTeaScene, kThroughLoading},
    {"BurgerGame", GameConfig::BurgerGameScene, BuildBurgerScene},
    {"Pizza", GameConfig::PizzaScene, BuildPizzaScene},
    {"Livestream", GameConfig::LiveStreamScene, BuildLivestreamScene, kThroughLoading},
    {"Supermarket", GameConfig::SupermarketScene, BuildSupermarketScene},
    {"Restaurant", GameConfig::RestaurantScene, BuildRestaurantScene},
    {"JobGame", GameConfig::JobGameScene, BuildJobScene},
}};

// What the loading screen can go on to, for the scenes that start through it.
constexpr SceneNames kLoadingTargets[] = {SceneNames::Home,       SceneNames::BubbleTeaGame,
                                          SceneNames::BurgerGame, SceneNames::Pizza,
                                          SceneNames::Livestream, SceneNames::JobGame};

// Once per process: replacing a sprite would leave dangling the pictures that assets point at.
void LoadSprites() {
  // Set before the file is read, so a second call never reads it again, whatever the first one
  // came to.
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  eng::SpriteLibrary::Instance().LoadFile((eng::AssetDir() / "sprites.json").string());
}

// Creates the template through the current engine, so one must be current when content is loaded.
eng::GameObject* BuildCoinTemplate() {
  eng::GameObject* coin = eng::Engine::Current().CreateTemplate("Coin");
  auto* rt = coin->AddComponent<eng::RectTransform>();
  rt->set_sizeDelta({72, 72});
  coin->AddComponent<eng::Image>()->SetSprite("money/coin");
  return coin;
}

// Gathers every configuration into one list and records where the loading screen should go.
std::shared_ptr<GameContent> LoadContent(SceneNames loadingTarget) {
  auto content = std::make_shared<GameContent>();
  content->loadingTarget = loadingTarget;
  // A configuration that cannot be read is logged by its loader and left out of the list.
  for (std::shared_ptr<GameAsset> asset :
       {std::shared_ptr<GameAsset>(Decor::DecorAsset::LoadFile()),
        std::shared_ptr<GameAsset>(CommentAsset::LoadFile()),
        std::shared_ptr<GameAsset>(ViewerNameAsset::LoadFile()),
        std::shared_ptr<GameAsset>(LoadBubbleTeaContent()),
        std::shared_ptr<GameAsset>(BurgerGame::BurgerAsset::LoadFile())})
    if (asset) content->assets.push_back(std::move(asset));
  // Presser templates are added while the asset can still be changed; registration later holds the
  // content as const.
  for (std::shared_ptr<GameAsset>& asset : Home::LoadHomeAssets()) {
    // The dalgona print shapes carry the presser each one spawns.
    if (auto* dalgona = dynamic_cast<DalgonaAsset*>(asset.get()))
      Dalgona::DalgonaConfig::AddPresserTemplates(*dalgona);
    content->assets.push_back(std::move(asset));
  }
  // Each result is converted to the base pointer type so that the braced list has a single element
  // type.
  for (std::shared_ptr<GameAsset> asset :
       {std::shared_ptr<GameAsset>(Jelly::JellyConfig::LoadFile()),
        std::shared_ptr<GameAsset>(Dalgona::CandyAsset::LoadFile()),
        std::shared_ptr<GameAsset>(Livestream::LiveAsset::LoadFile()),
        std::shared_ptr<GameAsset>(DishOnConveyorSO::LoadFile()),
        std::shared_ptr<GameAsset>(Supermarket::SupermarketAsset::LoadFile())})
    if (asset) content->assets.push_back(std::move(asset));
  for (auto& asset : Pizza::LoadPizzaCatalogues()) content->assets.push_back(std::move(asset));
  for (auto& asset : JobGame::ToppingJobContent::LoadFile())
    content->assets.push_back(std::move(asset));
  for (auto& asset : JobGame::QuizJobContent::LoadFile())
    content->assets.push_back(std::move(asset));
  content->coinTemplate = BuildCoinTemplate();
  return content;
}

}  // namespace

std::span<const SceneEntry> AllScenes() { return kScenes; }

// Goes through loading only when the scene's row has the flag and its name is also in
// kLoadingTargets. "Home" meets both and gives the "Loading" scene with target Home.
StartPlan PlanStart(std::string_view requested) {
  for (const SceneEntry& scene : kScenes) {
    if (scene.name != requested || !scene.startsThroughLoading) continue;
    for (SceneNames target : kLoadingTargets)
      if (SceneNamesName(target) == requested)
        return {std::string(SceneNamesName(SceneNames::Loading)), target};
  }
  // Any other name is passed back as given, without checking that it exists. Home fills the
  // target.
  return {std::string(requested), SceneNames::Home};
}

// The order matters: old service statics are cleared first, and sprites are loaded before the
// content whose assets point at them.
void RegisterGameScenes(eng::Engine& engine, SceneNames loadingTarget) {
  ServiceLocator::ResetStatics();
  LoadSprites();
  // Shared by the builders below, so scenes built later all see the same assets.
  std::shared_ptr<const GameContent> content = LoadContent(loadingTarget);
  for (const SceneEntry& scene : kScenes) {
    std::string name = scene.name;
    eng::SceneBuilder build;
    // A row with a null builder gets a placeholder scene that is told the scene's name. The
    // lambdas capture by value because they run after this function has returned.
    if (SceneBuild builder = scene.build)
      build = [content, builder] { builder(*content); };
    else
      build = [content, name] { BuildPlaceholderScene(*content, name); };
    engine.scenes().Register(name, std::string(scene.path) + kSceneExtension, std::move(build));
  }
}

}  // namespace GameScenes
