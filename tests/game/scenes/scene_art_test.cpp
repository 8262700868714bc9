// What the built scenes put on the screen: every drawing they show renders, and no picture shows
// a stand-in label naming its asset (a missing sprite's name, a skeleton's "name animation skin",
// a dish or a topping written on a box).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_list_module.h"
#include "engine/render/sprite.h"
#include "game/core/config/scene_layout.h"
#include "tests/game/scenes/game_run.h"

namespace {

// Labels that are words of the screen (a sign, a praise, a button's caption, a hint), not the
// name of what the picture is.
const std::set<std::string, std::less<>> kScreenWords = {
    // the home and its popups
    "Snack Stream", "tap", "TAP", "Aa", "!", "Lucky\nWheel", "Sound", "Sound\noff", "Music",
    "Music\noff", "Vibrate", "Vibrate\noff", "<", ">", "✓", "Snacks & Drinks", "LOCK", "▶", "EN",
    "$", "$$", "$$$", "300", "600", "Watch AD",
    // the live show's viewers, by their initials
    "A", "B", "C", "D",
    // the supermarket's sign on its snack machine
    "FREE SNACK",
    // the job's praise
    "Perfect!", "Great!", "Well done!",
    // the cooking games' buttons and hints
    "Order", "Set", "Tap the dough"};

struct Visit {
  std::string_view scene;
  Games::JobKind job = Games::JobKind::Toppings;
  std::vector<std::string> taps;  // buttons pressed one after another, a second apart
};

struct SceneArt : GameRun {
  std::set<std::string> faults;
  std::set<std::string> drawn;

  void Look(std::string_view scene) {
    for (const eng::DrawCommand& cmd : eng::DrawList::Get().Build()) {
      const eng::Sprite* sprite = cmd.kind == eng::DrawCommand::Shape ? cmd.sprite : nullptr;
      if (!sprite) continue;
      if (!sprite->art().empty()) {
        if (sprite->Picture())
          drawn.insert(sprite->name);
        else
          faults.insert(std::string(scene) + ": " + sprite->name + " cannot be drawn");
      } else if (cmd.drawLabel && !sprite->label.empty() && !kScreenWords.contains(sprite->label)) {
        faults.insert(std::string(scene) + ": " + sprite->name + " shows '" + sprite->label + "'");
      }
    }
  }
  void Play(const Visit& visit) {
    const Games::SceneLayout saved = Games::SceneLayout::Current();
    Games::SceneLayout layout = saved;
    layout.job = visit.job;
    Games::SceneLayout::SetCurrent(layout);
    engine->scenes().LoadScene(std::string(visit.scene));
    for (int i = 0; i < 8; ++i) {
      Seconds(0.5);
      Look(visit.scene);
    }
    for (const std::string& tap : visit.taps) {
      if (eng::GameObject* go = engine->FindGameObject(tap);
          go && go->activeInHierarchy() && go->GetComponent<eng::Button>())
        go->GetComponent<eng::Button>()->onClick.Invoke();
      else
        faults.insert(std::string(visit.scene) + ": no " + tap + " to press");
      for (int i = 0; i < 6; ++i) {
        Seconds(0.5);
        Look(visit.scene);
      }
    }
    Games::SceneLayout::SetCurrent(saved);
  }
};

TEST_F(SceneArt, BuiltScenesShowDrawingsAndNoAssetNames) {
  const Visit visits[] = {
      {.scene = "Home"},
      {.scene = "Livestream"},
      {.scene = "Supermarket", .taps = {"OpenDoorButton"}},
      {.scene = "Restaurant"},
      {.scene = "JobGame", .taps = {"StartButton"}},
      {.scene = "JobGame", .job = Games::JobKind::Quiz, .taps = {"StartButton"}},
      {.scene = "Dalgona"},
      {.scene = "Jelly"},
      {.scene = "BubbleTeaGame"},
      {.scene = "BurgerGame"},
      {.scene = "Pizza"},
  };
  for (const Visit& visit : visits) Play(visit);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
  // The figures and the things handled are drawings: the streamer, a product, a customer.
  // The visits reached the pictures of each place.
  for (const char* name :
       {"skeleton/character", "market/cola_pack", "restaurant/ramen", "job/icon_thach",
        "skeleton/job_customer", "job/quiz_apple", "dalgona/stove"})
    EXPECT_TRUE(drawn.contains(name)) << name;
}

}  // namespace
