#pragma once
// The jelly road played over and over for hours of simulated time, in process, to watch the heap
// of a long session. The game starts on a folder holding a player who has played for a while
// (tests/flows/data/full_home), with the simulated SDKs as they ship (ads fill and show). Each
// round is the second-game road: Live, Jelly, Play, the six jelly steps, the live show eaten
// bite by bite, Claim, home. Unlike a timed script it waits for what a long session puts in
// the way (interstitials, the native full-screen ad, the level-up, the rating prompt) and goes
// on once a person could.
#include <malloc.h>

#include <fmt/format.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/script.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/culture.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/prefs.h"
#include "engine/platform/random.h"
#include "engine/ui/widgets.h"
#include "game/scenes/game_scenes.h"
#include "sdk/network.h"
#include "sdk/sim_config.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace jelly_loop {

namespace fs = std::filesystem;

// Bytes of heap the program holds now (the sanitizer's count when it owns the heap).
inline size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

class Session {
 public:
  // `folder` is emptied and filled with `state` (a folder of saved data, may be empty).
  Session(const fs::path& folder, const fs::path& state, int fps)
      : folder_(folder), dt_(1.0 / fps) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    if (!state.empty()) fs::copy(state, folder_, fs::copy_options::recursive);
    sdk::SimConfig::ResetToDefaults();
    eng::Clock::SetFixed({2026, 1, 1, 9, 0, 0});
    eng::PlayerPrefs::Open(folder_);
    engine_ = std::make_unique<eng::Engine>();
    eng::AppState& app = engine_->app();
    app.persistentDataPath = folder_.string();
    app.deviceUniqueIdentifier = eng::DeviceId::LoadOrCreate(folder_);
    app.headless = true;
    app.targetFrameRate = fps;
    eng::Random::SetSeed(app.seed);
    sdk::SimNetwork::Start();
    GameScenes::StartPlan plan = GameScenes::PlanStart("Loading");
    GameScenes::RegisterGameScenes(*engine_, plan.loadingTarget);
    engine_->scenes().LoadScene(plan.firstScene);
  }
  ~Session() {
    engine_->Quit();
    eng::PlayerPrefs::Flush();
    engine_.reset();
    eng::PlayerPrefs::Close();
    eng::Clock::UseSystem();
    sdk::SimConfig::ResetToDefaults();
    fs::remove_all(folder_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  double now() const { return engine_->time().unscaledTime; }
  const std::string& trouble() const { return trouble_; }

  // One round from the home back to the home; false (with trouble()) when it got stuck.
  bool Round() {
    return Tap("LiveButton", 30) && TapIfShown("JellyButton", 3) && Tap("PlayButton", 20) &&
           Scene("Jelly", 20) &&
           // Mold, then flavour (its pour takes 3.5 s).
           Tap("ItemCell0", 10) && Tap("NextButton", 5) && Tap("ItemCell0", 15) &&
           Tap("NextButton", 5) &&
           // The fan flies in after the pour; held and dragged it fills the bar. Three taps on
           // the upturned mold then drop the jelly onto the plate, and the toppings come.
           Gesture(5,
                   "+0 down 540 710\n+1.5 move 600 700\n+3 move 520 730\n+4 up 540 710\n"
                   "+6.5 tap 540 430\n+7 tap 540 430\n+7.5 tap 540 430\n",
                   "ItemCell0") &&
           Tap("ItemCell0", 15) && Tap("NextButton", 5) && Tap("ItemCell1", 60) &&
           Tap("NextButton", 5) &&
           // The glitter, shaken sideways, until the completed screen.
           Gesture(1.5,
                   "+0 down 540 900\n+1 move 640 900\n+2 move 440 900\n+3 move 640 900\n"
                   "+4 move 440 900\n+6 up 540 900\n",
                   "StartLiveButton") &&
           TapIfShown("BtnClose", 4) && Tap("StartLiveButton", 15) && Scene("Livestream", 20) &&
           // Each cup is held at the mouth until its three bites are eaten, until the completed
           // popup shows (under the rating prompt, at times).
           Gesture(1,
                   "+0 down 690 1263\n+0.3 move 690 1100\n+0.6 move 690 863\n+1.5 move 691 863\n"
                   "+2.5 move 690 863\n+3.5 move 691 863\n+4.5 move 690 863\n+5.5 up 690 863\n"
                   "+6.5 down 900 1263\n+6.8 move 800 1100\n+7.1 move 690 863\n"
                   "+8 move 691 863\n+9 move 690 863\n+10 move 691 863\n+11 move 690 863\n"
                   "+12 up 690 863\n",
                   "ClaimButton", true) &&
           Tap("ClaimButton", 20) && Scene("Home", 40);
  }

  // Plays on, with nothing tapped, for that many seconds.
  void Idle(double seconds) {
    const double end = now() + seconds;
    while (now() + 1e-9 < end) Frame();
  }

 private:
  // Steps one frame; the local clock follows in whole seconds as the runner's does.
  void Frame() {
    engine_->Step(dt_);
    clockPending_ += dt_;
    if (clockPending_ >= 1.0) {
      eng::Clock::Advance(1);
      clockPending_ -= 1.0;
    }
  }

  // A person could tap it now, and a button of that name would take the tap.
  bool Reachable(std::string_view name) const {
    if (!app::ScriptPlayer::DefaultLocator(name).point) return false;
    const eng::GameObject* go = engine_->FindGameObject(name);
    const eng::Selectable* button = go ? go->GetComponent<eng::Selectable>() : nullptr;
    return !button || button->IsInteractable();
  }

  // Takes away what a long session puts over the road, as a person would: the native ad's close
  // once it shows, the level-up's Continue, the rating prompt (a tap beside it). Interstitials
  // close by themselves.
  void ClearTheWay() {
    for (const char* name : {"CloseButton", "ContinueButton", "BtnClose"})
      if (Reachable(name)) {
        PlayNow(fmt::format("+0 tap-object {}\n", name));
        return;
      }
    if (Scene() == "Livestream" && !AdShown() && Covered("ClaimButton"))
      PlayNow("+0 tap 540 200\n");
  }

  // A full-screen ad is up: the SDK's (it closes by itself) or the game's native one.
  static bool AdShown() {
    return app::ScriptPlayer::DefaultLocator("AdBackdrop").point ||
           app::ScriptPlayer::DefaultLocator("PopupNativeFullScreen").point;
  }

  static bool Covered(std::string_view name) {
    return app::ScriptPlayer::DefaultLocator(name).refusal.find("covers") != std::string::npos;
  }

  std::string Scene() const {
    const eng::Scene* s = engine_->scenes().GetActiveScene();
    return s ? s->name() : std::string();
  }

  // Waits for the object (clearing the way), then taps it. `limit` 0: only if reachable now.
  bool Tap(std::string_view name, double limit) {
    const double end = now() + limit;
    for (;;) {
      if (!WaitFor([&] { return Reachable(name); }, std::max(0.0, end - now()), name)) return false;
      if (limit <= 0) break;
      // What has just come into reach may still be flying in: a person taps once it has landed,
      // and looks again if something came over it meanwhile.
      Idle(kLanding);
      if (Reachable(name)) break;
    }
    return Play(0, fmt::format("+0 tap-object {}\n", name)) && (Idle(0.5), true);
  }
  bool TapIfShown(std::string_view name, double limit) {
    const double end = now() + limit;
    while (now() < end && !Reachable(name)) Frame();
    return Reachable(name) ? Tap(name, 0) : true;
  }
  bool Scene(std::string_view name, double limit) {
    return WaitFor([&] { return Scene() == name && !engine_->scenes().loadPending(); }, limit,
                   name);
  }

  bool WaitFor(const std::function<bool()>& ready, double limit, std::string_view what) {
    const double end = now() + limit;
    int frame = 0;
    while (!ready()) {
      if (now() > end) {
        trouble_ = fmt::format("{} not reached by {:.1f} s (scene {}: {})", what, now(), Scene(),
                               app::ScriptPlayer::DefaultLocator(what).refusal);
        return false;
      }
      if (++frame % 15 == 0) ClearTheWay();
      Frame();
    }
    return true;
  }

  // Plays a gesture (as Play does) until `next` is within reach, a few times at most: an ad or
  // a step still flying in may have taken part of it.
  // `orCovered`: it is enough that it shows under something.
  bool Gesture(double after, std::string_view lines, std::string_view next,
               bool orCovered = false) {
    auto there = [&] { return Reachable(next) || (orCovered && Covered(next)); };
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (!Play(after, lines)) return false;
      const double end = now() + 5;
      while (now() < end && !there()) Frame();
      if (there()) return true;
    }
    trouble_ = fmt::format("the gesture before {} did not lead to it by {:.1f} s (scene {})", next,
                           now(), Scene());
    return false;
  }

  // Once nothing is in the way, waits `after` seconds and plays the lines ("+<seconds> <line>",
  // seconds from then) to their end.
  bool Play(double after, std::string_view lines) {
    if (!WaitFor([] { return !AdShown(); }, 60, "the end of an ad")) return false;
    Idle(after);
    return PlayNow(lines);
  }
  bool PlayNow(std::string_view lines) {
    std::string text;
    const double start = now();
    double last = start;
    for (size_t at = 0; at < lines.size();) {
      const size_t end = lines.find('\n', at);
      std::string_view line = lines.substr(at, end - at);
      at = end + 1;
      const size_t space = line.find(' ');
      const double t = start + std::stod(std::string(line.substr(1, space - 1)));
      last = std::max(last, t);
      text += fmt::format("at {:.4f} {}\n", t, line.substr(space + 1));
    }
    app::ScriptParse parsed = app::ParseScript(text, "jelly loop");
    if (!parsed.script) {
      trouble_ = parsed.error;
      return false;
    }
    app::ScriptPlayer player(*engine_, std::move(*parsed.script));
    while (now() < last + 3 * dt_) {
      player.BeforeFrame();
      Frame();
    }
    player.Finish();
    if (!player.failures().empty()) {
      trouble_ = player.failures().front();
      return false;
    }
    return true;
  }

  static constexpr double kLanding = 0.8;
  fs::path folder_;
  double dt_;
  double clockPending_ = 0;
  std::unique_ptr<eng::Engine> engine_;
  std::string trouble_;
};

// The heap of one long session on a folder holding `state`.
struct HeapFigures {
  int rounds = 0;
  size_t warm = 0;  // at the first round's start after the warm-up
  size_t end = 0;   // at the end of the session
  double endSeconds = 0;
  std::string trouble;  // what stopped a round, if one got stuck
  long growth() const { return static_cast<long>(end) - static_cast<long>(warm); }
};

inline HeapFigures PlayLongSession(const fs::path& folder, const fs::path& state, int fps,
                                   double warmUpSeconds, double sessionSeconds) {
  HeapFigures f;
  Session game(folder, state, fps);
  game.Idle(11);  // the loading, then the home as it settles
  while (game.now() < sessionSeconds) {
    if (!f.warm && game.now() >= warmUpSeconds) f.warm = HeapInUse();
    if (!game.Round()) {
      f.trouble = fmt::format("round {}: {}", f.rounds + 1, game.trouble());
      return f;
    }
    ++f.rounds;
  }
  f.end = HeapInUse();
  f.endSeconds = game.now();
  return f;
}

}  // namespace jelly_loop
