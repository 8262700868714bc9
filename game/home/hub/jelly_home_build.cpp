// The home screen's look: a table of its nodes, apart from the wiring at the end of Build.
#include <string>
#include <vector>

#include "engine/anim/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "game/home/decor/decor_panel.h"
#include "game/home/hub/hand_tutorial.h"
#include "game/home/hub/icon_anim.h"
#include "game/home/hub/jelly_home.h"
#include "game/home/profile/profile_panel.h"
#include "uikit/ui_build.h"

namespace {

namespace ui = GameScenes::ui;
using eng::Vector2;

// One skeleton serves all the home icons, so the animation name alone decides which icon a button
// shows.
constexpr const char* kIconSkeleton = "home_icons";
const eng::Color kBadgeText = eng::Color::white();

// One home button: where it sits on the axis that does not slide, its look and its icon.
struct HomeButtonLook {
  std::string name;
  std::string label;
  std::string sprite;
  // {0, 1} ties a button to the left edge and {1, 1} to the right; the sign of its hidden slide
  // position must match, or it would leave across the screen.
  Vector2 anchor;
  Vector2 pos;  // the sliding axis is set by the slides
  Vector2 size;
  // `idle` loops from the start, while `play` runs once at intervals.
  EIconAnim idle, play;
  // The profile level from which `play` runs. It does not lock the button: Job has 3 here, yet its
  // lock is the Live count tested in OnJobButtonClicked.
  int levelToPlay;
};

// Both columns step down by 240, from -420 to -660, which leaves 20 between buttons 220 high.
const HomeButtonLook kSupermarket{
    "SupermarketButton", "Shop",           "home/button_supermarket", {0, 1}, {0, -420},
    {220, 220},          EIconAnim::bonus, EIconAnim::bonus2,         2};
const HomeButtonLook kDecor{"DecorButton", "Decor",          "home/button_decor", {1, 1}, {0, -420},
                            {220, 220},    EIconAnim::decor, EIconAnim::decor2,   1};
const HomeButtonLook kDaily{"DailyButton", "Daily",          "home/button_daily", {0, 1}, {0, -660},
                            {220, 220},    EIconAnim::daily, EIconAnim::daily2,   1};
const HomeButtonLook kJob{"JobButton", "Job",          "home/button_job", {1, 1}, {0, -660},
                          {220, 220},  EIconAnim::job, EIconAnim::job2,   3};
// The y of 0 is replaced when JellyHome::OnInit hides the button at -400; being 200 high, it then
// lies wholly below the bottom edge it is anchored to.
const HomeButtonLook kLive{"LiveButton",
                           "Live",
                           "home/button_live",
                           {0.5f, 0},
                           {0, 0},
                           {520, 200},
                           EIconAnim::start_live,
                           EIconAnim::start_live2,
                           1};

// The profile header's children as ProfilePanel::Build names them.
const ui::StyleRow kHeader[] = {
    {"Avatar", {.pos = {18, 0}, .size = {150, 150}, .anchor = {0, 0.5f}, .sprite = ""}},
    {"Name",
     {.pos = {186, -18}, .size = {330, 60}, .anchor = {0, 1}},
     ui::TextStyle{.fontSize = 44, .bold = true, .alignment = eng::TextAnchor::MiddleLeft}},
    {"Level",
     {.pos = {186, -82}, .size = {330, 46}, .anchor = {0, 1}},
     ui::TextStyle{.fontSize = 34, .alignment = eng::TextAnchor::MiddleLeft}},
    {"LevelProgress",
     {.pos = {186, 22}, .size = {420, 34}, .anchor = {0, 0}, .sprite = "home/xp_fill"}},
    {"ButtonChangeName",
     {.pos = {-18, -18}, .size = {70, 70}, .anchor = {1, 1}, .sprite = "home/icon_rename"}},
    {"ButtonProfile",
     {.pos = {18, 0}, .size = {150, 150}, .anchor = {0, 0.5f}, .color = eng::Color::clear()}},
};
// Parked 400 above the top edge and 190 high, the header stays out of sight until OnShowButtons
// slides it to -60; its x of 40 does not change.
const ui::Node kHeaderRoot{.pos = {40, JellyHome::kHeaderY.hidden},
                           .size = {640, 190},
                           .anchor = {0, 1},
                           .sprite = "home/header"};

// Makes the icon, the label and the hand in that order, because later siblings are drawn over
// earlier ones, so the hand lies on top. The button is returned before its OnInit has run;
// JellyHome::OnInit makes that call for all five.
HomeButton* BuildHomeButton(eng::Transform* parent, const HomeButtonLook& look) {
  eng::RectTransform* rt = ui::Rect(parent, {.name = look.name,
                                             .pos = look.pos,
                                             .size = look.size,
                                             .anchor = look.anchor,
                                             .sprite = look.sprite});
  auto* button = rt->gameObject()->AddComponent<eng::Button>();
  // Of the five looks just Live, 520 by 200, is wide: its icon sits at x -170, to the left of the
  // label at 50. The square ones put the icon at y 28, above the label at -62.
  const bool wide = look.size.x > look.size.y;
  eng::RectTransform* icon = ui::Rect(
      rt, {.name = "Icon", .pos = wide ? Vector2{-170, 0} : Vector2{0, 28}, .size = {110, 110}});
  auto* graphic = icon->gameObject()->AddComponent<eng::SkeletonGraphic>();
  graphic->skeletonDataName = kIconSkeleton;
  graphic->startingAnimation = std::string(EIconAnimName(look.idle));
  // Touches must pass through the icon to the button's own image beneath.
  graphic->raycastTarget = false;
  auto* anim = icon->gameObject()->AddComponent<IconAnim>();
  anim->_defaultAnim = look.idle;
  anim->_animPlay = look.play;
  anim->_levelToPlay = look.levelToPlay;
  ui::Label(rt,
            {.name = "Label",
             .pos = wide ? Vector2{50, 0} : Vector2{0, -62},
             .size = wide ? Vector2{360, 150} : Vector2{200, 70}},
            {.text = look.label,
             .fontSize = wide ? 84 : 42,
             .color = eng::Color::white(),
             .bold = true,
             .bestFit = true});
  eng::RectTransform* hand = ui::Rect(rt, {.name = "Hand",
                                           .pos = {70, -80},
                                           .size = {140, 140},
                                           .sprite = "home/hand",
                                           .raycast = false});
  hand->gameObject()->SetActive(false);

  auto* home = rt->gameObject()->AddComponent<HomeButton>();
  // Both references must be set before OnInit, which listens to the button and hides the hand.
  home->_button = button;
  home->_handTutorial = hand->gameObject();
  return home;
}

// A notice badge in a button's top corner, hidden until its owner shows it.
eng::RectTransform* StyleBadge(eng::RectTransform* rt) {
  ui::Style(rt, {.name = "Badge",
                 .pos = {-6, -6},
                 .size = {64, 64},
                 .anchor = {1, 1},
                 .sprite = "home/badge",
                 .raycast = false});
  rt->gameObject()->SetActive(false);
  return rt;
}

}  // namespace

