// The JobGame scene: one part-time job, chosen by the scene-data settings (`job`): the topping
// orders (the default) or the picture quiz. Each job's look is in the tables of its section; the
// wiring follows. A job whose configuration was refused shows its way home instead.

#include <fmt/format.h>

#include "engine/anim/skeleton.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/ads/audio_ads/audio_ad_manager.h"
#include "game/core/config/scene_layout.h"
#include "game/core/data/data_manager.h"
#include "game/core/pool/pool_manager.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/common/tutorial_controller.h"
#include "game/live/job/completed_job_popup.h"
#include "game/live/job/in_game_screen.h"
#include "game/live/job/job_game_config.h"
#include "game/live/job/job_game_controller.h"
#include "game/live/job/job_widgets.h"
#include "game/live/job/part_time_job_game_controller.h"
#include "game/live/job/popup_completed.h"
#include "game/live/job/popup_quit.h"
#include "game/live/job/quiz_assets.h"
#include "game/live/job/quiz_customer.h"
#include "game/live/job/quiz_screen.h"
#include "game/live/job/topping_config.h"
#include "game/live/job/topping_parts.h"
#include "game/scenes/placeholder_scene.h"
#include "game/scenes/scene_builders.h"
#include "uikit/world_build.h"

namespace GameScenes {

namespace {

using namespace JobGame;
using eng::GameObject;
using eng::Vector2;

const eng::Color kShop{1.0f, 0.93f, 0.84f, 1};

// ---- shared look: the round label, the countdown bar, the Ready and Go words ----

const ui::LookRow kSharedLook[] = {
    {"",
     {.name = "RoundText", .pos = {0, -190}, .size = {320, 100}, .anchor = {0.5f, 1}},
     ui::TextStyle{.text = "1/7", .fontSize = 68, .bold = true}},
    {"",
     {.name = "TimeBar",
      .pos = {0, -300},
      .size = {800, 56},
      .anchor = {0.5f, 1},
      .sprite = "job/bar_bg",
      .raycast = false}},
    {"TimeBar", {.name = "Fill", .size = {780, 38}, .sprite = "job/bar_fill", .raycast = false}},
    {"",
     {.name = "ReadyWord",
      .pos = {0, 220},
      .size = {700, 240},
      .sprite = "job/word",
      .raycast = false}},
    {"ReadyWord",
     {.name = "ReadyLabel", .stretch = true},
     ui::TextStyle{.text = "Ready?", .fontSize = 110, .color = eng::Color::white(), .bold = true}},
    {"",
     {.name = "GoWord",
      .pos = {0, 220},
      .size = {700, 240},
      .sprite = "job/word",
      .raycast = false}},
    {"GoWord",
     {.name = "GoLabel", .stretch = true},
     ui::TextStyle{.text = "Go!", .fontSize = 130, .color = eng::Color::white(), .bold = true}},
    {"",
     {.name = "TutorialHand",
      .size = {120, 140},
      .sprite = "bubbletea/tutorial_hand",
      .raycast = false}},
};
const ui::ButtonSpec kCloseButton{.name = "CloseButton",
                                  .pos = {90, -90},
                                  .size = {110, 110},
                                  .anchor = {0, 1},
                                  .sprite = "home/button_grey",
                                  .label = "X",
                                  .fontSize = 56};
// Below the close button, clear of the round label.
constexpr Vector2 kAudioIconAt{40, -220};

// What BuildSharedWidgets hands back for wiring. The pointers refer to objects under the job's
// screen, and the struct owns none of them.
struct SharedWidgets {
  TextStart* textStart = nullptr;
  RoundText* roundText = nullptr;
  TimeProgressBar* timeBar = nullptr;
  eng::RectTransform* hand = nullptr;
};

// Both jobs call this after building their own look on the same screen, so these widgets come
// later among the screen's children. Names in the shared table are looked up in their own Look,
// apart from the job's.
SharedWidgets BuildSharedWidgets(eng::RectTransform* screen) {
  const ui::Look look = ui::BuildLook(screen, kSharedLook);
  SharedWidgets w;
  w.roundText = look["RoundText"]->gameObject()->AddComponent<RoundText>();
  w.roundText->_txtRound = look.Get<eng::Text>("RoundText");
  w.timeBar = look["TimeBar"]->gameObject()->AddComponent<TimeProgressBar>();
  eng::Image* fill = look.Get<eng::Image>("Fill");
  // A horizontally filled image can show a fraction of the time by its fill alone, so the rect
  // stays 780 wide inside the 800 wide frame.
  fill->type = eng::ImageType::Filled;
  fill->fillMethod = eng::FillMethod::Horizontal;
  w.timeBar->_progressValue = fill;
  // The component sits on the Ready word but also holds the Go word. The two are siblings under
  // the screen, so hiding one does not hide the other.
  w.textStart = look["ReadyWord"]->gameObject()->AddComponent<TextStart>();
  w.textStart->_ready = look["ReadyWord"];
  w.textStart->_go = look["GoWord"];
  w.hand = look["TutorialHand"];
  return w;
}

// The job's tutorial hand service: the intro's Start hides it.
void AddTutorial(eng::RectTransform* screen, eng::RectTransform* hand,
                 std::vector<TutorialController::TutorialPoint> points) {
  // The service goes on the screen's own object, and the list of points is moved into it. A point
  // ties a tutorial step to a rect on the screen, whose place tells the hand where to go.
  auto* tutorial = screen->gameObject()->AddComponent<TutorialController>();
  tutorial->_handTutorial = hand;
  tutorial->_tutorialPoints = std::move(points);
}

// Built after the screens and popups: the money panel flies its coins under the manager, over
// everything else.
UIManager* AddUIManager(eng::Transform* canvas) {
  return ui::Full(canvas, "UIManager")->gameObject()->AddComponent<UIManager>();
}

// Builds a complete small scene in place of a job: its own canvas, money panel and UI manager,
// then the panel with the given reason, switched on at once. Call it before the job makes its
// canvas, as both callers do, or the scene ends up with two canvases of the same name.
void BuildWayHome(std::string why) {
  eng::Canvas* canvas = eng::UI::CreateCanvas("JobGameCanvas");
  ui::BuildMoneyPanel(canvas->transform());
  AddUIManager(canvas->transform());
  AudioAnchor::Place(canvas);
  ui::BuildWayHomePanel(canvas->transform(), "NoJobPanel", std::move(why))->SetActive(true);
  GameObject::Create("Placeholder")->AddComponent<PlaceholderScene>();
}

// ---- topping orders: look (reference pixels, anchored positions) ----

constexpr int kFloors = 3;
// Everything a player taps stays above the bottom 656 px, where the collapsible ad rectangle that
// the home starts comes back every half minute.
const ui::LookRow kToppingLook[] = {
    {"", {.name = "Background", .sprite = "job/shop_bg", .raycast = false, .stretch = true}},
    {"", {.name = "Customer", .pos = {BubbleTeaCustomer::kEnterX, 400}, .size = {400, 560}}},
    {"Customer",
     {.name = "CustomerImage", .sprite = "job/customer_1_idle", .raycast = false, .stretch = true}},
    {"",
     {.name = "Counter",
      .size = {1080, 1120},
      .anchor = {0.5f, 0},
      .sprite = "job/counter",
      .raycast = false}},
    {"",
     {.name = "OrderBubble",
      .pos = {330, 470},
      .size = {300, 340},
      .sprite = "job/bubble",
      .raycast = false}},
    {"OrderBubble",
     {.name = "OrderCup",
      .pos = {0, 0},
      .size = {160, 240},
      .sprite = "job/cup_small",
      .raycast = false}},
    {"OrderCup", {.name = "Floor0", .pos = {0, -75}, .size = {134, 62}, .raycast = false}},
    {"OrderCup", {.name = "Floor1", .pos = {0, -8}, .size = {134, 62}, .raycast = false}},
    {"OrderCup", {.name = "Floor2", .pos = {0, 59}, .size = {134, 62}, .raycast = false}},
    // The answer cup rests at its lane's y 748 and rises to 850; the lane lifts it onto the
    // counter.
    {"", {.name = "CupLane", .pos = {0, 182}, .size = {300, 1100}, .anchor = {0.5f, 0}}},
    {"CupLane",
     {.name = "AnswerCup",
      .pos = {0, AnswerCup::kRestY},
      .size = {220, 300},
      .anchor = {0.5f, 0},
      .sprite = "job/cup",
      .raycast = false}},
    {"AnswerCup", {.name = "Floor0", .pos = {0, -95}, .size = {190, 82}, .raycast = false}},
    {"AnswerCup", {.name = "Floor1", .pos = {0, -8}, .size = {190, 82}, .raycast = false}},
    {"AnswerCup", {.name = "Floor2", .pos = {0, 79}, .size = {190, 82}, .raycast = false}},
    {"",
     {.name = "CorrectMark",
      .pos = {270, 160},
      .size = {180, 180},
      .sprite = "job/mark_right",
      .raycast = false}},
    {"",
     {.name = "WrongMark",
      .pos = {270, 160},
      .size = {180, 180},
      .sprite = "job/mark_wrong",
      .raycast = false}},
    {"", {.name = "Toppings", .pos = {0, 680}, .size = {1020, 240}, .anchor = {0.5f, 0}}},
    {"",
     {.name = "VipBanner",
      .pos = {InGameScreen::kBannerFromX, 200},
      .size = {900, 240},
      .sprite = "job/vip_banner",
      .raycast = false}},
    {"VipBanner",
     {.name = "VipLabel", .stretch = true},
     ui::TextStyle{
         .text = "VIP customer!", .fontSize = 90, .color = eng::Color::white(), .bold = true}},
    {"", {.name = "StartJobPoint", .pos = {0, -120}, .size = {10, 10}}},
};
constexpr Vector2 kToppingButtonSize{230, 230};
constexpr Vector2 kToppingIconSize{180, 180};
// Three buttons take 3 x 230 + 2 x 40 = 770 of the row's 1020 pixels. Work this out again when the
// configuration gains toppings, since the row gets one button for each.
constexpr float kToppingSpacing = 40;

// The VIP banner crosses fast, slows through the middle and leaves fast.
eng::AnimationCurve VipBannerCurve() {
  // A key is time, value, slope in and slope out. A steady crossing would have slope 1 throughout;
  // here it is 2.2 at both ends and 0.25 at the halfway key.
  return eng::AnimationCurve({{0, 0, 2.2f, 2.2f}, {0.5f, 0.5f, 0.25f, 0.25f}, {1, 1, 2.2f, 2.2f}});
}

// Collects a cup's floor images bottom first: Floor0 is the lowest, at y -75 on the order cup and
// -95 on the answer cup. That order is what makes index 0 the first topping to serve. The look
// must have rows Floor0 to Floor2 under the cup, one for each of kFloors.
void BuildToppingFloors(const ui::Look& look, std::string_view cup, CupBase* into) {
  for (int i = 0; i < kFloors; ++i) {
    // Both cups have a Floor0, so the lookup uses the path, such as "OrderCup/Floor0", to reach
    // the right one.
    eng::Image* floor = look.Get<eng::Image>(fmt::format("{}/Floor{}", cup, i));
    // The floor rows name no sprite, so a floor may come without an image; one is added here to
    // take the topping's picture.
    if (!floor)
      floor = look[fmt::format("{}/Floor{}", cup, i)]->gameObject()->AddComponent<eng::Image>();
    // Floors are pictures and must not catch taps meant for what lies beneath them.
    floor->raycastTarget = false;
    into->_toppingFloors.push_back(floor);
  }
}

// Builds the screen, the popups and the UI manager first, then wires the customer, cups, buttons
// and controller. The customer and the controller keep pointers to the two configurations, so both
// must outlive the scene.
void BuildToppingJob(ToppingConfig& toppings, CustomerConfig& customers) {
  eng::Canvas* canvas = eng::UI::CreateCanvas("JobGameCanvas");
  eng::Transform* root = canvas->transform();
  eng::RectTransform* screenRoot = ui::ScreenRoot(root, {.name = "InGameScreen"});
  const ui::Look look = ui::BuildLook(screenRoot, kToppingLook);
  const SharedWidgets shared = BuildSharedWidgets(screenRoot);
  eng::Button* close = ui::Button(screenRoot, kCloseButton);
  ui::BuildMoneyPanel(root);
  AudioAnchor::Place(canvas, kAudioIconAt);
  auto* intro = PopupIntroduce::Build(
      root,
      "Serve each customer the three toppings of their order, bottom first, before the "
      "time runs out.");
  auto* completed = CompletedJobPopup::Build(root);
  UIManager* uiManager = AddUIManager(root);

  // Wiring: the customer and the cups.
  auto* customer = look["Customer"]->gameObject()->AddComponent<BubbleTeaCustomer>();
  customer->_config = &customers;
  customer->_customerImage = look.Get<eng::Image>("CustomerImage");
  auto* questCup = look["OrderCup"]->gameObject()->AddComponent<CupBase>();
  BuildToppingFloors(look, "OrderCup", questCup);
  auto* answerCup = look["AnswerCup"]->gameObject()->AddComponent<AnswerCup>();
  // A canvas group acts on the object and its children together, so the cup fades as one piece
  // with the toppings on its floors.
  answerCup->_canvasGroup = look["AnswerCup"]->gameObject()->AddComponent<eng::CanvasGroup>();
  BuildToppingFloors(look, "AnswerCup", answerCup);

  // Wiring: the screen and its topping buttons, one per topping.
  auto* screen = screenRoot->gameObject()->AddComponent<InGameScreen>();
  screen->_correctGo = look["CorrectMark"]->gameObject();
  screen->_wrongGo = look["WrongMark"]->gameObject();
  screen->_questPanel = look["OrderBubble"];
  screen->_closeButton = close;
  screen->_vipBanner = look["VipBanner"];
  screen->_curve = VipBannerCurve();
  eng::RectTransform* row = look["Toppings"];
  // Buttons follow the order of the configuration, so the item at index i belongs to the topping
  // at index i. An empty list would give a row with no buttons.
  for (size_t i = 0; i < toppings.Contents.size(); ++i) {
    eng::Button* b = ui::Button(row, {.name = fmt::format("ToppingButton{}", i),
                                      .size = kToppingButtonSize,
                                      .sprite = "job/topping_button"});
    // The press goes through a chain: the engine button is held by the ToppingButton, and the
    // AnswersItem listens to that one rather than to the engine button.
    auto* press = b->gameObject()->AddComponent<ToppingButton>();
    press->_button = b;
    auto* item = b->gameObject()->AddComponent<AnswersItem>();
    item->_button = press;
    // The icon lies over the button, so its raycast is off and the tap reaches the button itself.
    item->_iconImage =
        ui::AddImage(ui::Rect(b->transform(), {.name = "Icon", .size = kToppingIconSize}), "",
                     eng::Color::white(), /*raycast=*/false);
    screen->_answersItems.push_back(item);
  }
  // Laid out after the loop, when the buttons are all children of the row; with placeOnce set, a
  // button added later should not count on being placed.
  ui::Row(row, {.spacing = kToppingSpacing, .placeOnce = true});
  // The point is a 10 by 10 rect with no picture. It marks a position for the hand and nothing
  // more.
  AddTutorial(screenRoot, shared.hand, {{EPointType::StartJob, look["StartJobPoint"]}});

  // Wiring: the controller, woken once everything it reaches is wired.
  GameObject* controllerGo = GameObject::Create("PartTimeJobGameController");
  // Switched off before the component is added, so the controller does not wake with its pointers
  // still null. Keep any new wiring between this line and the final SetActive(true).
  controllerGo->SetActive(false);
  auto* controller = controllerGo->AddComponent<PartTimeJobGameController>();
  controller->_toppingConfig = &toppings;
  controller->_questCup = questCup;
  controller->_answerCup = answerCup;
  controller->_customer = customer;
  controller->_textStart = shared.textStart;
  controller->_timeProgressBar = shared.timeBar;
  controller->_roundText = shared.roundText;
  controller->_timeRounds = {10};
  // The manager gets its screens and popups before the controller wakes, so that the controller
  // can already ask it for them.
  uiManager->_arrScreens = {screen};
  uiManager->_arrPopups = {intro, completed};
  controllerGo->SetActive(true);
}

// ---- picture quiz: look (world units for the world, reference pixels for the screen) ----

// The customer walks in from the left to x 0 and steps up 1 to the counter, which hides its
// feet; it leaves to the right.
constexpr eng::Vector3 kCustomerStart{-7, 1.6f, 0};
constexpr const char* kCustomerSkeleton = "job_customer";
// The backdrop at -200 lies behind the customer and the counter at 10 in front, which is how the
// counter covers the customer's feet.
const ui::SpriteSpec kQuizWorld[] = {
    {.name = "QuizBackground", .sprite = "job/quiz_bg", .order = -200},
    {.name = "QuizCounter", .sprite = "job/quiz_counter", .pos = {0, 1.3f, 0}, .order = 10},
};

// The cards sit in a stretched child of the board, so they move and fade with it. CorrectPicture
// and VipArrival share the centre (0, 480), so they overlap if both are shown. FirstAnswerPoint
// has the same centre as the Answers row.
const ui::LookRow kQuizLook[] = {
    {"",
     {.name = "QuestionBoard",
      .pos = {0, 100},
      .size = {1040, 230},
      .sprite = "job/quiz_board",
      .raycast = false}},
    {"QuestionBoard", {.name = "Cards", .stretch = true}},
    {"", {.name = "Answers", .pos = {0, -170}, .size = {1020, 260}}},
    {"",
     {.name = "CorrectPicture",
      .pos = {0, 480},
      .size = {520, 300},
      .sprite = "job/correct_1",
      .raycast = false}},
    {"",
     {.name = "VipArrival",
      .pos = {0, 480},
      .size = {900, 240},
      .sprite = "job/vip_banner",
      .raycast = false}},
    {"VipArrival",
     {.name = "VipArrivalLabel", .stretch = true},
     ui::TextStyle{
         .text = "VIP customer!", .fontSize = 90, .color = eng::Color::white(), .bold = true}},
    {"", {.name = "FirstAnswerPoint", .pos = {0, -170}, .size = {10, 10}}},
};
// Same place and size as the topping job's close button, so kAudioIconAt clears the corner button
// in both jobs.
const ui::ButtonSpec kBackButton{.name = "BackButton",
                                 .pos = {90, -90},
                                 .size = {110, 110},
                                 .anchor = {0, 1},
                                 .sprite = "home/button_grey",
                                 .label = "<",
                                 .fontSize = 60};
// Five cards take 5 x 170 + 4 x 20 = 930 of the board's 1040 pixels; a sixth would bring the row
// to 1120.
constexpr Vector2 kCardSize{170, 170};
constexpr float kCardSpacing = 20;
// Three answers take 3 x 250 + 2 x 60 = 870 of the row's 1020 pixels.
constexpr Vector2 kAnswerSize{250, 250};
constexpr float kAnswerSpacing = 60;
const char* const kCorrectPictures[] = {"job/correct_1", "job/correct_2", "job/correct_3"};

// The card template of the QuestionItem pool.
eng::Transform* BuildQuestionCard() {
  // The template is made by the engine rather than placed in the scene, as the pool that copies it
  // lives on after the scene. The children are created back to front: shadow, icon, mask, marks,
  // arrow.
  eng::GameObject* go = eng::Engine::Current().CreateTemplate("QuestionItem");
  auto* root = go->AddComponent<eng::RectTransform>();
  root->set_sizeDelta(kCardSize);
  ui::AddImage(root, "job/card", eng::Color::white(), false);
  auto* card = go->AddComponent<QuestionItem>();
  // The shadow has the icon's size, moved by (6, -6) and tinted black at a quarter opacity, so it
  // peeks out at the lower right.
  card->_shadow =
      ui::AddImage(ui::Rect(root, {.name = "Shadow", .pos = {6, -6}, .size = {140, 140}}), "",
                   {0, 0, 0, 0.25f}, false);
  card->_itemIcon = ui::AddImage(ui::Rect(root, {.name = "Icon", .size = {140, 140}}), "",
                                 eng::Color::white(), false);
  // The mask fills the whole 170 by 170 card and is created after the icon, so it covers the icon
  // while it is shown. The marks and the arrow come later and stay visible above it.
  card->_mask = ui::AddImage(ui::Full(root, "Mask"), "job/card_mask", eng::Color::white(), false);
  // The right and wrong marks share one spot and size, so just one of them should be on at a time.
  card->_correctIcon = ui::Rect(root, {.name = "Correct",
                                       .pos = {55, -55},
                                       .size = {70, 70},
                                       .sprite = "job/mark_right",
                                       .raycast = false})
                           ->gameObject();
  card->_wrongIcon = ui::Rect(root, {.name = "Wrong",
                                     .pos = {55, -55},
                                     .size = {70, 70},
                                     .sprite = "job/mark_wrong",
                                     .raycast = false})
                         ->gameObject();
  // The arrow is placed from the card's top edge by its bottom middle. The half turn is about that
  // pivot, so the body hangs down from it, filling kArrowY - 60 to kArrowY above the edge. A
  // kArrowY under 60 would let the tip reach into the card.
  card->_arrow = ui::Rect(root, {.name = "Arrow",
                                 .pos = {0, QuestionItem::kArrowY},
                                 .size = {60, 60},
                                 .anchor = {0.5f, 1},
                                 .pivot = Vector2{0.5f, 0},
                                 .sprite = "job/arrow",
                                 .raycast = false});
  card->_arrow->set_localEulerAngles({0, 0, 180});  // points down at the card
  return root;
}

// The flying copy of a tapped answer, for the AnswerMask pool.
eng::Transform* BuildAnswerMask() {
  eng::GameObject* go = eng::Engine::Current().CreateTemplate("AnswerMask");
  auto* root = go->AddComponent<eng::RectTransform>();
  // The same 190 by 190 as the icon on an answer button, so the copy covers the icon exactly when
  // it starts to fly. Change both sizes together.
  root->set_sizeDelta({190, 190});
  auto* mask = go->AddComponent<AnswerMask>();
  mask->_maskImage = ui::AddImage(root, "", eng::Color::white(), false);
  return root;
}

// Once per run: the pools outlive the scenes.
void EnsureQuizPools() {
  // The two types are tested separately, so a missing one is added even if the other is there.
  // Without the tests, each visit to the quiz would add another pair of templates to the lasting
  // list.
  PoolManager* pools = PoolManager::Instance();
  if (!pools->poolAsset.GetPoolElement(PoolType::QuestionItem))
    pools->poolAsset.poolDataList.push_back({PoolType::QuestionItem, BuildQuestionCard()});
  if (!pools->poolAsset.GetPoolElement(PoolType::AnswerMask))
    pools->poolAsset.poolDataList.push_back({PoolType::AnswerMask, BuildAnswerMask()});
}

// Why the quiz cannot be played with this customer, or empty: it needs a customer skin and the
// VIP skin, last.
std::string QuizCustomerFault(eng::SkeletonAnimation* skeleton) {
  // This test comes first because the skins are read from the skeleton data, which is there to
  // read once the skeleton has loaded.
  if (!skeleton->valid()) return fmt::format("skeleton '{}' did not load", kCustomerSkeleton);
  const auto& skins = skeleton->skeletonData()->skins;
  // The size is tested before back(), which is undefined on an empty list. A lone VIP skin fails
  // by size, and a VIP skin followed by an ordinary one fails by order.
  if (skins.size() < 2 || skins.back() != Customer::kVipSkin)
    return fmt::format("skeleton '{}' needs a customer skin and '{}' last", kCustomerSkeleton,
                       Customer::kVipSkin);
  return {};
}

// Checks the customer before any canvas exists, so a fault can hand over to BuildWayHome with
// nothing of the screen to undo. After that the order is the same as in the topping job: screen,
// popups, UI manager, wiring, controller.
void BuildQuiz() {
  EnsureQuizPools();
  for (const ui::SpriteSpec& s : kQuizWorld) ui::WorldSprite(nullptr, s);
  GameObject* customerGo =
      ui::Holder(nullptr, {.name = "Customer", .pos = kCustomerStart})->gameObject();
  auto* skeleton = customerGo->AddComponent<eng::SkeletonAnimation>();
  skeleton->skeletonDataName = kCustomerSkeleton;
  skeleton->startingAnimation = Customer::kIdle;
  // Loads the skeleton now instead of at its usual start, because the check below needs its data.
  // The name and starting animation must be set before this call.
  skeleton->Initialize();
  if (std::string fault = QuizCustomerFault(skeleton); !fault.empty()) {
    eng::Log::Error("JobGame: {}; the quiz cannot start", fault);
    // The backdrop and the counter stay behind the way-home panel; the faulty customer is hidden.
    customerGo->SetActive(false);
    return BuildWayHome("The picture quiz is closed today.");
  }

  eng::Canvas* canvas = eng::UI::CreateCanvas("JobGameCanvas");
  eng::Transform* root = canvas->transform();
  eng::RectTransform* screenRoot = ui::ScreenRoot(root, {.name = "ScreenInGame"});
  const ui::Look look = ui::BuildLook(screenRoot, kQuizLook);
  const SharedWidgets shared = BuildSharedWidgets(screenRoot);
  eng::Button* back = ui::Button(screenRoot, kBackButton);
  ui::BuildMoneyPanel(root);
  AudioAnchor::Place(canvas, kAudioIconAt);
  auto* intro = PopupIntroduce::Build(
      root, "Tap the picture of each card, left to right, before the time runs out.");
  auto* quit = PopupQuit::Build(root);
  auto* completed = PopupCompleted::Build(root);
  UIManager* uiManager = AddUIManager(root);

  // Wiring: the cards and the answers.
  auto* questions = look["QuestionBoard"]->gameObject()->AddComponent<QuestionPanel>();
  questions->_canvasGroup = look["QuestionBoard"]->gameObject()->AddComponent<eng::CanvasGroup>();
  questions->_contentParent = look["Cards"];
  // No cards exist yet: they come from the QuestionItem pool during play. So this row, unlike the
  // answers row, is not set to place its children once.
  ui::Row(look["Cards"], {.spacing = kCardSpacing});
  auto* answers = look["Answers"]->gameObject()->AddComponent<AnswerPanel>();
  answers->_canvasGroup = look["Answers"]->gameObject()->AddComponent<eng::CanvasGroup>();
  answers->_contentParent = look["Answers"];
  // The buttons are made up front to the largest number a question may use, so the panel works
  // with a fixed set instead of creating buttons in play.
  for (int i = 0; i < JobGameConfig::MaxAnswerItems; ++i) {
    eng::Button* b = ui::Button(
        look["Answers"],
        {.name = fmt::format("AnswerButton{}", i), .size = kAnswerSize, .sprite = "job/answer_on"});
    auto* item = b->gameObject()->AddComponent<AnswerItem>();
    // transform() gives the base type, so the cast is needed to reach the rect; it would give null
    // on an object without one.
    item->_rectTransform = dynamic_cast<eng::RectTransform*>(b->transform());
    item->_btnAnswer = b;
    item->_background = b->GetComponent<eng::Image>();
    // Both backgrounds are looked up here, so the item can switch between its enabled and disabled
    // look without another search. The button starts with the enabled one.
    item->_iconEnable = eng::SpriteLibrary::Instance().Get("job/answer_on");
    item->_iconDisable = eng::SpriteLibrary::Instance().Get("job/answer_off");
    item->_icon = ui::AddImage(ui::Rect(b->transform(), {.name = "Icon", .size = {190, 190}}), "",
                               eng::Color::white(), false);
    answers->_answerItems.push_back(item);
  }
  // The set of buttons is complete by now, so one placing is enough.
  ui::Row(look["Answers"], {.spacing = kAnswerSpacing, .placeOnce = true});
  auto* correct = look["CorrectPicture"]->gameObject()->AddComponent<CorrectImage>();
  correct->_canvasGroup = look["CorrectPicture"]->gameObject()->AddComponent<eng::CanvasGroup>();
  // The image that the look made for this row is reused to show the pictures; the row's own
  // sprite, job/correct_1, is also the first in the list.
  correct->_image = look.Get<eng::Image>("CorrectPicture");
  for (const char* name : kCorrectPictures)
    correct->_correctImages.push_back(eng::SpriteLibrary::Instance().Get(name));

  // Wiring: the screen.
  auto* screen = screenRoot->gameObject()->AddComponent<JobGame::ScreenInGame>();
  screen->_btnBack = back;
  screen->_textStart = shared.textStart;
  screen->_questionPanel = questions;
  screen->_answerPanel = answers;
  screen->_timeProgressBar = shared.timeBar;
  screen->_roundText = shared.roundText;
  // Kept as a rect rather than a game object, so that the screen can move the banner as well as
  // show it.
  screen->_vipArrival = look["VipArrival"];
  screen->_correctImage = correct;
  AddTutorial(screenRoot, shared.hand, {{EPointType::FirstAnswerJob, look["FirstAnswerPoint"]}});

  // Wiring: the controller.
  GameObject* controllerGo = GameObject::Create("JobGameController");
  // As in the topping job, the controller stays asleep until the customer and the manager's lists
  // are set, and the last line wakes it.
  controllerGo->SetActive(false);
  auto* controller = controllerGo->AddComponent<JobGameController>();
  // The customer component goes on the object made before the check, so it joins a skeleton
  // already known to have the skins it needs.
  auto* customer = customerGo->AddComponent<Customer>();
  customer->_skeletonAnimation = skeleton;
  controller->_customer = customer;
  uiManager->_arrScreens = {screen};
  uiManager->_arrPopups = {intro, quit, completed};
  controllerGo->SetActive(true);
}

}  // namespace

// The global services come first because the data manager, read below, depends on them. The job
// kind then picks one builder, and a missing configuration leads to the way-home panel, so the
// player is not left in an empty scene.
void BuildJobScene(const GameContent& content) {
  EnsureGlobalServices(content);
  ui::AddSceneLocator();
  GameObject::Create("Main Camera")->AddComponent<eng::Camera>()->backgroundColor = kShop;
  DataManager* dm = DataManager::Instance();
  switch (Games::SceneLayout::Current().job) {
    case Games::JobKind::Toppings: {
      auto* toppings = dm->GetAsset<ToppingConfig>();
      auto* customers = dm->GetAsset<CustomerConfig>();
      // Either asset missing closes the job, since both are dereferenced for BuildToppingJob
      // below. The log names the file for the developer, while the player reads a plain message.
      if (!toppings || !customers) {
        eng::Log::Error("JobGame: '{}' was refused; the job cannot start",
                        ToppingJobContent::kConfigFile);
        return BuildWayHome("The part-time job is closed today.");
      }
      return BuildToppingJob(*toppings, *customers);
    }
    case Games::JobKind::Quiz:
      // Tests that the three assets are present but passes none on; BuildQuiz takes no arguments.
      // A second check, on the customer's skeleton, follows inside it.
      if (!dm->GetAsset<JobAsset>() || !dm->GetAsset<RoundAsset>() ||
          !dm->GetAsset<CustomerAsset>()) {
        eng::Log::Error("JobGame: '{}' was refused; the quiz cannot start",
                        QuizJobContent::kConfigFile);
        return BuildWayHome("The picture quiz is closed today.");
      }
      return BuildQuiz();
  }
}

}  // namespace GameScenes
