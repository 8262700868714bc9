// The loading screen: logo, character, bouncing jellies, the bar and its tips; it hands over to
// the run's first scene.
#include "engine/render/camera.h"
#include "game/core/loading/loading_control.h"
#include "game/core/loading/loading_screen.h"
#include "game/core/ui/ui_manager.h"
#include "game/framework/components.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes {

namespace {

using eng::GameObject;

// Scene data of the loading screen.
constexpr float kLoadingDuration = 3;
constexpr float kTipInterval = 2.5f;
// The Tips row below has no text of its own; what it shows comes from this list, so a new tip is
// just a new entry here.
const std::vector<std::string> kTips = {
    "Tip: viewers love a colourful jelly!",
    "Tip: meet the viewer's order for a bigger reward.",
    "Tip: spin the lucky wheel every day.",
    "Tip: the eat-fast button finishes a meal at once.",
};
// The loading screen, top to bottom.
const char* const kJellies[] = {"Jelly1", "Jelly2", "Jelly3", "Jelly4"};
// Four jellies of 90 with three gaps of 20 take 420 of the Jellies row's 480; a fifth of the same
// size would need 530 and no longer fit.
const ui::RowSpec kJellyRow{.spacing = 20, .placeOnce = true};  // the jellies bounce in place
// The first column names the parent row, and each parent is listed above its children.
// BuildLoadingScene fetches rows by these names, so a row renamed here must be renamed there too.
const ui::LookRow kLoadingLook[] = {
    {"", {.name = "Background", .sprite = "loading/background", .stretch = true}},
    {"", {.name = "Logo", .pos = {0, 720}, .size = {800, 240}, .sprite = "loading/logo"}},
    {"", {.name = "LoadingCharacter", .pos = {0, 40}, .size = {560, 1000}}},
    {"", {.name = "Jellies", .pos = {0, -560}, .size = {480, 100}}},
    {"Jellies", {.name = kJellies[0], .size = {90, 90}, .sprite = "loading/jelly_pink"}},
    {"Jellies", {.name = kJellies[1], .size = {90, 90}, .sprite = "loading/jelly_yellow"}},
    {"Jellies", {.name = kJellies[2], .size = {90, 90}, .sprite = "loading/jelly_green"}},
    {"Jellies", {.name = kJellies[3], .size = {90, 90}, .sprite = "loading/jelly_blue"}},
    {"", {.name = "LoadingBar", .pos = {0, -680}, .size = {820, 60}, .sprite = "loading/bar_bg"}},
    {"LoadingBar", {.name = "Fill", .sprite = "loading/bar_fill", .stretch = true, .inset = 8}},
    {"",
     {.name = "LoadingText", .pos = {0, -770}, .size = {820, 80}},
     ui::TextStyle{.text = "Loading 0%", .fontSize = 52, .bold = true}},
    {"", {.name = "Tips", .pos = {0, -860}, .size = {960, 80}}, ui::TextStyle{.fontSize = 36}},
};

}  // namespace

// The services come first, before any object that might look one up. Then the look table is laid
// out, behaviour is hung on its rows, and LoadingControl gets the finished pieces last.
void BuildLoadingScene(const GameContent& content) {
  MakeGlobalServices(content);
  ui::AddSceneLocator();
  GameObject::Create("Main Camera")->AddComponent<eng::Camera>();

  eng::Canvas* canvas = eng::UI::CreateCanvas("LoadingCanvas");
  eng::Transform* root = canvas->transform();
  GameObject::Create("UIManager", root)->AddComponent<UIManager>();
  const ui::Look look = ui::BuildLook(root, kLoadingLook);

  look["Background"]->gameObject()->AddComponent<Scroller>()->_x = 0.05f;

  Games::CharacterLoadingSelector* character = ui::AddCharacterSelector(look["LoadingCharacter"]);
  // PlayAnimation is not called while the scene is being built: it is hooked to this component's
  // OnInvoke event and runs when that fires.
  auto* play = character->gameObject()->AddComponent<Framework::AutoInvokeWithDelay>();
  play->OnInvoke.AddListener(character, [character] { character->PlayAnimation(); });

  eng::RectTransform* jellies = look["Jellies"];
  // The row is laid out before the bounce component gets its jellies, so they already stand in
  // their places when they are listed.
  ui::Row(jellies, kJellyRow);
  auto* bounce = jellies->gameObject()->AddComponent<Loading::LoadingJelly>();
  for (const char* jelly : kJellies) bounce->_jellyTransforms.emplace_back(look[jelly]);

  // The fill starts at 0 to agree with the text's initial "Loading 0%"; LoadingControl is handed
  // both, and they must tell the same story.
  eng::Image* fill = look.Get<eng::Image>("Fill");
  fill->type = eng::ImageType::Filled;
  fill->fillMethod = eng::FillMethod::Horizontal;
  fill->fillAmount = 0;

  auto* tips = look["Tips"]->gameObject()->AddComponent<TextAnim>();
  tips->_contents = kTips;
  tips->_timeInterval = kTipInterval;

  GameObject* control = GameObject::Create("LoadingControl");
  auto* loading = control->AddComponent<LoadingControl>();
  loading->_loadingDuration = kLoadingDuration;
  loading->_targetScene = content.loadingTarget;
  loading->_loadingText = look.Get<eng::Text>("LoadingText");
  loading->_loadingFillImage = fill;
  control->AddComponent<LitmitFps>();
}

}  // namespace GameScenes