// The order of creation is the drawing order: header, five buttons, decor sheet, block screen,
// idle hand. The block thus covers what was made before it, and CheckLevel lifts one button out by
// moving it onto the block.
JellyHome* JellyHome::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Full(parent, "JellyHome");
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  auto* home = root->gameObject()->AddComponent<JellyHome>();

  // Header: the profile panel, with the missions and settings buttons in a row under it.
  ProfilePanel* profile = ProfilePanel::Build(root);
  eng::RectTransform* header = ui::Style(profile->GetComponent<eng::RectTransform>(), kHeaderRoot);
  ui::StyleLook(header, kHeader);
  eng::RectTransform* levelBack = ui::Rect(header, {.name = "LevelBack",
                                                    .pos = {186, 22},
                                                    .size = {420, 34},
                                                    .anchor = {0, 0},
                                                    .sprite = "home/xp_back",
                                                    .raycast = false});
  // Taking the fill's index pushes the fill one place up, so the track is drawn behind it: with
  // the fill at 3, the track becomes 3 and the fill 4.
  levelBack->SetSiblingIndex(profile->_levelProgressImage->transform()->GetSiblingIndex());
  profile->_levelProgressImage->fillMethod = eng::FillMethod::Horizontal;
  // Taps on the avatar belong to the clear ButtonProfile, which has the same 150 by 150 rectangle.
  profile->_avatarImage->raycastTarget = false;

  // Anchored at the header's bottom left with the pivot at its own top left, the row hangs 18
  // below the header and slides along with it.
  eng::RectTransform* row = ui::Rect(header, {.name = "HeaderButtons",
                                              .pos = {0, -18},
                                              .size = {430, 96},
                                              .anchor = {0, 0},
                                              .pivot = Vector2{0, 1}});
  home->_missionsButton = ui::Button(row, {.name = "MissionsButton",
                                           .size = {205, 96},
                                           .sprite = "home/button_small",
                                           .label = "Missions",
                                           .fontSize = 34});
  home->_settingsButton = ui::Button(row, {.name = "SettingsButton",
                                           .size = {205, 96},
                                           .sprite = "home/button_small",
                                           .label = "Settings",
                                           .fontSize = 34});
  // Two buttons of 205 and the spacing of 20 fill the row's width of 430 exactly.
  ui::Row(row, {.spacing = 20, .alignment = eng::TextAnchor::MiddleLeft});

  // The five buttons, parked where their slides hide them.
  home->_supermarketButton = BuildHomeButton(root, kSupermarket);
  home->_decorButton = BuildHomeButton(root, kDecor);
  home->_dailyButton = BuildHomeButton(root, kDaily);
  home->_jobButton = BuildHomeButton(root, kJob);
  home->_liveButton = BuildHomeButton(root, kLive);
  home->_dailyBadge =
      StyleBadge(ui::Rect(home->_dailyButton->transform(), {.name = "Badge"}))->gameObject();

  // The decor sheet; its badge sits on the decor button.
  Decor::DecorPanel* decor = Decor::DecorPanel::Build(root);
  if (auto* badge =
          decor->_iconNoti ? decor->_iconNoti->GetComponent<eng::RectTransform>() : nullptr) {
    // The panel keeps its own reference to the badge after this move; StyleBadge then sets the
    // rectangle for the new parent and hides it.
    badge->SetParent(home->_decorButton->transform(), false);
    StyleBadge(badge);
  }

  eng::RectTransform* block = ui::Full(root, "BlockScreen");
  ui::AddImage(block, "home/dim", {1, 1, 1, 0.75f});
  block->gameObject()->SetActive(false);

  // The idle hint's hand; the hint moves it onto the Live button.
  eng::RectTransform* handRoot = ui::Rect(root, {.name = "HandTutorial", .size = {0, 0}});
  // The component sits on the root, which stays active; SetActiveHand switches just the image
  // below it.
  auto* hand = handRoot->gameObject()->AddComponent<Games::HandTutorial>();
  // The offset survives the move onto Live, so the hand shows at {120, -90} from that button's
  // origin.
  eng::RectTransform* handImage = ui::Rect(handRoot, {.name = "Hand",
                                                      .pos = {120, -90},
                                                      .size = {150, 150},
                                                      .sprite = "home/hand",
                                                      .raycast = false});
  handImage->gameObject()->SetActive(false);
  hand->_handTf = handImage->gameObject();

  home->_profilePanel = profile;
  home->_decorPanel = decor;
  home->_blockScreen = block->gameObject();
  home->_countdownTutorialLive = root->gameObject()->AddComponent<Games::CountdownTimer>();
  return home;
}
