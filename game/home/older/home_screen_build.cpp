// The older home screen's look: a table of its nodes, then the wiring.
#include <string>

#include "engine/ui/canvas.h"
#include "game/home/common/tutorial_controller.h"
#include "game/home/decor/decor_panel.h"
#include "game/home/older/home_screen.h"
#include "uikit/ui_build.h"

namespace Home {

namespace {

namespace ui = GameScenes::ui;
using eng::Vector2;

// Caption reads this colour while kRows is being initialised. Objects in one source file are
// initialised from top to bottom, so this has to stay above the table.
const eng::Color kWhite = eng::Color::white();

// The text is taken by value so it can be moved into the style. With best fit on, a long caption
// can shrink to its box.
ui::TextStyle Caption(std::string text, int size) {
  return {
      .text = std::move(text), .fontSize = size, .color = kWhite, .bold = true, .bestFit = true};
}

// Side buttons: two columns under the money panel, each sliding out to its own side.
constexpr float kLeftX = 40, kRightX = -40, kFirstRowY = -260, kSecondRowY = -500;
// The footer holds the mode buttons, clear of the banner at the foot of the screen.
constexpr float kFooterY = 140;

// The first field names the parent, and an empty one means the screen root. Parents are listed
// before their children. Names such as Label, Badge and Lock occur under several parents, so the
// wiring below asks for those it needs by path, as in "BonusButton/Badge", while Locked and
// Countdown occur once and are asked for by bare name. The three mode buttons stand 350 apart and
// are 300 wide, which leaves gaps of 50.
const ui::LookRow kRows[] = {
    {"",
     {.name = "SettingButton",
      .pos = {40, -40},
      .size = {130, 130},
      .anchor = {0, 1},
      .sprite = "home/button_settings"}},
    {"SettingButton", {.name = "Label", .stretch = true}, Caption("Set", 36)},
    {"",
     {.name = "BonusButton",
      .pos = {kLeftX, kFirstRowY},
      .size = {200, 200},
      .anchor = {0, 1},
      .sprite = "home/button_bonus"}},
    {"BonusButton", {.name = "Label", .pos = {0, -60}, .size = {190, 60}}, Caption("Bonus", 40)},
    {"BonusButton",
     {.name = "Badge",
      .pos = {-6, -6},
      .size = {64, 64},
      .anchor = {1, 1},
      .sprite = "home/badge",
      .raycast = false}},
    {"BonusButton",
     {.name = "Locked", .pos = {0, 20}, .size = {180, 70}, .sprite = "home/locked_time"}},
    {"Locked", {.name = "Countdown", .stretch = true}, Caption("05:00", 40)},
    {"",
     {.name = "DailyButton",
      .pos = {kLeftX, kSecondRowY},
      .size = {200, 200},
      .anchor = {0, 1},
      .sprite = "home/button_daily"}},
    {"DailyButton", {.name = "Label", .pos = {0, -60}, .size = {190, 60}}, Caption("Daily", 40)},
    {"DailyButton",
     {.name = "Badge",
      .pos = {-6, -6},
      .size = {64, 64},
      .anchor = {1, 1},
      .sprite = "home/badge",
      .raycast = false}},
    {"",
     {.name = "DecorButton",
      .pos = {kRightX, kFirstRowY},
      .size = {200, 200},
      .anchor = {1, 1},
      .sprite = "home/button_decor"}},
    {"DecorButton", {.name = "Label", .pos = {0, -60}, .size = {190, 60}}, Caption("Decor", 40)},
    {"",
     {.name = "LuckyWheelButton",
      .pos = {kRightX, kSecondRowY},
      .size = {200, 200},
      .anchor = {1, 1},
      .sprite = "home/button_lucky"}},
    {"LuckyWheelButton",
     {.name = "Label", .pos = {0, -60}, .size = {190, 60}},
     Caption("Lucky", 40)},
    {"",
     {.name = "Footer",
      .pos = {0, kFooterY},
      .size = {1080, 300},
      .anchor = {0.5f, 0},
      .sprite = "home/footer"}},
    {"Footer",
     {.name = "JobButton", .pos = {-350, 0}, .size = {300, 260}, .sprite = "home/button_mode_job"}},
    {"JobButton", {.name = "Label", .stretch = true}, Caption("Job", 64)},
    {"JobButton", {.name = "Lock", .pos = {100, 90}, .size = {110, 110}, .sprite = "home/lock"}},
    {"Footer", {.name = "LiveButton", .size = {300, 260}, .sprite = "home/button_mode_live"}},
    {"LiveButton", {.name = "Label", .stretch = true}, Caption("Live", 72)},
    {"Footer",
     {.name = "RestaurantButton",
      .pos = {350, 0},
      .size = {300, 260},
      .sprite = "home/button_restaurant"}},
    {"RestaurantButton", {.name = "Label", .stretch = true}, Caption("Restaurant", 52)},
    {"RestaurantButton",
     {.name = "Lock", .pos = {100, 90}, .size = {110, 110}, .sprite = "home/lock"}},
    {"", {.name = "Tutorial", .stretch = true}},
    {"Tutorial", {.name = "Hand", .size = {150, 150}, .sprite = "home/hand", .raycast = false}},
};

// One setup serves the plain, bonus and daily buttons. It fills Rect and Btn, the two references
// BaseButton::OnInit checks, and puts the click target on the same object as the picture. The name
// has to match a row of the table.
template <class T>
T* SideButton(const ui::Look& look, std::string_view name, Direction direction) {
  eng::RectTransform* rt = look[name];
  auto* b = rt->gameObject()->AddComponent<T>();
  b->Rect = rt;
  b->Btn = rt->gameObject()->AddComponent<eng::Button>();
  // The side has to agree with the column the row sits in: a left column button sent right would
  // slide across the screen instead of out of it.
  b->direction = direction;
  return b;
}

// The name does double duty: it finds the button's own node and, for a locked mode, forms the path
// to its lock picture.
ButtonMode* ModeButton(const ui::Look& look, const std::string& name, int levelToUnlock) {
  eng::RectTransform* rt = look[name];
  auto* mode = rt->gameObject()->AddComponent<ButtonMode>();
  mode->_button = rt->gameObject()->AddComponent<eng::Button>();
  mode->_levelToUnlock = levelToUnlock;
  // Live is built with level 1 and has no Lock row, so its icon stays empty. Job gets
  // "JobButton/Lock"; the bare name would be ambiguous, as Restaurant has a Lock too.
  if (levelToUnlock > 1) mode->_lockIcon = look[name + "/Lock"]->gameObject();
  return mode;
}

}  // namespace

// Creates the nodes first, then the components on them, then the references between them. No click
// is bound here: that is left to OnInit, which also checks the references filled below.
HomeScreen* HomeScreen::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Full(parent, "HomeScreen");
  // A canvas group on the root lets the whole screen be faded or closed to input in one place.
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  auto* home = root->gameObject()->AddComponent<HomeScreen>();
  const ui::Look look = ui::BuildLook(root, kRows);

