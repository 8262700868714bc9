#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dump.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace app {

enum class ScriptOp {
  Tap,
  Down,
  Move,
  Up,
  Drag,
  Back,
  Pause,
  Resume,
  Quit,
  TapObject,
  DragObject,  // a drag from the centre of an object, found as tap-object finds it
  ExpectScene,
  ExpectText,
  Dump,
  Offline,  // the simulated network goes away / comes back (local network)
  Online,
  Type,  // text typed into the focused text field
  Wheel  // the mouse wheel turned at a point
};

// One timed line. Points are reference-screen pixels, top-left origin.
struct ScriptLine {
  int line = 0;
  double at = 0;  // seconds of real run time
  ScriptOp op = ScriptOp::Tap;
  eng::Vector2 from, to;
  double seconds = 0;  // drag length
  double notches = 0;  // wheel turn, > 0 away from the user
  std::string text;    // object name, scene name or text
};

struct Script {
  std::string file;
  std::vector<ScriptLine> lines;  // in time order
};

// A parsed script, or the first error as "<file>:<line>: <message>".
struct ScriptParse {
  std::optional<Script> script;
  std::string error;
};
ScriptParse ParseScript(std::string_view text, const std::string& file);
// Reads at most kMaxScriptBytes, so a pipe or device that never ends is refused quickly.
ScriptParse LoadScript(const std::string& path);
constexpr size_t kMaxScriptBytes = 1024 * 1024;

// Plays a script into the current engine: input through eng::Input, checks against the scenes
// and the texts on screen. Failures are logged as errors and counted; the run goes on.
class ScriptPlayer {
 public:
  // Where a person could tap the first active object of that name, or why they could not.
  using Locator = std::function<TapReach(std::string_view)>;
  // Texts shown by active text components.
  using TextProbe = std::function<std::vector<std::string>()>;
  static TapReach DefaultLocator(std::string_view name);
  static std::vector<std::string> DefaultTexts();

  ScriptPlayer(eng::Engine& engine, Script script, Locator locate = DefaultLocator,
               TextProbe texts = DefaultTexts);

  // Call before each engine.Step: continues gestures and runs the lines due by the run's time.
  void BeforeFrame();
  // Call after the last frame: runs what is due at the end and reports lines never reached.
  void Finish();
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  struct Gesture {
    enum Kind { TapUp, KeyUp, Drag } kind;
    eng::Vector2 from, to;
    double start = 0, seconds = 0;
    int frames = 0;  // frames until the release (taps, keys)
    bool reachedEnd = false;
  };
  void Run(const ScriptLine& l, double now);
  void Fail(const ScriptLine& l, const std::string& what);
  void ContinueGestures(double now);

  eng::Engine& engine_;
  Script script_;
  Locator locate_;
  TextProbe texts_;
  size_t next_ = 0;
  bool stopped_ = false;
  std::vector<Gesture> gestures_;  // taps, keys and drags under way
  std::vector<std::string> failures_;
};

}  // namespace app
