#pragma once
#include <array>
#include <string_view>

#include "game/core/ui/ui_manager.h"

namespace Decor {
class DecorPanel;
}

namespace Home {

// The screen that the Home scene's ways back lead to: the hub (JellyHome) or the older home
// screen, whichever the scene was built with. The mode choice's Back, the lucky wheel's close,
// the daily login's close and the scene's controller reach "the home screen" only through here,
// so neither layout reaches for a screen its scene does not hold.
struct CurrentHomeScreen {
  static constexpr std::array<std::string_view, 2> kKeys{"JellyHome", "HomeScreen"};

  // The home screen of `ui`; null when it holds neither.
  static ScreenBase* Get(IUIManager* ui);
  // Shows it (OnShow); null when there is none.
  static ScreenBase* Show(IUIManager* ui);
  // The decor sheet the home screen hosts; null when there is none.
  static Decor::DecorPanel* DecorPanel(IUIManager* ui);
};

}  // namespace Home
