// The BubbleTeaGame scene: the world (kitchen, the drink and its holders, the tap, the hints and
// the completion backdrop), the in-game and completion screens, the popups, the tutorial hand and
// the nine steps. The look is in the tables at the top; the wiring follows.

#include "game/scenes/bubble_tea_scene.h"
#include "engine/anim/frame_animator.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/ads/audio_ads/audio_ad_manager.h"
#include "game/cooking/bubbletea/bubble_tea_catalogues.h"
#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/hand_swing.h"
#include "game/cooking/bubbletea/screen_complete.h"
#include "game/cooking/bubbletea/screen_in_game.h"
#include "game/cooking/bubbletea/step_beverage.h"
#include "game/cooking/bubbletea/step_bubble.h"
#include "game/cooking/bubbletea/step_cup.h"
#include "game/cooking/bubbletea/step_label.h"
#include "game/cooking/bubbletea/step_lid.h"
#include "game/cooking/bubbletea/step_shake.h"
#include "game/cooking/bubbletea/step_straw.h"
#include "game/cooking/bubbletea/step_topping.h"
#include "game/cooking/common/item_strip_build.h"
#include "game/cooking/common/popup_buy_confirm.h"
#include "game/core/service_locator.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/common/not_enough_money_popup.h"
#include "game/home/common/tutorial_controller.h"
#include "game/home/order/popup_mission.h"
#include "game/home/settings/popup_setting.h"
#include "game/scenes/home_scene.h"

