/*
 * Runs the game's scenes frame by frame, with preferences and saves in a folder of the test's own.
 * Construction opens a run; calling Close and then Open starts a later run over the same saved
 * files.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "engine/ui/widgets.h"
#include "game/core/services/ads_bridge.h"
#include "game/scenes/game_scenes.h"
#include "sdk/sim_config.h"

// A run of the game's own scenes on a simulated clock, saving into a temporary data folder.
struct GameRun : ::testing::Test {
  std::filesystem::path dir;
  std::unique_ptr<eng::Engine> engine;
  eng::ScopedLogCapture log;

  GameRun() {
    dir = std::filesystem::temp_directory_path() /
          ("snack-scenes-" + std::to_string(::getpid()) + "-" +
           std::to_string(reinterpret_cast<uintptr_t>(this)));
    // A process id and address can recur, so leftovers are cleared first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Open();
  }
  ~GameRun() override {
    // Quitting writes records into the folder, so it must come before the removal.
    Close();
    std::filesystem::remove_all(dir);
  }
  void Open(SceneNames target = SceneNames::Home) {
    eng::PlayerPrefs::Open(dir);
    AdServices::Reset();
    // These roads are about scenes: no start-up ad covers the home.
    sdk::SimConfig::ResetToDefaults();
    // Each Open restores the defaults, so a test wanting this ad sets it afterwards.
    sdk::SimConfig::Current().appOpen.fill = false;
    engine = std::make_unique<eng::Engine>();
    engine->app().persistentDataPath = dir.string();
    engine->app().deviceUniqueIdentifier = "test-device";
    GameScenes::RegisterGameScenes(*engine, target);
  }
  // The quit sequence, as the application ends.
  void Close() {
    // Makes a repeated Close harmless, as when the destructor follows a test's own.
    if (!engine) return;
    engine->Quit();
    engine.reset();
    eng::PlayerPrefs::Close();
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame: 0.2 seconds gives 12 steps.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine->Step(1.0 / 60);
  }
  std::string Active() { return engine->scenes().GetActiveScene()->name(); }
  void Click(const std::string& objectName) {
    eng::GameObject* go = engine->FindGameObject(objectName);
    ASSERT_NE(go, nullptr) << objectName << " in " << Active();
    // Invokes the handler directly, without a raycast, so a covered button still responds.
    go->GetComponent<eng::Button>()->onClick.Invoke();
  }
};
