/*
 * Finds the home screen by trying a fixed list of keys in order and taking the first one the UI
 * manager returns a screen for. The other lookups build on that result and give null without one.
 */
#include "game/home/common/current_home_screen.h"

#include "game/home/decor/decor_panel.h"

namespace Home {

ScreenBase* CurrentHomeScreen::Get(IUIManager* ui) {
  if (!ui) return nullptr;
  for (std::string_view key : kKeys)
    if (ScreenBase* screen = ui->ScreenByKey(key)) return screen;
  return nullptr;
}

ScreenBase* CurrentHomeScreen::Show(IUIManager* ui) {
  ScreenBase* screen = Get(ui);
  // The screen is shown by its type name, not by the key that found it.
  return screen ? ui->ShowScreenByKey(screen->TypeName()) : nullptr;
}

Decor::DecorPanel* CurrentHomeScreen::DecorPanel(IUIManager* ui) {
  ScreenBase* screen = Get(ui);
  return screen ? screen->gameObject()->GetComponentInChildren<Decor::DecorPanel>(true) : nullptr;
}

}  // namespace Home
