#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"

class UIManager;
namespace eng {
class Button;
class RectTransform;
}

// What the home's popups share in drawing their look (each popup's Build draws its own).
namespace Home::PopupLook {

// A full-screen popup root over a dim backdrop that takes the taps behind it.
void Backdrop(eng::Component* popup);
// A text child on a button made without one.
void ButtonLabel(eng::Component* button, const std::string& label, int fontSize = 44);
const eng::Sprite* Pic(const char* name);

// The coin popups: a panel with a title, a message and their close and action buttons.
struct CoinPopupLook {
  const char* title;
  const char* message;
  const char* actionLabel;
  const char* closeName;
  const char* actionName;
};
void CoinPopup(eng::Component* popup, eng::RectTransform* panel, eng::Button* close,
               eng::Button* action, const CoinPopupLook& look);

}  // namespace Home::PopupLook