  home->_settingButton = look["SettingButton"]->gameObject()->AddComponent<eng::Button>();
  BonusButton* bonus = SideButton<BonusButton>(look, "BonusButton", Direction::Left);
  bonus->_notiIcon = look["BonusButton/Badge"]->gameObject();
  // The overlay and its countdown text start out as a sample look; the button's Start sets the
  // overlay from the bonus controller's real state.
  bonus->_locked = look["Locked"]->gameObject();
  bonus->_txtCountdown = look.Get<eng::Text>("Countdown");
  bonus->_locked->SetActive(false);
  home->_bonusButton = bonus;
  DailyButton* daily = SideButton<DailyButton>(look, "DailyButton", Direction::Left);
  daily->_notiIcon = look["DailyButton/Badge"]->gameObject();
  // Stays off until the button's Update finds a mission reward to claim.
  daily->_notiIcon->SetActive(false);
  home->_dailyButton = daily;
  home->_decorButton = SideButton<BaseButton>(look, "DecorButton", Direction::Right);
  home->_luckyWheelButton = SideButton<BaseButton>(look, "LuckyWheelButton", Direction::Right);
  home->_footer = look["Footer"]->gameObject();
  // These are the same constants that JobState and RestaurantState compare with, so the level
  // stored on a button and the level that unlocks it can't drift apart.
  home->_jobButton = ModeButton(look, "JobButton", kJobLevel);
  home->_liveButton = ModeButton(look, "LiveButton", 1);
  home->_restaurantButton = ModeButton(look, "RestaurantButton", kRestaurantLevel);

  // The decor sheet; its badge sits on the decor button.
  Decor::DecorPanel* decor = Decor::DecorPanel::Build(root);
  // The panel may have no badge, or one without a rectangle; the decor button then simply goes
  // without.
  if (auto* badge =
          decor->_iconNoti ? decor->_iconNoti->GetComponent<eng::RectTransform>() : nullptr) {
    // The badge is moved, not copied, so the panel's own reference still reaches it under its new
    // parent. Its old placement is not kept, because the style below gives it the same corner and
    // size as the other two badges.
    badge->SetParent(look["DecorButton"], false);
    ui::Style(badge, {.name = "Badge",
                      .pos = {-6, -6},
                      .size = {64, 64},
                      .anchor = {1, 1},
                      .sprite = "home/badge",
                      .raycast = false});
    // Hidden to begin with, like the daily badge.
    badge->gameObject()->SetActive(false);
  }
  home->_decorPanel = decor;

  // The scene's tutorial hand: this screen only hides it.
  eng::RectTransform* tutorialRoot = look["Tutorial"];
  auto* tutorial = tutorialRoot->gameObject()->AddComponent<TutorialController>();
  // The hand is a child of the Tutorial node and takes no raycasts, so a tap on the button beneath
  // it still gets through.
  tutorial->_handTutorial = look["Hand"];
  // The three targets sit in the footer, which HandleShowButtons keeps on for a newcomer, so they
  // are on screen even while the side buttons are out. Each pairs a point type with the rectangle
  // of its button.
  tutorial->_tutorialPoints.push_back({EPointType::StartGame, look["LiveButton"]});
  tutorial->_tutorialPoints.push_back({EPointType::JobButton, look["JobButton"]});
  tutorial->_tutorialPoints.push_back({EPointType::RestaurantButton, look["RestaurantButton"]});
  home->_tutorialController = tutorial;
  return home;
}

}  // namespace Home
