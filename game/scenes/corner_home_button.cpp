// The way home in the top-left corner of the cooking scenes, with the audio icon's place under it.
#include "game/ads/audio_ads/audio_ad_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes::ui {

void AddCornerHomeButton(eng::Canvas* canvas) {
  Button(canvas->transform(),
         {.name = "HomeButton",
          .pos = {40, -40},
          .size = {200, 100},
          .anchor = {0, 1},
          .label = "Home",
          .fontSize = 40,
          .onClick = [] {
            Framework::AudioHelper::PlaySound(ESound::click);
            // The chain ends here: the foods made so far (kept alive) go, not drawn over the home.
            GameSession* session = nullptr;
            if (ServiceLocator::Global()->TryGet(session)) session->ReleaseFoods();
            ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(Games::GameConfig::HomeScene);
          }});
  // The audio icon's corner below it, clear of the completion banner too.
  AudioAnchor::Place(canvas, {40, -440});
}

}  // namespace GameScenes::ui
