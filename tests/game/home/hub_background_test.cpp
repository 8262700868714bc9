#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/home/decor/decor_controller.h"
#include "game/home/hub/background_control.h"
#include "tests/game/core/decor_run.h"
#include "tests/support/temp_dir.h"

using namespace eng;

namespace {

// The home background and the full-width sprites cover the view's width (10.8 units) from
// whatever scale the scene gave them, and never narrow a sprite wider than the view.
TEST(HomeBackground, FitsTheViewFromAnyStartingScale) {
  TempDir tmp{"background"};
  ScopedLogCapture log;
  DecorRun run(tmp.path, R"({"CategoryAssets":[]})");
  run.engine.CreateGameObject("Camera")->AddComponent<Camera>();
  constexpr float kView = 10.8f;
  struct Case {
    float spritePixels;
    float startScaleX;
    float drawnWidth;  // world units, once fitted
  };
  const Case cases[] = {
      {540, 1, kView},      // half the view: doubled
      {360, 2, kView},      // narrower than the view even at its scale: widened to fit
      {1080, 0.5f, kView},  // shrunk by the scene: back to the view's width, not twice it
      {1600, 1, 16},        // wider: kept
  };
  const std::pair<const char*, std::function<void(GameObject*)>> kinds[] = {
      {"BackgroundControl", [](GameObject* go) { go->AddComponent<BackgroundControl>(); }},
      {"FullWidthSprite", [](GameObject* go) { go->AddComponent<Decor::FullWidthSprite>(); }},
  };
  for (const auto& [kind, add] : kinds)
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << kind << " " << c.spritePixels << " at " << c.startScaleX);
      Sprite sprite;
      sprite.size = {c.spritePixels, 100};
      GameObject* go = run.engine.CreateGameObject("Backdrop");
      go->transform()->set_localScale({c.startScaleX, 1, 1});
      go->AddComponent<SpriteRenderer>()->set_sprite(&sprite);
      add(go);
      run.Step(1.0 / 60);
      EXPECT_NEAR(sprite.worldSize().x * go->transform()->localScale().x, c.drawnWidth, 1e-3);
      GameObject::Destroy(go);
      run.Step(1.0 / 60);
    }
}

}  // namespace
