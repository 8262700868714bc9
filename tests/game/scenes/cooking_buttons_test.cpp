/*
 * Drives the burger, pizza, bubble tea and jelly scenes through their real buttons and checks what
 * the player sees, hears and feels. Each test loads a scene, lets simulated time run, then reads
 * state from that scene's UI manager. Sound and haptic checks compare totals before and after a
 * press, so earlier calls don't matter. The popup and confetti tests are tables, and a final look
 * at the log confirms that no scene reported missing wiring.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/haptics.h"
#include "engine/render/particles.h"
#include "game/cooking/bubbletea/screen_complete.h"
#include "game/cooking/burger/burger_controller.h"
#include "game/cooking/burger/screens.h"
#include "game/cooking/pizza/pizza_ui.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/order/popup_mission.h"
#include "game/home/settings/popup_setting.h"
#include "game/making/jelly/screen_completed.h"
#include "tests/game/scenes/show_run.h"

namespace {

// The cooking scenes' settings and order buttons and the completion confetti, as the scenes build
// them, past the loading screen (so the run has a viewer's order).
struct CookingButtons : ShowRun {
  UIManager* Manager() { return Find<UIManager>(); }
  int Clicks() {
    // The cast is to a reference, so a run with a real audio backend throws here instead of
    // counting zero clicks.
    auto& backend =
        dynamic_cast<eng::NullAudioBackend&>(engine->GetModule<eng::AudioSystem>().backend());
    return static_cast<int>(std::ranges::count_if(backend.calls, [](const auto& c) {
      return c.op == eng::NullAudioBackend::Op::Play && c.clip == "click";
    }));
  }
  int LightImpacts() {
    const auto& calls = engine->GetModule<eng::Haptics>().calls();
    return static_cast<int>(std::ranges::count_if(
        calls, [](const auto& c) { return c.pattern == eng::HapticPattern::LightImpact; }));
  }
  // A popup counts as open above half opacity, so one still fading in reads as closed. Null also
  // reads as closed, which is why callers must check the pointer first or a missing popup would
  // pass as shut.
  static bool IsOpen(const PopupBase* p) {
    return p && p->CanvasGroup && p->CanvasGroup->alpha > 0.5f;
  }
};

// Each button plays one click with one light haptic and opens its own popup, over the game; the
// popup's close button shuts it, and the game's Next still answers.
TEST_F(CookingButtons, SettingsAndOrderOpenTheirPopupsAndClose) {
  struct Case {
    const char* scene;
    const char* button;
    bool opensSettings;  // else the order popup
    const char* close;
  };
  const Case cases[] = {
      {"BurgerGame", "SettingsButton", true, "SettingsCloseButton"},
      {"BurgerGame", "ButtonMission", false, "OrderCloseButton"},
      {"Pizza", "SettingsButton", true, "SettingsCloseButton"},
      {"Pizza", "ButtonMission", false, "OrderCloseButton"},
      {"BubbleTeaGame", "SettingsButton", true, "SettingsCloseButton"},
      {"BubbleTeaGame", "ButtonMission", false, "OrderCloseButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.button);
    Load(c.scene);
    ASSERT_EQ(Active(), c.scene);
    Seconds(0.5);
    // Fetched again for each row, because every row loads its scene anew.
    auto* settings = Manager()->GetPopup<PopupSetting>();
    auto* order = Manager()->GetPopup<Games::PopupMission>();
    ASSERT_TRUE(settings && order) << "both popups are in the scene's UI manager";
    EXPECT_FALSE(IsOpen(settings));
    EXPECT_FALSE(IsOpen(order));
    ASSERT_TRUE(Showing(c.button));
    // Baselines are taken right before the press, since both counters cover every call recorded so
    // far.
    const int clicks = Clicks(), haptics = LightImpacts();
    Click(c.button);
    Seconds(0.6);
    EXPECT_EQ(Clicks() - clicks, 1);
    EXPECT_EQ(LightImpacts() - haptics, 1);
    // Both popups are checked against the one flag: for a settings row, settings must be open and
    // order shut, so opening both fails.
    EXPECT_EQ(IsOpen(settings), c.opensSettings);
    EXPECT_EQ(IsOpen(order), !c.opensSettings);
    ASSERT_TRUE(Showing(c.close));
    Click(c.close);
    Seconds(1);
    EXPECT_FALSE(IsOpen(settings));
    EXPECT_FALSE(IsOpen(order));
  }
  EXPECT_FALSE(log.Contains(GameScenes::kNotWired));
}

// The burger's game goes on under a closed popup: its first step's Next comes and ends the step.
TEST_F(CookingButtons, TheBurgerPlaysOnAfterThePopups) {
  Load("BurgerGame");
  Click("SettingsButton");
  Seconds(0.6);
  Click("SettingsCloseButton");
  // Pressed with no wait after the settings popup's close button, so the order button must answer
  // straight away.
  Click("ButtonMission");
  Seconds(0.6);
  Click("OrderCloseButton");
  Seconds(1.5);
  ASSERT_TRUE(Showing("NextButton"));
  Click("NextButton");
  Seconds(1.2);
  // Steps count from 0, so 1 means the single press ended the bun step and went no further.
  EXPECT_EQ(BurgerGame::BurgerController::Instance()->CurrentStep(), 1);
}

// Every completion screen's confetti is wired, hidden from the start, and bursts when the screen
// shows.
TEST_F(CookingButtons, CompletionScreensHideThenPlayTheirConfetti) {
  struct Case {
    const char* scene;
    // Functions rather than pointers, because the objects exist only once the scene is loaded;
    // they also hide that the pizza's completion is a popup while the others are screens.
    std::function<eng::ParticleSystem*(UIManager*)> confetti;
    std::function<void(UIManager*)> show;
  };
  const Case cases[] = {
      {"BurgerGame",
       [](UIManager* m) { return m->GetScreen<BurgerGame::ScreenComplete>()->_confetti.get(); },
       [](UIManager* m) { m->ShowScreen<BurgerGame::ScreenComplete>(); }},
      {"Pizza",
       [](UIManager* m) { return m->GetPopup<Pizza::PopupPizzaCompleted>()->_confetti.get(); },
       [](UIManager* m) { m->ShowPopup<Pizza::PopupPizzaCompleted>(); }},
      {"Jelly",
       [](UIManager* m) { return m->GetScreen<Jelly::ScreenCompleted>()->_confetti.get(); },
       [](UIManager* m) { m->ShowScreen<Jelly::ScreenCompleted>(); }},
      {"BubbleTeaGame",
       [](UIManager* m) { return m->GetScreen<BubbleTeaGame::ScreenComplete>()->_confetti.get(); },
       [](UIManager* m) { m->ShowScreen<BubbleTeaGame::ScreenComplete>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Load(c.scene);
    ASSERT_EQ(Active(), c.scene);
    Seconds(0.5);
    eng::ParticleSystem* confetti = c.confetti(Manager());
    ASSERT_NE(confetti, nullptr);
    EXPECT_FALSE(confetti->gameObject()->activeInHierarchy());
    EXPECT_EQ(confetti->particleCount(), 0);
    c.show(Manager());
    // Active and playing are expected straight from the show call, before another frame runs;
    // particles are counted only after two frames.
    EXPECT_TRUE(confetti->gameObject()->activeInHierarchy());
    EXPECT_TRUE(confetti->isPlaying());
    Frames(2);
    EXPECT_GT(confetti->particleCount(), 0) << "the burst is out";
  }
  EXPECT_FALSE(log.Contains(GameScenes::kNotWired));
}

}  // namespace
