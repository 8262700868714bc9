/*
 * Specialises the frame's in-game screen for the jelly game by choosing its music and playing it
 * at volume 1.
 */
#pragma once
#include "game/making/frame/screen_in_game.h"
#include "game/making/jelly/item_panel.h"
#include "game/making/jelly/mission_popup.h"
#include "game/making/jelly/progress.h"

namespace Jelly {

class ScreenInGame : public Making::ScreenInGame {
  ENG_COMPONENT(ScreenInGame, "Jelly.ScreenInGame")
 public:
  EMusic Music() const override { return EMusic::bgm_jelly; }
  float MusicVolume() const override { return 1; }
};

}  // namespace Jelly