namespace GameScenes {

namespace {

using namespace BubbleTeaGame;
using eng::GameObject;
using eng::Vector2;
using eng::Vector3;

// ---- look: the world (world units; the camera shows 10.8 x 19.2 around the origin) ----

constexpr Vector3 kDrinkAt{0, -1.2f, 0};  // the drink's origin: the cup's centre
// Holders, in the drink's frame: where parts appear before they fall into the cup.
constexpr Vector3 kBubbleHolderAt{0, 0.8f, 0};
// Holder heights add to kDrinkAt, whose y is -1.2, so this one stands at world y 1.4.
constexpr Vector3 kToppingHolderAt{0, 2.6f, 0};
constexpr Vector3 kLidHolderAt{0, 3.4f, 0};
// The highest holder, at world y 4.8 - 1.2 = 3.6; bubbles, topping, lid and straw start higher in
// that order.
constexpr Vector3 kStrawHolderAt{0, 4.8f, 0};
// Centred on the drink's origin, this reaches 1.6 to each side and 3.25 up and down, which is
// world y -4.45 to 2.05.
constexpr Vector2 kDrinkColliderSize{3.2f, 6.5f};  // the live show's drag target
// Counts only inside the "Cup" sorting layer, to which the drink's SortingGroup is assigned below.
constexpr int kDrinkSortingOrder = 50;             // the finished drink, over the backdrop
// The tap rests above the screen and comes down to kTapDownY (StepBeverage) over the cup.
constexpr Vector3 kTapRestAt{0, 11, 0};
// In the tap's frame, as is kStreamAt: both sprites are children of the tap and travel with it.
constexpr Vector3 kHandleAt{0.85f, 0.35f, 0};
// Taken from StepBeverage, so the angle the handle is built at is the one the step knows as
// closed.
constexpr float kHandleClosed = StepBeverage::kHandleClosedAngle;
constexpr Vector3 kStreamAt{0, -0.6f, 0};
// Handed to both beverage steps, so a change here affects both pours.
constexpr float kFillDuration = 1.6f;
// A world position, because the hand has no parent; it does not follow the drink.
constexpr Vector3 kShakeHandAt{3.3f, -2.4f, 0};
constexpr Vector3 kGlowAt{0, -0.5f, 0};

// The counter's order of -150 draws over the kitchen's -200. Both stay below the completion
// backdrop at -100.
const ui::SpriteSpec kKitchen[] = {
    {.name = "Kitchen", .sprite = "bubbletea/kitchen", .order = -200},
    {.name = "Counter", .sprite = "bubbletea/counter", .pos = {0, -6.0f, 0}, .order = -150},
};
// At -100 it draws over the kitchen and the counter, so switching it on is enough to change the
// background behind the drink.
const ui::SpriteSpec kCompleteBackdrop{
    .name = "CompleteBackdrop", .sprite = "bubbletea/complete_bg", .order = -100};
// Ten above the backdrop's order, so the glow shows in front of it.
const ui::SpriteSpec kGlow{
    .name = "Glow", .sprite = "bubbletea/glow", .pos = kGlowAt, .order = -90};

// ---- look: the screens (reference pixels, anchored positions) ----

const ui::LookRow kInGameLook[] = {
    {"",
     {.name = "Description",
      .pos = {0, -250},
      .size = {900, 120},
      .anchor = {0.5f, 1},
      .sprite = "bubbletea/description",
      .raycast = false}},
    {"Description",
     {.name = "DescriptionText", .stretch = true},
     ui::TextStyle{.fontSize = 48, .bold = true}},
    {"",
     {.name = "ShakeBar",
      .pos = {0, -390},
      .size = {700, 54},
      .anchor = {0.5f, 1},
      .sprite = "bubbletea/shake_bar_bg",
      .raycast = false}},
    {"ShakeBar",
     {.name = "Fill", .size = {680, 38}, .sprite = "bubbletea/shake_bar_fill", .raycast = false}},
    {"",
     {.name = "ShakeIcon",
      .pos = {330, 160},
      .size = {150, 150},
      .sprite = "bubbletea/shake_icon",
      .raycast = false}},
    {"", {.name = "FirstItemPoint", .pos = {-330, 310}, .size = {10, 10}, .anchor = {0.5f, 0}}},
    {"", {.name = "NextButtonPoint", .pos = {370, 560}, .size = {10, 10}, .anchor = {0.5f, 0}}},
    {"",
     {.name = "TutorialHand",
      .pos = {40, -60},
      .size = {120, 140},
      .sprite = "bubbletea/tutorial_hand",
      .raycast = false}},
};
// Shares its position and anchor with NextButtonPoint in kInGameLook. Move both together, or the
// tutorial's point for Next no longer lies on the button.
const ui::ButtonSpec kNextButton{.name = "NextButton",
                                 .pos = {370, 560},
                                 .size = {280, 120},
                                 .anchor = {0.5f, 0},
                                 .sprite = "bubbletea/button_next",
                                 .label = "Next",
                                 .fontSize = 48};
// The settings and order buttons, top left (this screen has no Home button).
constexpr ui::InGameButtonsPlace kCornerButtons{
    .anchor = {0, 1}, .settingsAt = {90, -90}, .missionAt = {230, -90}};
// The audio icon's corner: below the settings and order buttons, clear of the description.
constexpr Vector2 kAudioIconAt{40, -430};

// The row names are also lookup keys: the builder fetches "CompleteTitle" by name, so a renamed
// row has to be renamed there too. The same holds for kInGameLook.
const ui::LookRow kCompleteLook[] = {
    {"",
     {.name = "CompleteTitle",
      .pos = {0, -260},
      .size = {820, 200},
      .anchor = {0.5f, 1},
      .sprite = "bubbletea/complete_title",
      .raycast = false}},
};
// Stands 460 pixels from kNextGameButton; with both 400 wide, a gap of 60 remains between them.
const ui::ButtonSpec kStartLiveButton{.name = "StartLiveButton",
                                      .pos = {-230, 330},
                                      .size = {400, 140},
                                      .anchor = {0.5f, 0},
                                      .sprite = "bubbletea/button_live",
                                      .label = "Start Live",
                                      .fontSize = 48};
const ui::ButtonSpec kNextGameButton{.name = "NextGameButton",
                                     .pos = {230, 330},
                                     .size = {400, 140},
                                     .anchor = {0.5f, 0},
                                     .sprite = "bubbletea/button_next",
                                     .label = "Next",
                                     .fontSize = 48};

// The steps in play order, with their descriptions; the catalogue list follows the same order.
struct StepRow {
  // Has to equal the Name of the catalogue at the same index; BubbleTeaContentFault compares the
  // two.
  std::string_view catalogue;
  const char* description;  // key in the "BubbleTea" table
};
// Row i describes both ItemAssets[i] and the step built from kSteps[i]. Beverage appears twice
// because each of the two pours has its own catalogue entry. The builder uses literal indices, so
// inserting or moving a row means updating those calls and _stepList as well.
const StepRow kSteps[] = {
    {CatalogueNames::Cup, "choose_cup"},       {CatalogueNames::Beverage, "pour_first"},
    {CatalogueNames::Beverage, "pour_second"}, {CatalogueNames::Bubble, "add_pearls"},
    {CatalogueNames::Topping, "add_topping"},  {CatalogueNames::Lid, "close_lid"},
    {CatalogueNames::Shake, "shake"},          {CatalogueNames::Straw, "add_straw"},
    {CatalogueNames::Label, "add_label"},
};
constexpr const char* kTextTable = "BubbleTea";

// ---- building blocks ----

PopupBuyConfirm* BuildBuyConfirm(eng::Transform* canvas) {
  eng::RectTransform* root =
      ui::ScreenRoot(canvas, {.name = "PopupBuyConfirm", .dim = eng::Color{0, 0, 0, 0.55f}});
  // Kept inactive while the component is added and its fields are filled, so the popup does not
  // wake with unset pointers. It is switched on again just before returning.
  root->gameObject()->SetActive(false);
  eng::RectTransform* panel =
      ui::Rect(root, {.name = "Panel", .size = {760, 720}, .sprite = "bubbletea/popup_card"});
  auto* popup = root->gameObject()->AddComponent<PopupBuyConfirm>();
  popup->_panel = panel;
  popup->_imgIcon =
      ui::AddImage(ui::Rect(panel, {.name = "Icon", .pos = {0, 120}, .size = {260, 260}}), "");
  popup->_txtPrice = ui::Label(panel, {.name = "Price", .pos = {0, -60}, .size = {400, 80}},
                               {.text = "0", .fontSize = 56, .bold = true});
  popup->_btnBuy = ui::Button(
      panel,
      {.name = "BuyButton", .pos = {0, -200}, .size = {320, 120}, .label = "Buy", .fontSize = 48});
  popup->_btnClose = ui::Button(panel, {.name = "CloseBuyButton",
                                        .pos = {300, 300},
                                        .size = {90, 90},
                                        .label = "X",
                                        .fontSize = 44});
  root->gameObject()->SetActive(true);
  return popup;
}

// Builds the two-state animation of the stream: Flow alternates two sprites, and the EndFlow
// trigger leads to End with its single sprite. No transition here leads back from End to Flow,
// which matters because both beverage steps share this animator.
eng::FrameAnimator* BuildStreamAnimator(GameObject* stream) {
  auto* animator = stream->AddComponent<eng::FrameAnimator>();
  // The animator deals in sprite names, and this setter applies them to the world sprite. An
  // object without a SpriteRenderer is left alone.
  animator->spriteSetter = [](GameObject& go, const std::string& sprite) {
    if (auto* r = go.GetComponent<eng::SpriteRenderer>()) r->SetSprite(sprite);
  };
  animator->AddState({"Flow", {"bubbletea/stream_a", "bubbletea/stream_b"}, 10, true, ""});
  animator->AddState({"End", {"bubbletea/stream_end"}, 10, false, ""});
  animator->AddTransition({"*", StepBeverage::EndFlow, "End"});
  return animator;
}

// Creates the step on its own object under the given parent and pairs the description key with the
// text table. The concrete type is returned so that the caller can fill in fields that only that
// step has, such as a holder.
template <typename Step>
Step* AddStep(eng::Transform* steps, const char* name, const char* description) {
  auto* step = GameObject::Create(name, steps)->AddComponent<Step>();
  step->DescriptionLocalized = {kTextTable, description};
  return step;
}

}  // namespace

// Returns the first fault found as text for the log, or an empty string when the content can be
// played. The checks go from coarse to fine and each one makes the next possible: the count keeps
// kSteps[i] in range, and the null test comes before the catalogue is read.
std::string BubbleTeaContentFault(const BubbleTeaAsset* asset) {
  if (!asset) return "the catalogues did not load";
  // kSteps has nine rows, so a config with eight or ten catalogues is refused here, before the
  // loop uses a shared index for both lists.
  if (asset->Count() != static_cast<int>(std::size(kSteps)))
    return fmt::format("ItemAssets holds {} catalogues for the {} steps", asset->Count(),
                       std::size(kSteps));
  for (int i = 0; i < asset->Count(); ++i) {
    const Games::Common::ItemAsset* items = asset->GetItemAsset(i);
    std::string at = fmt::format("ItemAssets[{}]", i);
    if (!items) return at + " is missing";
    // Order matters as well as presence: with the Lid and Shake catalogues swapped, the loop stops
    // at ItemAssets[5], where the lid is due.
    if (items->Name != kSteps[i].catalogue)
      return fmt::format("{}.Name is '{}' where the step takes '{}'", at, items->Name,
                         kSteps[i].catalogue);
    // The shake catalogue may have an empty list, so the item checks below do not apply to it.
    if (items->Name == CatalogueNames::Shake) continue;
    if (items->DataList.empty()) return at + ".DataList is empty";
    // Beverage items may come without a template; in the other catalogues that reach this point,
    // one item without a template fails the whole config.
    bool needsTemplate = items->Name != CatalogueNames::Beverage;
    for (size_t k = 0; k < items->DataList.size(); ++k)
      if (needsTemplate && !items->DataList[k]->Template)
        return fmt::format("{}.DataList[{}].Template is missing", at, k);
  }
  return {};
}

// Creates the objects first and connects them afterwards through their fields, because the
// screens, steps and controller need objects built in different parts of the scene. Faulty content
// ends the build early with the placeholder, before the game's own camera, world or screens are
// created.
void BuildBubbleTeaScene(const GameContent& content) {
  EnsureGlobalServices(content);
  const BubbleTeaAsset* asset = Config<BubbleTeaAsset>();
  if (std::string fault = BubbleTeaContentFault(asset); !fault.empty()) {
    eng::Log::Error("BubbleTeaGame: '{}' cannot be played: {}; showing the placeholder",
                    kBubbleTeaConfigFile, fault);
    BuildPlaceholderScene(content, "BubbleTeaGame");
    return;
  }
  ui::AddSceneLocator();
  // Comes before the drink's SortingGroup is given the "Cup" layer by name further down.
  EnsureCupLayers();
  EnsureCellPool(PoolType::BubbleTeaItemUI);
  GameObject::Create("Main Camera")->AddComponent<eng::Camera>();

  // World.
  for (const ui::SpriteSpec& s : kKitchen) ui::WorldSprite(nullptr, s);
  // The root of the drink. The four holders are its children, so they keep their places relative
  // to the cup when the drink moves.
  GameObject* drinkGo = ui::Holder(nullptr, {.name = "BubbleTea", .pos = kDrinkAt})->gameObject();
  eng::Transform* drinkTf = drinkGo->transform();
  eng::Transform* bubbleHolder =
      ui::Holder(drinkTf, {.name = "BubbleHolder", .pos = kBubbleHolderAt});
  eng::Transform* toppingHolder =
      ui::Holder(drinkTf, {.name = "ToppingHolder", .pos = kToppingHolderAt});
  eng::Transform* lidHolder = ui::Holder(drinkTf, {.name = "LidHolder", .pos = kLidHolderAt});
  eng::Transform* strawHolder = ui::Holder(drinkTf, {.name = "StrawHolder", .pos = kStrawHolderAt});
  // Stands at the drink's origin without being its child: the tap lines up with the cup, but
  // moving the drink does not drag the tap along.
  eng::Transform* tapRoot = ui::Holder(nullptr, {.name = "TapRoot", .pos = kDrinkAt});
  // The rest position is relative to TapRoot at y -1.2, so the tap waits at world y 11 - 1.2 =
  // 9.8, past the top edge at 9.6.
  eng::SpriteRenderer* tap = ui::WorldSprite(
      tapRoot, {.name = "Tap", .sprite = "bubbletea/tap", .pos = kTapRestAt, .order = 20});
  // Order 21 keeps the handle just in front of the tap at 20.
  eng::SpriteRenderer* handle = ui::WorldSprite(
      tap->transform(),
      {.name = "Handle", .sprite = "bubbletea/tap_handle", .pos = kHandleAt, .order = 21});
  handle->transform()->set_localEulerAngles({0, 0, kHandleClosed});
  // Order 4 puts the stream behind the tap, so its upper end is covered where the two overlap.
  eng::SpriteRenderer* stream = ui::WorldSprite(
      tap->transform(),
      {.name = "Stream", .sprite = "bubbletea/stream_a", .pos = kStreamAt, .order = 4});
  eng::SpriteRenderer* shakeHand = ui::WorldSprite(
      nullptr,
      {.name = "ShakeHand", .sprite = "bubbletea/shake_hand", .pos = kShakeHandAt, .order = 30});
  eng::SpriteRenderer* backdrop = ui::WorldSprite(nullptr, kCompleteBackdrop);
  eng::SpriteRenderer* glow = ui::WorldSprite(nullptr, kGlow);
  eng::ParticleSystem* confetti = ui::BuildConfetti({});

  // Screens.
  eng::Canvas* canvas = eng::UI::CreateCanvas("BubbleTeaCanvas");
  eng::Transform* root = canvas->transform();
  auto* uiManager = GameObject::Create("UIManager", root)->AddComponent<UIManager>();
  eng::RectTransform* inGameRoot = ui::ScreenRoot(root, {.name = "ScreenInGame"});
  // The returned look finds the built elements by row name; the wiring below relies on that
  // instead of keeping a local for each element.
  const ui::Look inGame = ui::BuildLook(inGameRoot, kInGameLook);
  eng::Button* next = ui::Button(inGameRoot, kNextButton);
  const ui::InGameButtons corner = ui::AddInGameButtons(inGameRoot, kCornerButtons);
  ItemPanel* strip = BuildItemStrip<ItemPanel>(inGameRoot);
  eng::RectTransform* completeRoot = ui::ScreenRoot(root, {.name = "ScreenComplete"});
  const ui::Look complete = ui::BuildLook(completeRoot, kCompleteLook);
  eng::Button* startLive = ui::Button(completeRoot, kStartLiveButton);
  eng::Button* nextGame = ui::Button(completeRoot, kNextGameButton);
  // Elements of a canvas draw in sibling order, so the money panel and the popups, created after
  // both screens, appear on top of them.
  ui::BuildMoneyPanel(root);
  AudioAnchor::Place(canvas, kAudioIconAt);
  const ui::InGamePopups popups = ui::AddInGamePopups(root);
  NotEnoughMoneyPopup* notEnough = NotEnoughMoneyPopup::Build(root);
  PopupBuyConfirm* buyConfirm = BuildBuyConfirm(root);

  // Wiring: the world.
  GameObject* controllerGo = GameObject::Create("BubbleTeaController");
  controllerGo->SetActive(false);  // wakes once the steps are wired
  auto* controller = controllerGo->AddComponent<BubbleTeaController>();
  auto* drink = drinkGo->AddComponent<BubbleTeaCup>();
  auto* dragTarget = drinkGo->AddComponent<eng::BoxCollider2D>();
  dragTarget->set_size(kDrinkColliderSize);
  // A trigger reports contacts without pushing other bodies.
  dragTarget->set_isTrigger(true);
  // Starts switched off, so physics queries do not hit the drink until this collider is enabled.
  dragTarget->set_enabled(false);
  // Sorts the drink's parts as one unit: their own orders count only among themselves, and no
  // outside sprite can slip in between them.
  auto* group = drinkGo->AddComponent<eng::SortingGroup>();
  group->set_sortingLayerName("Cup");
  group->sortingOrder = kDrinkSortingOrder;
  drink->_collider = dragTarget;
  drink->_sortingGroup = group;
  controller->_teaCup = drink;
  eng::FrameAnimator* flow = BuildStreamAnimator(stream->gameObject());
  shakeHand->gameObject()->AddComponent<HandSwing>();
  // Hidden only now, after it was built; the completion screen receives the object below and can
  // switch it on.
  backdrop->gameObject()->SetActive(false);
  // Shrunk to nothing instead of deactivated, so raising the scale is enough to make the glow
  // appear.
  glow->transform()->set_localScale(Vector3::zero());

  // Wiring: the in-game screen.
  auto* screen = inGameRoot->gameObject()->AddComponent<BubbleTeaGame::ScreenInGame>();
  auto* text = inGame["Description"]->gameObject()->AddComponent<TextDescription>();
  text->_txtDescription = inGame.Get<eng::Text>("DescriptionText");
  text->_rectTransform = inGame["Description"];
  auto* bar = inGame["ShakeBar"]->gameObject()->AddComponent<ShakeProgressBar>();
  eng::Image* fill = inGame["Fill"]->GetComponent<eng::Image>();
  // A filled image shows the part of itself given by fillAmount: at 0.5, 340 of the bar's 680
  // pixels are visible. It starts at 0, an empty bar.
  fill->type = eng::ImageType::Filled;
  fill->fillMethod = eng::FillMethod::Horizontal;
  fill->fillAmount = 0;
  bar->_progressValue = fill;
  // The bar, the shake icon and Next all start hidden. The screen is given references to them
  // below, so it can still reach them while they are inactive.
  inGame["ShakeBar"]->gameObject()->SetActive(false);
  inGame["ShakeIcon"]->gameObject()->SetActive(false);
  next->gameObject()->SetActive(false);
  screen->_txtDescription = text;
  screen->_btnMission = corner.mission;
  screen->_btnNextStep = next;
  screen->_btnSettings = corner.settings;
  screen->_shakeProgressBar = bar;
  screen->_shakeIcon = inGame["ShakeIcon"]->gameObject();
  screen->_itemPanel = strip;

  // Wiring: the tutorial hand, drawn over the strip and Next.
  inGame["FirstItemPoint"]->SetAsLastSibling();
  // Both points were created before Next and the strip and would otherwise stay beneath them. As
  // last siblings they, and anything placed under them, draw on top.
  inGame["NextButtonPoint"]->SetAsLastSibling();
  auto* tutorial = inGameRoot->gameObject()->AddComponent<TutorialController>();
  tutorial->_handTutorial = inGame["TutorialHand"];
  // Ties each point type to its marker on the screen. The markers are plain rectangles without a
  // sprite, so only their positions matter.
  tutorial->_tutorialPoints = {{EPointType::FirstItem, inGame["FirstItemPoint"]},
                               {EPointType::NextButton, inGame["NextButtonPoint"]}};

  // Wiring: the completion screen.
  auto* done = completeRoot->gameObject()->AddComponent<ScreenComplete>();
  // The backdrop, the glow and the confetti belong to the world, not to this screen's canvas, so
  // hiding the screen's object does not hide them.
  done->_background = backdrop->gameObject();
  done->_completeImage = complete["CompleteTitle"];
  done->_glowEffect = glow->transform();
  done->_btnNext = nextGame;
  done->_btnStartLive = startLive;
  done->_confetti = confetti;

  // Wiring: popups, in the scene's UI manager.
  uiManager->_arrScreens = {screen, done};
  uiManager->_arrPopups = {popups.settings, popups.mission, notEnough, buyConfirm};

  // Wiring: the steps, in play order.
  GameObject* stepsGo = GameObject::Create("Steps");
  eng::Transform* steps = stepsGo->transform();
  // The literal index into kSteps has to match the step's place in _stepList, here and in the
  // calls below.
  auto* cupStep = AddStep<StepCup>(steps, "StepCup", kSteps[0].description);
  // Generic because StepBeverage and StepBeverage2 are separate types, and each call returns the
  // type it was given. Both pours share one tap, handle, stream and animator, so a state the first
  // leaves on them is what the second may find.
  auto addBeverage = [&](auto* step) {
    step->Tap = tap->transform();
    step->Handle = handle->transform();
    step->Beverage = stream;
    step->FlowAnimator = flow;
    step->FillDuration = kFillDuration;
    return step;
  };
  auto* first = addBeverage(AddStep<StepBeverage>(steps, "StepBeverage", kSteps[1].description));
  auto* second = addBeverage(AddStep<StepBeverage2>(steps, "StepBeverage2", kSteps[2].description));
  auto* bubbles = AddStep<StepBubble>(steps, "StepBubble", kSteps[3].description);
  // The bubble, topping, lid and straw steps each get the holder made for them under the drink,
  // where their part appears.
  bubbles->_bubbleHolder = bubbleHolder;
  auto* topping = AddStep<StepTopping>(steps, "StepTopping", kSteps[4].description);
  topping->_toppingHolder = toppingHolder;
  auto* lid = AddStep<StepLid>(steps, "StepLid", kSteps[5].description);
  lid->_lidHolder = lidHolder;
  auto* shake = AddStep<StepShake>(steps, "StepShake", kSteps[6].description);
  // The shake step gets the hand's whole object, which already carries the HandSwing component
  // added above.
  shake->_handAnimation = shakeHand->gameObject();
  auto* straw = AddStep<StepStraw>(steps, "StepStraw", kSteps[7].description);
  straw->_strawHolder = strawHolder;
  auto* label = AddStep<StepLabel>(steps, "StepLabel", kSteps[8].description);
  // Lists the steps in play order, matching kSteps and the catalogues: entry 5 is the lid, as are
  // kSteps[5] and ItemAssets[5]. BubbleTeaContentFault checks only the catalogues against kSteps,
  // so this list has to be kept in line by hand.
  controller->_stepList = {cupStep, first, second, bubbles, topping, lid, shake, straw, label};
  // Wire new controller or step fields above this line, since the controller may use its cup and
  // step list as soon as it wakes.
  controllerGo->SetActive(true);
}

}  // namespace GameScenes
