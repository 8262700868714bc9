// The looks of the home's popups whose Build makes and wires their widgets but leaves where they
// sit and what they show to the scene: one table of nodes per popup, by the names Build gives.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "game/core/comments/comment_control.h"
#include "game/home/common/not_enough_money_popup.h"
#include "game/home/decor/option_panel.h"
#include "game/home/language/popup_language.h"
#include "game/home/luckywheel/lucky_wheel_popup.h"
#include "game/home/mission/popup_daily_missions.h"
#include "game/home/order/popup_prepare.h"
#include "game/home/profile/level_up_popup.h"
#include "game/home/profile/profile_popups.h"
#include "game/home/profile/setting_panel.h"
#include "game/home/settings/popup_setting.h"
#include "uikit/ui_build.h"
#include "game/scenes/home_scene.h"

namespace GameScenes {

namespace {

using eng::Color;
using eng::Vector2;

// Must stay above kWheelLook, which copies this colour: objects at namespace scope in one file are
// initialised from top to bottom.
const Color kWhite = Color::white();

// A full-screen popup root over a dim backdrop that takes the taps behind it.
void Backdrop(eng::Component* popup) {
  // The popup's root must have a RectTransform, since the result is used unchecked.
  auto* rt = popup->GetComponent<eng::RectTransform>();
  rt->StretchToParent();
  // A root that already has an image keeps it. Either way the root has one afterwards, which
  // StylePrepare relies on when it tints the dim.
  if (!popup->GetComponent<eng::Image>()) ui::AddImage(rt, "home/dim");
}

// A text child on a button made without one.
void ButtonLabel(eng::Component* button, const std::string& label, int fontSize = 44) {
  // Each call adds another Label child, so a button must be labelled once only or its texts would
  // pile up.
  ui::AddText(ui::Full(button->transform(), "Label"),
              {.text = label, .fontSize = fontSize, .color = kWhite, .bold = true});
}

// For sprites that a popup keeps in a field to swap later. Pictures shown from the start are named
// in the look rows instead.
const eng::Sprite* Pic(const char* name) { return eng::SpriteLibrary::Instance().Get(name); }

// Styles the built nodes first, then adds the reward tag and sizes the order pictures, which are
// reached through the popup's fields and not by path.
void StylePrepare(Home::PopupPrepare* p) {
  Backdrop(p);
  // Leaves the dim at 35 percent of its opacity, so the scene behind stays visible while the
  // player prepares.
  p->GetComponent<eng::Image>()->color = {1, 1, 1, 0.35f};
  // Shared by the play button's normal text and its Off text, so the two states match in size and
  // colour.
  const ui::TextStyle play{.text = "", .fontSize = 60, .color = kWhite, .bold = true};
  {
    // Rows are applied in order and a row with a name renames its node. ButtonPlay becomes
    // PlayButton in the first row, so the later rows must use the new name and cannot move above
    // it.
    const ui::StyleRow rows[] = {
        {"ButtonPlay",
         {.name = "PlayButton",
          .pos = {0, 300},
          .size = {560, 180},
          .anchor = {0.5f, 0},
          .sprite = "home/button_play"}},
        {"PlayButton/Text", {.size = {520, 160}}, play},
        {"PlayButton/Off", {.size = {560, 180}, .sprite = "home/button_play_off"}},
        {"PlayButton/Off/Text", {.size = {520, 160}}, play},
        {"MissionPanel", {.pos = {0, -300}, .size = {920, 560}, .anchor = {0.5f, 1}}},
        {"MissionPanel/Content", {.size = {920, 560}, .sprite = "home/order_card"}},
        {"MissionPanel/Content/Avatar", {.pos = {40, -40}, .size = {150, 150}, .anchor = {0, 1}}},
        {"MissionPanel/Content/Name",
         {.pos = {210, -40}, .size = {480, 70}, .anchor = {0, 1}},
         ui::TextStyle{.fontSize = 44, .bold = true, .alignment = eng::TextAnchor::MiddleLeft}},
        {"MissionPanel/Content/Reward",
         {.pos = {-40, -40}, .size = {130, 70}, .anchor = {1, 1}},
         ui::TextStyle{.fontSize = 40, .bold = true}},
        {"MissionPanel/Content/JellyPlate",
         {.pos = {0, 40}, .size = {840, 300}, .anchor = {0.5f, 0}, .sprite = "home/plate"}},
        {"MissionPanel/Content/DalgonaPlate",
         {.pos = {0, 40}, .size = {840, 300}, .anchor = {0.5f, 0}, .sprite = "home/plate"}}};
    ui::StyleLook(p->transform(), rows);
  }
  // The tag is made under the card itself, because its place among the card's children decides
  // what it covers.
  eng::Transform* card = p->_missionPanel->_content.get();
  eng::RectTransform* tag = ui::Rect(card, {.name = "RewardTag",
                                            .pos = {-30, -35},
                                            .size = {220, 80},
                                            .anchor = {1, 1},
                                            .sprite = "home/reward_tag",
                                            .raycast = false});
  // A new child comes last and would be drawn over the reward's text. Taking Reward's index puts
  // the tag just beneath it: with Reward at 2, the tag becomes 2 and Reward moves to 3.
  tag->SetSiblingIndex(card->Find("Reward")->GetSiblingIndex());
  ui::Rect(tag, {.name = "Coin",
                 .pos = {14, 0},
                 .size = {56, 56},
                 .anchor = {0, 0.5f},
                 .sprite = "money/coin",
                 .raycast = false});
  // Three pictures of 220 with gaps of 30 take 3 * 220 + 2 * 30 = 720 of the plate's 840. A fourth
  // would need 970 and no longer fit.
  for (auto& plate : p->_missionPanel->_plateContentList) {
    ui::Row(plate->GetComponent<eng::RectTransform>(), {.spacing = 30});
    for (auto& picture : plate->ImgList) {
      picture->GetComponent<eng::RectTransform>()->set_sizeDelta({220, 220});
      // The boxes are square, so a picture of another shape would be stretched without this.
      picture->preserveAspect = true;
    }
  }
}

// Styles the panel, then gathers the reward cells, however many the popup was built with, into one
// row.
void StyleLevelUp(Home::LevelUpPopup* p) {
  Backdrop(p);
  {
    const ui::StyleRow rows[] = {
        {"Panel", {.pos = {0, 60}, .size = {900, 1100}, .sprite = "home/popup_panel"}},
        {"Panel/Level",
         {.pos = {0, 240}, .size = {700, 100}},
         ui::TextStyle{.fontSize = 64, .bold = true}},
        {"Panel/Avatar", {.pos = {0, 400}, .size = {200, 200}}},
        {"Panel/ButtonContinue",
         {.name = "ContinueButton",
          .pos = {0, -280},
          .size = {460, 150},
          .sprite = "scenes/button"}}};
    // The continue button is renamed here, yet the code below still reaches it, because the
    // popup's field holds the object and not its name.
    ui::StyleLook(p->transform(), rows);
  }
  ui::Label(p->_panel.get(), {.name = "Title", .pos = {0, 460}, .size = {800, 100}},
            {.text = "Level up!", .fontSize = 72, .color = Color{1, 0.45f, 0.6f, 1}, .bold = true});
  ButtonLabel(p->_continueButton.get(), "Continue", 52);
  // The reward cells in a row.
  eng::RectTransform* cells =
      ui::Rect(p->_panel.get(), {.name = "Cells", .pos = {0, -40}, .size = {840, 240}});
  // With the home scene's four cells the row takes 4 * 190 + 3 * 20 = 820 of its 840 width. A
  // fifth cell would need a wider row or narrower cells.
  ui::Row(cells, {.spacing = 20});
  for (auto& item : p->_levelUpItems) {
    eng::RectTransform* cell = item->GetComponent<eng::RectTransform>();
    // The row lays out its own children only, so each cell has to move under it. The popup still
    // finds the cells through _levelUpItems.
    cell->SetParent(cells, false);
    {
      // These paths start at the cell, not at the popup, and the row with an empty path styles the
      // cell itself.
      const ui::StyleRow rows[] = {{"", {.size = {190, 230}, .sprite = "home/reward_cell"}},
                                   {"Icon", {.pos = {0, 20}, .size = {140, 140}}},
                                   {"Coin",
                                    {.pos = {0, -80}, .size = {180, 56}},
                                    ui::TextStyle{.fontSize = 40, .bold = true}}};
      ui::StyleLook(cell, rows);
    }
  }
}

// Styles the name input and its two buttons, then gives the popup the pair of sprites it needs to
// show whether the name can be confirmed.
void StyleRename(PopupRename* p) {
  Backdrop(p);
  {
    const ui::StyleRow rows[] = {
        {"Panel", {.pos = {0, 200}, .size = {880, 620}, .sprite = "home/popup_panel"}},
        {"Panel/Input", {.pos = {0, 40}, .size = {700, 120}, .sprite = "home/input"}},
        {"Panel/Input/Text",
         {.size = {660, 110}},
         ui::TextStyle{.fontSize = 48, .alignment = eng::TextAnchor::MiddleLeft}},
        {"Panel/ButtonConfirm",
         {.name = "RenameConfirmButton",
          .pos = {0, -180},
          .size = {420, 140},
          .sprite = "scenes/button"}},
        {"Panel/ButtonClose",
         {.name = "RenameCloseButton",
          .pos = {-20, -20},
          .size = {100, 100},
          .anchor = {1, 1},
          .sprite = "common/close"}}};
    ui::StyleLook(p->transform(), rows);
  }
  ui::Label(p->_panel.get(), {.name = "Title", .pos = {0, 210}, .size = {700, 90}},
            {.text = "New name", .fontSize = 56, .bold = true});
  ButtonLabel(p->_confirmButton.get(), "OK", 52);
  ButtonLabel(p->_closeButton.get(), "X", 52);
  // This is the sprite the confirm button's row already shows, so the button looks the same until
  // the grey one is put in.
  p->_interactiveSprite = Pic("scenes/button");
  p->_unInteractiveSprite = Pic("home/button_grey");
}

// Does not go through Backdrop: this popup has its own Dim child, so the root and the dim are both
// set to the reference size, and the dim can stay apart from the panel in front of it.
void StyleProfile(ProfilePopup* p) {
  {
    // ButtonName must be renamed before the row for its Name text, whose path already goes through
    // ProfileNameButton.
    const ui::StyleRow rows[] = {
        {"", {.size = {eng::kReferenceWidth, eng::kReferenceHeight}}},
        {"Dim",
         {.name = "ProfileDim",
          .size = {eng::kReferenceWidth, eng::kReferenceHeight},
          .sprite = "home/dim"}},
        {"Panel", {.pos = {0, 80}, .size = {900, 1200}}},
        {"Panel/Container", {.size = {900, 1200}, .sprite = "home/popup_panel"}},
        {"Panel/Container/Avatar", {.pos = {0, 340}, .size = {260, 260}}},
        {"Panel/Container/ButtonName",
         {.name = "ProfileNameButton",
          .pos = {0, 110},
          .size = {620, 120},
          .sprite = "home/input"}},
        {"Panel/Container/ProfileNameButton/Name",
         {.size = {580, 110}},
         ui::TextStyle{.fontSize = 52, .bold = true}},
        {"Panel/Container/ButtonClose",
         {.name = "ProfileCloseButton",
          .pos = {-20, -20},
          .size = {100, 100},
          .anchor = {1, 1},
          .sprite = "common/close"}},
        {"Panel/Container/SettingPanel", {.pos = {0, -260}, .size = {760, 220}}}};
    ui::StyleLook(p->transform(), rows);
  }
  ButtonLabel(p->_closeButton.get(), "X", 52);
  ui::Label(p->_container.get(), {.name = "Title", .pos = {0, 530}, .size = {700, 90}},
            {.text = "Profile", .fontSize = 60, .bold = true});
  ui::Label(p->_container.get(), {.name = "SettingsTitle", .pos = {0, -110}, .size = {700, 70}},
            {.text = "Settings", .fontSize = 44, .bold = true});
  SettingPanel* settings = p->_settingPanel.get();
  // The row places the three switches, so their styles below give no position. They take 3 * 200 +
  // 2 * 40 = 680 of the panel's 760 width.
  ui::Row(settings->GetComponent<eng::RectTransform>(), {.spacing = 40});
  // Ties each switch to its object name and its two sprites, so one loop can style all three and a
  // pair cannot get mixed up between buttons.
  struct Switch {
    SettingButton* button;
    const char* name;
    const char* on;
    const char* off;
  };
  for (const Switch& s :
       {Switch{settings->_soundButton.get(), "SoundButton", "home/sound_on", "home/sound_off"},
        Switch{settings->_musicButton.get(), "MusicButton", "home/music_on", "home/music_off"},
        Switch{settings->_vibrateButton.get(), "VibrateButton", "home/vibrate_on",
               "home/vibrate_off"}}) {
    // Starts with the on picture. The same name is looked up again for _onSprite, so the first
    // look and the on state agree.
    ui::Style(s.button->GetComponent<eng::RectTransform>(),
              {.name = s.name, .size = {200, 200}, .sprite = s.on});
    s.button->_onSprite = Pic(s.on);
    s.button->_offSprite = Pic(s.off);
  }
}

// Styles the fixed parts of the popup and also its MissionItem template, so it has to run before
// rows are made from that template.
void StyleMissions(DailyMission::PopupDailyMissions* p) {
  Backdrop(p);
  {
    // The MissionItem rows address the template under the popup's root, not rows in the list;
    // their places are relative to one mission row.
    const ui::StyleRow rows[] = {
        {"Header",
         {.pos = {0, -120}, .size = {900, 160}, .anchor = {0.5f, 1}, .sprite = "home/header"}},
        {"Panel", {.pos = {0, 0}, .size = {900, 1300}, .sprite = "home/popup_panel"}},
        {"Panel/Scroll", {.size = {860, 1240}}},
        {"Panel/Scroll/Content", {.size = {860, 1240}}},
        {"Blank", {.pos = {0, 120}, .size = {900, 80}, .anchor = {0.5f, 0}}},
        {"ButtonClose",
         {.name = "MissionsCloseButton",
          .pos = {-40, -140},
          .size = {100, 100},
          .anchor = {1, 1},
          .sprite = "common/close"}},
        {"MissionItem", {.size = {840, 180}, .sprite = "home/mission_row"}},
        {"MissionItem/Icon", {.pos = {20, 0}, .size = {130, 130}, .anchor = {0, 0.5f}}},
        {"MissionItem/Description",
         {.pos = {170, -20}, .size = {420, 60}, .anchor = {0, 1}},
         ui::TextStyle{.fontSize = 34, .alignment = eng::TextAnchor::MiddleLeft}},
        {"MissionItem/Reward",
         {.pos = {170, -90}, .size = {200, 50}, .anchor = {0, 1}},
         ui::TextStyle{.fontSize = 36, .bold = true, .alignment = eng::TextAnchor::MiddleLeft}},
        {"MissionItem/ProgressBar",
         {.pos = {170, 24}, .size = {400, 30}, .anchor = {0, 0}, .sprite = "home/xp_fill"}},
        {"MissionItem/Progress",
         {.pos = {580, 24}, .size = {90, 30}, .anchor = {0, 0}},
         ui::TextStyle{.fontSize = 28}},
        {"MissionItem/ButtonReceive",
         {.name = "ClaimMissionButton", .pos = {-20, 0}, .size = {180, 110}, .anchor = {1, 0.5f}}}};
    ui::StyleLook(p->transform(), rows);
  }
  ui::Label(p->_header.get(), {.name = "Title", .size = {800, 140}},
            {.text = "Daily missions", .fontSize = 60, .bold = true});
  ButtonLabel(p->btnClose.get(), "X", 52);
  // Rows are 180 high with gaps of 14, so six take 6 * 180 + 5 * 14 = 1150 of the 1240 high view.
  // A seventh needs 1344 and runs past it.
  ui::Column(p->contentRect.get(), {.spacing = 14, .alignment = eng::TextAnchor::UpperCenter});
  // The template again, now through the popup's field. What is set on it here is what a row made
  // from it starts with.
  DailyMission::MissionItem* row = p->missionItemPrefab.get();
  row->_receivedSprite = Pic("scenes/button");
  row->_notReceivedSprite = Pic("home/button_grey");
  // Starts blank, so no leftover progress shows before a mission's own numbers are written.
  row->progressText->text = "";
  ButtonLabel(row->receiveButton.get(), "Claim", 40);
}

// Places the switches, the language picker and the privacy button, then fills in the pictures for
// both states of each switch.
void StyleSettings(PopupSetting* p) {
  Backdrop(p);
  {
    // The switches sit at x -240, 0 and 240 and are 200 wide, which leaves gaps of 40. Each is
    // renamed before its Icon row, whose path uses the new name. The language title reaches from
    // -220 to 220 and the arrows begin at 250 on either side, so a long language name has 30 to
    // spare before it meets them.
    const ui::StyleRow rows[] = {
        {"Panel", {.pos = {0, 80}, .size = {880, 900}, .sprite = "home/popup_panel"}},
        {"Panel/ButtonMusic",
         {.name = "SettingMusicButton", .pos = {-240, 120}, .size = {200, 200}}},
        {"Panel/SettingMusicButton/Icon", {.size = {120, 120}}},
        {"Panel/ButtonSound", {.name = "SettingSoundButton", .pos = {0, 120}, .size = {200, 200}}},
        {"Panel/SettingSoundButton/Icon", {.size = {120, 120}}},
        {"Panel/ButtonVibrate",
         {.name = "SettingVibrateButton", .pos = {240, 120}, .size = {200, 200}}},
        {"Panel/SettingVibrateButton/Icon", {.size = {120, 120}}},
        {"Panel/ButtonClose",
         {.name = "SettingsCloseButton",
          .pos = {-20, -20},
          .size = {100, 100},
          .anchor = {1, 1},
          .sprite = "common/close"}},
        {"Panel/ButtonLanguageLeft",
         {.pos = {-300, -140}, .size = {100, 100}, .sprite = "home/arrow_left"}},
        {"Panel/ButtonLanguageRight",
         {.pos = {300, -140}, .size = {100, 100}, .sprite = "home/arrow_right"}},
        {"Panel/LanguageTitle",
         {.pos = {0, -140}, .size = {440, 90}},
         ui::TextStyle{.text = "English", .fontSize = 44, .bold = true}},
        {"Panel/ButtonPrivacy",
         {.pos = {0, -320}, .size = {420, 110}, .sprite = "home/button_grey"}}};
    ui::StyleLook(p->transform(), rows);
  }
  ui::Label(p->_panel.get(), {.name = "Title", .pos = {0, 360}, .size = {700, 90}},
            {.text = "Settings", .fontSize = 60, .bold = true});
  ButtonLabel(p->_closeButton.get(), "X", 52);
  ButtonLabel(p->_privacyButton.get(), "Privacy", 40);
  // The rows above give the switches and their icons no sprite, because the picture depends on the
  // setting. Each switch has its own pair of icons, while _buttonOn and _buttonOff are shared by
  // all three.
  p->_musicOnSprite = Pic("home/music_on");
  p->_musicOffSprite = Pic("home/music_off");
  p->_soundOnSprite = Pic("home/sound_on");
  p->_soundOffSprite = Pic("home/sound_off");
  p->_vibrateOnSprite = Pic("home/vibrate_on");
  p->_vibrateOffSprite = Pic("home/vibrate_off");
  p->_buttonOn = Pic("home/switch_on");
  p->_buttonOff = Pic("home/switch_off");
}

// The two coin popups: a panel with a title, a message and their two buttons.
void StyleCoinPopup(eng::Component* popup, eng::Button* close, eng::Button* action,
                    const char* title, const char* message, const char* actionLabel,
                    const char* closeName, const char* actionName) {
  // Comes first, as in the other popups that use it, so the dim is on the root and the panel's
  // contents are drawn in front.
  Backdrop(popup);
  {
    const ui::StyleRow rows[] = {
        {"Panel", {.pos = {0, 120}, .size = {880, 820}, .sprite = "home/popup_panel"}}};
    ui::StyleLook(popup->transform(), rows);
  }
  // Used unchecked below, so a popup passed to this helper must have a child called Panel directly
  // under its root.
  eng::Transform* panel = popup->transform()->Find("Panel");
  // The buttons arrive as pointers, so the two popups need to share no child name but Panel. The
  // caller's names keep the buttons of one popup distinct from those of the other.
  ui::Style(close->GetComponent<eng::RectTransform>(), {.name = closeName,
                                                        .pos = {-20, -20},
                                                        .size = {100, 100},
                                                        .anchor = {1, 1},
                                                        .sprite = "common/close"});
  ui::Style(action->GetComponent<eng::RectTransform>(),
            {.name = actionName, .pos = {0, -270}, .size = {480, 150}, .sprite = "scenes/button"});
  ButtonLabel(close, "X", 52);
  ButtonLabel(action, actionLabel, 46);
  // From the top, the title covers y 350 to 250, the message -35 to -145 and the action button
  // -195 to -345. The space from 250 down to -35 is left for the picture each caller adds.
  ui::Label(panel, {.name = "Title", .pos = {0, 300}, .size = {760, 100}},
            {.text = title, .fontSize = 60, .bold = true});
  // With bestFit a longer message is shrunk into the 760 by 110 box instead of spilling over the
  // button below.
  ui::Label(panel, {.name = "Message", .pos = {0, -90}, .size = {760, 110}},
            {.text = message, .fontSize = 42, .bestFit = true});
}

// Adds the item's picture and its price to the shared coin popup look. The helper runs first and
// sizes the panel that these are placed in.
void StylePurchase(Home::PurchaseItemPopup* p) {
  StyleCoinPopup(p, p->_closeButton.get(), p->_purchaseButton.get(), "Buy this item?", "", "Buy",
                 "PurchaseCloseButton", "PurchaseBuyButton");
  {
    const ui::StyleRow rows[] = {{"Panel/Icon", {.pos = {0, 110}, .size = {240, 240}}},
                                 {"Panel/Coin",
                                  {.pos = {30, -90}, .size = {300, 90}},
                                  ui::TextStyle{.fontSize = 60, .bold = true}}};
    ui::StyleLook(p->transform(), rows);
  }
  // Shares y -90 with the Panel/Coin price, which is centred at 30 and not at 0 to make room for
  // this icon on its left.
  ui::Rect(p->_panel.get(), {.name = "CoinIcon",
                             .pos = {-110, -90},
                             .size = {80, 80},
                             .sprite = "money/coin",
                             .raycast = false});
}

// The 1000 in the message and on the button is plain text, so a change to the amount the player
// gets has to be repeated in both strings.
void StyleNotEnough(NotEnoughMoneyPopup* p) {
  StyleCoinPopup(p, p->_closeButton.get(), p->_purchaseButton.get(), "Not enough coins",
                 "Watch a video to get 1000 coins!", "Get 1000", "NotEnoughCloseButton",
                 "NotEnoughVideoButton");
  // Fills the gap the helper leaves: 240 high around y 110, it covers 230 to -10, clear of the
  // title at 250 and the message at -35.
  ui::Rect(p->_panel.get(), {.name = "Coins",
                             .pos = {0, 110},
                             .size = {240, 240},
                             .sprite = "money/coin_pile",
                             .raycast = false});
}

// The title and the confirm button stand on the dim itself, outside the list's panel, which is why
// the title is white.
void StyleLanguage(Home::PopupLanguage* p) {
  Backdrop(p);
  {
    // The list covers y 410 to -110, so the title, from 555 to 445, stays above it and the confirm
    // button, from -155 to -305, stays below. A taller list needs both moved.
    const ui::StyleRow rows[] = {
        {"List", {.pos = {0, 150}, .size = {800, 520}, .sprite = "home/popup_panel"}},
        {"ButtonConfirm",
         {.name = "LanguageConfirmButton",
          .pos = {0, -230},
          .size = {460, 150},
          .sprite = "scenes/button"}},
        {"List/LanguageCell", {.size = {700, 130}, .sprite = "home/language_cell"}},
        {"List/LanguageCell/Flag", {.pos = {30, 0}, .size = {130, 90}, .anchor = {0, 0.5f}}},
        {"List/LanguageCell/Region",
         {.pos = {190, 0}, .size = {440, 110}, .anchor = {0, 0.5f}},
         ui::TextStyle{.fontSize = 52, .bold = true, .alignment = eng::TextAnchor::MiddleLeft}},
        {"List/LanguageCell/Selected",
         {.pos = {-30, 0},
          .size = {80, 80},
          .anchor = {1, 0.5f},
          .sprite = "home/check",
          .raycast = false}}};
    ui::StyleLook(p->transform(), rows);
  }
  ui::Label(p->transform(), {.name = "Title", .pos = {0, 500}, .size = {900, 110}},
            {.text = "Choose your language", .fontSize = 60, .color = kWhite, .bold = true});
  ButtonLabel(p->_btnConfirm.get(), "Confirm", 52);
  // Find gives a plain Transform while the column needs a RectTransform, hence the cast. Three
  // cells take 3 * 130 + 2 * 20 = 430, so with the padding of 50 they end at 480 of the panel's
  // 520.
  ui::Column(dynamic_cast<eng::RectTransform*>(p->transform()->Find("List")),
             {.spacing = 20, .alignment = eng::TextAnchor::UpperCenter, .padding = 50});
}

// The wheel: a dimmed screen, the spin button's label centred, the close button clear of the
// money panel, and the slices as coloured petals, each naming its prize.
const ui::StyleRow kWheelLook[] = {
    {"CloseButton",
     {.name = "WheelCloseButton",
      .pos = {-430, 700},
      .size = {110, 110},
      .sprite = "common/close"}},
    {"SpinButton", {.pos = {0, -520}, .size = {420, 160}, .sprite = "scenes/button"}},
    {"SpinButton/SpinLabel",
     {.size = {300, 140}},
     ui::TextStyle{.fontSize = 60, .color = kWhite, .bold = true}},
    {"CounterText",
     {.pos = {0, -380}, .size = {300, 80}},
     ui::TextStyle{.fontSize = 48, .bold = true}},
    {"BlankText",
     {.pos = {0, -660}, .size = {500, 80}},
     ui::TextStyle{.fontSize = 40, .color = kWhite, .bold = true}},
    {"CloseGiftButton/GiftBox/Prize",
     {.pos = {0, 60}, .size = {260, 260}, .sprite = "luckywheel/no_prize"}},
};
// The colour handed to each slice as its blink target: an even grey, so it darkens a slice without
// shifting its hue.
constexpr eng::Color kSliceBlink{0.55f, 0.55f, 0.55f, 1};

// Places the fixed widgets from kWheelLook, then shapes each slice and writes its prize. The table
// may be null, in which case the wheel is still styled but its slices stay unlabelled.
void StyleWheel(LuckyWheelPopup* p, const LuckyWheelConfigSO* table) {
  Backdrop(p);
  // Down the screen, the spin counter ends at y -420, the spin button covers -440 to -600 and the
  // blank text starts at -620, so each is 20 clear of the next.
  ui::StyleLook(p->transform(), kWheelLook);
  ButtonLabel(p->_btnClose.get(), "X", 52);
  // The pointer over the wheel's top, where the won slice comes to rest.
  ui::Rect(p->transform(), {.name = "Pointer",
                            .pos = {0, 560},
                            .size = {110, 110},
                            .sprite = "luckywheel/pointer",
                            .raycast = false});
  // Goes by the slices the popup really has and not by the table, so a table of another length
  // cannot lead to a missing node.
  for (size_t i = 0; i < p->_nodes.size(); ++i) {
    LuckyWheelNode* node = p->_nodes[i].get();
    eng::RectTransform* slice = node->_rectTransform.get();
    // A petal from the wheel's centre out, at the slice's angle.
    slice->set_pivot({0.5f, 0});
    // With its pivot at the bottom centre, the slice turns about the wheel's middle and reaches
    // 400 outwards from it.
    slice->set_sizeDelta({190, 400});
    // Slices 0, 2 and 4 take picture a, and 1, 3 and 5 picture b. Neighbours differ all the way
    // round only if the count is even; with an odd one the last and the first both get a.
    node->_pieceImage->SetSprite(i % 2 ? "luckywheel/slice_b" : "luckywheel/slice_a");
    // The slices are only pictures, so they must not catch taps.
    node->_pieceImage->raycastTarget = false;
    node->_targetColor = kSliceBlink;
    // Null when there is no table or it has fewer rows than the wheel has slices, so Configs is
    // never read past its end.
    const LuckyWheelRewardConfig* prize =
        table && i < table->Configs.size() ? &table->Configs[i] : nullptr;
    // No row gives an empty label, an item reads Gift, and anything else shows its amount as a
    // whole number: an amount of 250 reads 250, and a fraction would be cut off.
    std::string label = !prize ? ""
                        : prize->Reward == ELuckyWheelReward::Item
                            ? "Gift"
                            : std::to_string(static_cast<int>(prize->RewardAmount));
    // A child of the slice, so it turns with it. The slice's middle is 200 from the wheel's
    // centre, and 90 more puts the prize at 290, in the outer part of the petal.
    ui::Label(slice, {.name = "Prize", .pos = {0, 90}, .size = {170, 80}},
              {.text = label, .fontSize = 44, .bold = true});
  }
}

}  // namespace

// This and the next function open two of the looks to other scenes, since the styling functions
// above are visible in this file only.
void StyleSettingsPopup(PopupSetting* p) { StyleSettings(p); }
void StyleNotEnoughMoneyPopup(NotEnoughMoneyPopup* p) { StyleNotEnough(p); }

// Needs every popup already built, and none of the pointers may be null except wheelTable. Call it
// once per set of popups: the looks add labels and pictures as new children, so a second call
// would double them. Each step touches only its own popup.
void StyleHomePopups(const HomePopups& p) {
  StyleWheel(p.wheel, p.wheelTable);
  StylePrepare(p.prepare);
  StyleLevelUp(p.levelUp);
  StyleRename(p.rename);
  StyleProfile(p.profile);
  StyleMissions(p.missions);
  StyleSettings(p.settings);
  StylePurchase(p.purchase);
  StyleNotEnough(p.notEnoughMoney);
  StyleLanguage(p.language);
}

// Builds the bubble at the first call and hands the same one to later callers, so a change made to
// the returned object shows in every feed that uses it.
eng::GameObject* CommentBubbleTemplate() {
  static eng::Ref<eng::GameObject> bubble;
  // Tests the reference and not a separate flag, so the template is built again whenever the
  // reference is empty.
  if (bubble) return bubble.get();
  eng::GameObject* t = eng::Engine::Current().CreateTemplate("CommentBubble");
  auto* rect = t->AddComponent<eng::RectTransform>();
  // Anchors and pivot are all at the lower left, so a bubble's position counts from that corner of
  // its parent and a change of size grows it to the right and upwards.
  rect->set_anchorMin({0, 0});
  rect->set_anchorMax({0, 0});
  rect->set_pivot({0, 0});
  rect->set_sizeDelta({640, 100});
  auto* control = t->AddComponent<CommentControl>();
  control->rect = rect;
  eng::RectTransform* layout = ui::Rect(rect, {.name = "Layout",
                                               .pos = {110, 0},
                                               .size = {420, 90},
                                               .anchor = {0, 0.5f},
                                               .sprite = "home/comment_viewer"});
  // The bubble's background starts as the viewer's sprite. The control gets this image along with
  // both sprites below, so it can change the look for the streamer.
  control->_layoutImage = layout->gameObject()->GetComponent<eng::Image>();
  control->layout_txt = layout;
  control->txt_content =
      ui::AddText(ui::Full(layout, "Text"), {.fontSize = 32, .color = ui::kInk, .bestFit = true});
  eng::RectTransform* pop =
      ui::Rect(rect, {.name = "Pop", .pos = {10, 0}, .size = {90, 90}, .anchor = {0, 0.5f}});
  // Holds the avatar's rect and not a scale value. The avatar image is added to the same object,
  // so scaling this rect scales the picture with it.
  control->_localScale = pop;
  control->img_avatar = ui::AddImage(pop, "", kWhite, false);
  control->_viewerRectSprite = Pic("home/comment_viewer");
  control->_streamerRectSprite = Pic("home/comment_streamer");
  control->widthScaleText = 20;
  control->widthMaxScaleText = 520;
  // Stored only once every field is wired, so the shared reference never points to a half-built
  // bubble.
  bubble = t;
  return t;
}

}  // namespace GameScenes
