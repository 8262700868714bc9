// The settings and order buttons of the cooking games' in-game screens, and the two popups they
// open, laid out once for the bubble tea, burger and pizza scenes.

#include "game/core/ui/ui_manager.h"
#include "game/home/order/button_mission.h"
#include "game/home/order/in_game_mission.h"
#include "game/home/order/popup_mission.h"
#include "game/home/settings/popup_setting.h"
#include "game/scenes/home_scene.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes::ui {

namespace {

using eng::Vector2;

constexpr Vector2 kButtonSize{120, 120};
constexpr const char* kSettingsSprite = "bubbletea/settings";
constexpr const char* kMissionSprite = "bubbletea/mission";
const Node kMissionBadge{
    .pos = {50, 50}, .size = {40, 40}, .sprite = "bubbletea/badge", .raycast = false};

// The order popup: its card, title, close button and order rows.
const StyleRow kOrderLook[] = {
    {"Panel", {.pos = {0, 80}, .size = {880, 1000}, .sprite = "home/popup_panel"}},
    {"Panel/ButtonClose",
     {.name = "OrderCloseButton",
      .pos = {-20, -20},
      .size = {100, 100},
      .anchor = {1, 1},
      .sprite = "common/close"}},
    {"Panel/FoodTitle", {.pos = {-60, 400}, .size = {600, 110}, .sprite = "bubbletea/description"}},
    {"Panel/FoodIcon", {.pos = {-300, 290}, .size = {100, 100}, .sprite = "bubbletea/mission"}},
    {"Panel/Title", {.pos = {-60, 400}, .size = {600, 100}}},
    {"Panel/Title/TitleName", {.size = {600, 100}}, TextStyle{.fontSize = 56, .bold = true}},
    {"Panel/FoodName", {.pos = {0, 290}, .size = {700, 80}}, TextStyle{.fontSize = 44}},
    {"Panel/Money", {.pos = {0, -400}, .size = {400, 90}}},
    {"Panel/Money/MoneyText", {.size = {400, 90}}, TextStyle{.fontSize = 48, .bold = true}},
};
constexpr Vector2 kOrderRowSize{700, 120};
constexpr float kOrderFirstRowY = 150, kOrderRowStep = 140;

void StyleOrderPopup(Games::PopupMission* p) {
  // Full screen over a dim backdrop that takes the taps behind it, as the home's popups.
  auto* root = eng::UI::RectOf(p->gameObject());
  root->StretchToParent();
  AddImage(root, "home/dim");
  StyleLook(p->transform(), kOrderLook);
  if (eng::Button* close = p->_btnClose.get())
    AddText(Full(close->transform(), "Label"),
            {.text = "X", .fontSize = 52, .color = eng::Color::white(), .bold = true});
  float y = kOrderFirstRowY;
  for (const Games::PopupMission::FoodContent& row : p->_foodContents) {
    auto* rt = row.Icon ? eng::UI::RectOf(row.Icon->transform()->parent()->gameObject()) : nullptr;
    if (!rt) continue;
    Style(rt, {.pos = {0, y}, .size = kOrderRowSize});
    Style(eng::UI::RectOf(row.Icon->gameObject()), {.pos = {-260, 0}, .size = {100, 100}});
    if (row.Name)
      Style(eng::UI::RectOf(row.Name->gameObject()), {.pos = {60, 0}, .size = {480, 100}});
    y -= kOrderRowStep;
  }
}

}  // namespace

InGameButtons AddInGameButtons(eng::RectTransform* screen, const InGameButtonsPlace& place) {
  InGameButtons b;
  b.settings = Button(screen, {.name = "SettingsButton",
                               .pos = place.settingsAt,
                               .size = kButtonSize,
                               .anchor = place.anchor,
                               .sprite = kSettingsSprite});
  b.mission = ButtonMission::Build(screen);
  Style(eng::UI::RectOf(b.mission->gameObject()), {.pos = place.missionAt,
                                                   .size = kButtonSize,
                                                   .anchor = place.anchor,
                                                   .sprite = kMissionSprite});
  if (eng::GameObject* badge = b.mission->_notiIcon.get())
    Style(eng::UI::RectOf(badge), kMissionBadge);
  return b;
}

InGamePopups AddInGamePopups(eng::Transform* canvas) {
  InGamePopups p;
  p.settings = PopupSetting::Build(canvas);
  p.mission = Games::PopupMission::Build(canvas);
  StyleOrderPopup(p.mission);
  // The viewer's order lives on a kept-alive object when the run came through the loading scene.
  p.mission->_inGameMission = eng::Engine::Current().FindObjectOfType<InGameMission>(true);
  return p;
}

}  // namespace GameScenes::ui
