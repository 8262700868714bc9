/*
 * Draws the parts that the home's popups share: the dim backdrop, button labels and the whole coin
 * popup layout. CoinPopup creates neither the panel nor the buttons; it restyles those the caller
 * has built and adds the texts to them.
 */
#include "game/home/common/popup_look.h"

#include "engine/ui/widgets.h"
#include "uikit/ui_build.h"

namespace Home::PopupLook {

namespace ui = GameScenes::ui;

void Backdrop(eng::Component* popup) {
  auto* rt = popup->GetComponent<eng::RectTransform>();
  rt->StretchToParent();
  // A popup that already has an Image keeps it, so a second call adds no second backdrop.
  if (!popup->GetComponent<eng::Image>()) ui::AddImage(rt, "home/dim");
}

void ButtonLabel(eng::Component* button, const std::string& label, int fontSize) {
  ui::AddText(ui::Full(button->transform(), "Label"),
              {.text = label, .fontSize = fontSize, .color = eng::Color::white(), .bold = true});
}

const eng::Sprite* Pic(const char* name) { return eng::SpriteLibrary::Instance().Get(name); }

void CoinPopup(eng::Component* popup, eng::RectTransform* panel, eng::Button* close,
               eng::Button* action, const CoinPopupLook& look) {
  Backdrop(popup);
  ui::Style(panel, {.pos = {0, 120}, .size = {880, 820}, .sprite = "home/popup_panel"});
  // Anchored to the panel's top right corner and shifted 20 units inwards on both axes. The name
  // from `look` is applied too, so later searches by name need that one, not the name given at
  // building.
  ui::Style(close->GetComponent<eng::RectTransform>(), {.name = look.closeName,
                                                        .pos = {-20, -20},
                                                        .size = {100, 100},
                                                        .anchor = {1, 1},
                                                        .sprite = "common/close"});
  ui::Style(
      action->GetComponent<eng::RectTransform>(),
      {.name = look.actionName, .pos = {0, -270}, .size = {480, 150}, .sprite = "scenes/button"});
  ButtonLabel(close, "X", 52);
  ButtonLabel(action, look.actionLabel, 46);
  ui::Label(panel, {.name = "Title", .pos = {0, 300}, .size = {760, 100}},
            {.text = look.title, .fontSize = 60, .bold = true});
  ui::Label(panel, {.name = "Message", .pos = {0, -90}, .size = {760, 110}},
            {.text = look.message, .fontSize = 42, .bestFit = true});
}

}  // namespace Home::PopupLook
