/*
 * Turns a timed text script into queued input, engine state changes and checks. ParseScript splits
 * the text and ParseLine turns a line into a ScriptLine through the kCommands table; the first
 * error ends the parse. ScriptPlayer then walks the lines with next_: in BeforeFrame,
 * ContinueGestures first moves or releases what earlier lines began, then Run starts the lines now
 * due. Failed checks gather in failures_ without stopping the run, and Finish accounts for the
 * lines left over.
 */
#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/dump.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#ifdef SNACK_HAVE_UI
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#endif

namespace app {

namespace {

enum class Args { None, Point, Drag, Text, ObjectDrag, Wheel };
struct CommandInfo {
  std::string_view name;
  ScriptOp op;
  Args args;
};
// ParseLine searches this table by name and NameOf by op, so a new ScriptOp needs a row here. The
// Args value picks the branch that reads the arguments.
constexpr CommandInfo kCommands[] = {
    {"tap", ScriptOp::Tap, Args::Point},
    {"down", ScriptOp::Down, Args::Point},
    {"move", ScriptOp::Move, Args::Point},
    {"up", ScriptOp::Up, Args::Point},
    {"drag", ScriptOp::Drag, Args::Drag},
    {"back", ScriptOp::Back, Args::None},
    {"pause", ScriptOp::Pause, Args::None},
    {"resume", ScriptOp::Resume, Args::None},
    {"quit", ScriptOp::Quit, Args::None},
    {"tap-object", ScriptOp::TapObject, Args::Text},
    {"drag-object", ScriptOp::DragObject, Args::ObjectDrag},
    {"expect-scene", ScriptOp::ExpectScene, Args::Text},
    {"expect-text", ScriptOp::ExpectText, Args::Text},
    {"dump", ScriptOp::Dump, Args::None},
    {"offline", ScriptOp::Offline, Args::None},
    {"online", ScriptOp::Online, Args::None},
    {"type", ScriptOp::Type, Args::Text},
    {"wheel", ScriptOp::Wheel, Args::Wheel},
};

std::string_view NameOf(ScriptOp op) {
  for (auto& c : kCommands)
    if (c.op == op) return c.name;
  return "?";
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

struct ParseError {
  std::string message;
};

// Reads whitespace-separated words off the front of a line.
struct Words {
  std::string_view rest;
  std::string_view Next() {
    // Past the last word this gives an empty view, which callers read as a missing argument or, at
    // the end of ParseLine, as nothing left over.
    rest = Trim(rest);
    size_t end = 0;
    while (end < rest.size() && !IsSpace(rest[end])) ++end;
    std::string_view w = rest.substr(0, end);
    rest.remove_prefix(end);
    return w;
  }
  double Number(std::string_view what) {
    std::string_view w = Next();
    if (w.empty()) throw ParseError{fmt::format("missing number for {}", what)};
    double v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // from_chars stops at the first character it cannot use without reporting an error, so the end
    // check is what rejects "1.5s". It also accepts "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v))
      throw ParseError{fmt::format("bad number '{}' for {}", w, what)};
    return v;
  }
  eng::Vector2 Point(std::string_view x, std::string_view y) {
    // Braces evaluate left to right, so X is taken from the line before Y; ordinary call arguments
    // would not promise that order.
    eng::Vector2 p{static_cast<float>(Number(x)), static_cast<float>(Number(y))};
    // The edges count as inside: 0 and the full reference width or height both pass.
    if (p.x < 0 || p.x > eng::kReferenceWidth || p.y < 0 || p.y > eng::kReferenceHeight)
      throw ParseError{fmt::format("point {} {} is outside the {} x {} screen", p.x, p.y,
                                   eng::kReferenceWidth, eng::kReferenceHeight)};
    return p;
  }
};

ScriptLine ParseLine(std::string_view text) {
  Words w{text};
  if (w.Next() != "at") throw ParseError{"expected 'at <seconds> <command>'"};
  ScriptLine l;
  l.at = w.Number("the time");
  if (l.at < 0) throw ParseError{"the time cannot be negative"};
  std::string_view name = w.Next();
  if (name.empty()) throw ParseError{"missing command"};
  auto cmd = std::find_if(std::begin(kCommands), std::end(kCommands),
                          [&](const CommandInfo& c) { return c.name == name; });
  if (cmd == std::end(kCommands)) throw ParseError{fmt::format("unknown command '{}'", name)};
  l.op = cmd->op;
  switch (cmd->args) {
    case Args::None:
      break;
    case Args::Point:
      l.from = l.to = w.Point("X", "Y");
      break;
    case Args::Drag:
      l.from = w.Point("X1", "Y1");
      l.to = w.Point("X2", "Y2");
      l.seconds = w.Number("SECONDS");
      if (l.seconds <= 0) throw ParseError{"the drag needs a positive number of seconds"};
      break;
    case Args::Wheel:
      l.from = l.to = w.Point("X", "Y");
      l.notches = w.Number("NOTCHES");
      if (l.notches == 0) throw ParseError{"the wheel needs a turn other than 0"};
      break;
    case Args::ObjectDrag:
      l.text = std::string(w.Next());
      if (l.text.empty()) throw ParseError{"drag-object needs an object name"};
      l.to = w.Point("X", "Y");
      l.seconds = w.Number("SECONDS");
      if (l.seconds <= 0) throw ParseError{"the drag needs a positive number of seconds"};
      break;
    case Args::Text: {
      // Takes the whole remainder, so text with spaces needs no quotes. Quotes preserve outer
      // spaces: "  hi " in quotes keeps them, while unquoted it becomes hi. A lone quote mark is
      // shorter than 2 and stays as text; an empty pair of quotes becomes empty and is refused
      // below.
      std::string_view rest = Trim(w.rest);
      if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        rest = rest.substr(1, rest.size() - 2);
      if (rest.empty()) throw ParseError{fmt::format("{} needs a name or text", name)};
      l.text = std::string(rest);
      // The text was read without Next(), so it must be dropped here or the check for extra words
      // would reject it.
      w.rest = {};
      break;
    }
  }
  // Leftover words are errors: "at 1 tap 10 20 30" fails on the 30.
  if (std::string_view extra = w.Next(); !extra.empty())
    throw ParseError{fmt::format("unexpected '{}' after {}", extra, name)};
  return l;
}

// Edit distance, to list the texts closest to one that was expected.
size_t Distance(std::string_view a, std::string_view b) {
  // One row of the edit-distance table, reused for successive characters of a. After pass i,
  // row[j] is the cost of turning the first i characters of a into the first j of b. For "cat" and
  // "cart" the last cell is 1, one insertion.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diag = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // Keeps the previous pass's value before it is overwritten; the next column needs it as its
      // diagonal.
      size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

// Slack for rounding in accumulated frame times: a line at 0.1 still runs when the clock reads
// 0.09999999999, instead of a frame late.
constexpr double kTimeEpsilon = 1e-9;

// The first `bytes` of a text, cut on a character boundary.
std::string_view Head(std::string_view s, size_t bytes) {
  // Returning early also keeps s[bytes] in range below. UTF-8 continuation bytes have the form
  // 10xxxxxx, so the cut moves back until it stands before a byte that starts a character: a
  // two-byte character cut at 1 gives an empty view, not half a character.
  if (s.size() <= bytes) return s;
  while (bytes > 0 && (static_cast<unsigned char>(s[bytes]) & 0xC0) == 0x80) --bytes;
  return s.substr(0, bytes);
}

// Texts in failure messages: long ones are cut, saying how long they were.
constexpr size_t kShownChars = 120, kRankedChars = 256;
std::string Brief(std::string_view s) {
  // A 300-byte text comes out as at most its first 120 bytes followed by "... (300 bytes)".
  if (s.size() <= kShownChars) return std::string(s);
  return fmt::format("{}... ({} bytes)", Head(s, kShownChars), s.size());
}

}  // namespace

ScriptParse ParseScript(std::string_view text, const std::string& file) {
  ScriptParse out;
  Script script{file, {}};
  int number = 0;
  // A final newline leaves the text empty and ends the loop, so it adds no extra line.
  while (!text.empty() || number == 0) {
    size_t nl = text.find('\n');
    std::string_view raw = text.substr(0, nl);
    // Without a newline nl is npos, and nl + 1 would wrap to 0 and read the same line again for
    // ever.
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    // Counted before blank and # lines are skipped, so error messages match the line numbers in
    // the file.
    ++number;
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    try {
      ScriptLine l = ParseLine(line);
      l.line = number;
      // Equal times are allowed and run in file order. BeforeFrame stops at the first line not yet
      // due, so an earlier time further down would be held up.
      if (!script.lines.empty() && l.at < script.lines.back().at)
        throw ParseError{
            fmt::format("time {} is before the previous line's {}", l.at, script.lines.back().at)};
      script.lines.push_back(std::move(l));
    } catch (const ParseError& e) {
      out.error = fmt::format("{}:{}: {}", file, number, e.message);
      return out;
    }
  }
  // Set only once the whole text has parsed; after an error the caller gets no partial script.
  out.script = std::move(script);
  return out;
}

ScriptParse LoadScript(const std::string& path) {
  eng::FileRead file = eng::Files::Read(path, {.maxBytes = kMaxScriptBytes, .regularOnly = false});
  if (file.status == eng::FileRead::Status::TooLarge)
    return {std::nullopt, fmt::format("{}: the script is {}", path, file.error)};
  if (!file.ok())
    return {std::nullopt, fmt::format("{}: cannot read the script{}", path,
                                      file.error.empty() ? "" : " (" + file.error + ")")};
  return ParseScript(file.bytes, path);
}

// ---- default probes ----

TapReach ScriptPlayer::DefaultLocator(std::string_view name) {
  // Of several active objects of that name, the first a person could tap; else why the first
  // could not be.
  std::optional<TapReach> first;
  // Depth-first walk with an explicit stack. Roots and children are pushed in reverse so that they
  // pop in hierarchy order, which decides what "first" means among objects sharing a name.
  std::vector<eng::GameObject*> stack;
  auto roots = eng::Engine::Current().AllRoots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    eng::GameObject* g = stack.back();
    stack.pop_back();
    // Skipping here also skips the whole subtree, since children are pushed further down.
    if (!g->activeSelf() || g->IsDestroyPending()) continue;
    if (g->name() == name) {
      TapReach r = ReachForTap(g);
      if (r.point) return r;
      // Keeps the first refusal but goes on searching, as a later object of the same name may be
      // reachable.
      if (!first) first = std::move(r);
    }
    auto& ch = g->transform()->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  return first ? *first : ReachForTap(nullptr);
}

std::vector<std::string> ScriptPlayer::DefaultTexts() {
  std::vector<std::string> out;
  auto& engine = eng::Engine::Current();
  auto add = [&](const eng::Component* c, const std::string& text) {
    if (c->isActiveAndEnabled() && !text.empty()) out.push_back(text);
  };
#ifdef SNACK_HAVE_UI
  // UI texts as the UI pass draws them: a disabled canvas or a transparent group hides them.
  std::vector<eng::UISystem::Node> nodes;
  eng::UISystem::Get().CollectNodes(nodes);
  for (const auto& n : nodes)
    if (auto* t = dynamic_cast<const eng::Text*>(n.graphic); t && n.alpha * t->color.a > 0)
      add(t, t->text);
#endif
  // World texts follow the UI texts, and this order also settles ties in expect-text's list of
  // closest texts.
  for (auto* t : engine.FindObjectsOfType<eng::TextMesh>()) add(t, t->text);
  return out;
}

// ---- player ----

ScriptPlayer::ScriptPlayer(eng::Engine& engine, Script script, Locator locate, TextProbe texts)
    : engine_(engine),
      script_(std::move(script)),
      locate_(std::move(locate)),
      texts_(std::move(texts)) {}

void ScriptPlayer::Fail(const ScriptLine& l, const std::string& what) {
  // Records and logs but does not throw, so callers must leave their own case after calling it.
  failures_.push_back(fmt::format("{}:{}: {}", script_.file, l.line, what));
  eng::Log::Error("{}", failures_.back());
}

void ScriptPlayer::BeforeFrame() {
  if (stopped_) return;
  double now = engine_.time().unscaledTime;
  // Runs before new lines start, so a gesture begun in this frame is first advanced in the next
  // one.
  ContinueGestures(now);
  // stopped_ is tested again for each line because a quit line sets it inside Run.
  while (!stopped_ && next_ < script_.lines.size() && script_.lines[next_].at <= now + kTimeEpsilon)
    Run(script_.lines[next_++], now);
}

void ScriptPlayer::ContinueGestures(double now) {
  auto& input = eng::Input::Get();
  for (auto it = gestures_.begin(); it != gestures_.end();) {
    Gesture& g = *it;
    bool done = false;
    if (g.kind == Gesture::Drag) {
      // The release waits one call after the pointer arrives, so a frame passes with it at the
      // target. A drag from 1.0 s lasting 0.5 s is halfway at 1.25 s, arrives at 1.5 s and is
      // released on the following call.
      if (g.reachedEnd) {
        input.QueuePointerUp(g.to);
        done = true;
      } else {
        double f = (now - g.start) / g.seconds;
        g.reachedEnd = f >= 1 - kTimeEpsilon;
        // The last move uses g.to itself, so a late frame with f above 1 cannot overshoot the
        // target.
        input.QueuePointerMove(
            g.reachedEnd ? g.to : eng::Vector2::Lerp(g.from, g.to, static_cast<float>(f)));
      }
    } else if (--g.frames <= 0) {
      if (g.kind == Gesture::TapUp)
        input.QueuePointerUp(g.to);
      else
        input.QueueKey(eng::Key::Escape, false);
      done = true;
    }
    // erase returns the element that follows, so none is skipped; g must not be used after this.
    it = done ? gestures_.erase(it) : it + 1;
  }
}

void ScriptPlayer::Run(const ScriptLine& l, double now) {
  auto& input = eng::Input::Get();
  auto tap = [&](eng::Vector2 p) {
    input.QueuePointerDown(p);
    // The count of 2 drops once per later BeforeFrame, so the release comes two frames after the
    // press.
    gestures_.push_back({Gesture::TapUp, p, p, now, 0, 2});
  };
  switch (l.op) {
    case ScriptOp::Tap:
      tap(l.from);
      break;
    case ScriptOp::Down:
      // Adds no gesture: the pointer stays down until the script has its own up line.
      input.QueuePointerDown(l.from);
      break;
    case ScriptOp::Move:
      input.QueuePointerMove(l.from);
      break;
    case ScriptOp::Up:
      input.QueuePointerUp(l.from);
      break;
    case ScriptOp::Drag:
      input.QueuePointerDown(l.from);
      // frames stays 0 because drags end by time, through reachedEnd, not by countdown.
      gestures_.push_back({Gesture::Drag, l.from, l.to, now, l.seconds});
      break;
    case ScriptOp::Wheel:
      input.QueueWheel(l.from, {0, static_cast<float>(l.notches)});
      break;
    case ScriptOp::Back:
      input.QueueKey(eng::Key::Escape, true);
      // A count of 1 releases the key in the next BeforeFrame.
      gestures_.push_back({Gesture::KeyUp, {}, {}, now, 0, 1});
      break;
    case ScriptOp::Pause:
      engine_.SetPaused(true);
      break;
    case ScriptOp::Resume:
      engine_.SetPaused(false);
      break;
    case ScriptOp::Dump:
      LogDump(engine_);
      break;
    case ScriptOp::Quit:
      engine_.Quit();
      // Later lines do not run, even those with the same time, and gestures under way are no
      // longer continued. Finish reports the lines left.
      stopped_ = true;
      break;
    case ScriptOp::Offline:
    case ScriptOp::Online:
      engine_.app().internetReachability = l.op == ScriptOp::Offline
                                               ? eng::NetworkReachability::NotReachable
                                               : eng::NetworkReachability::ViaLocalArea;
      eng::Log::Info("Script: network {}", NameOf(l.op));
      break;
    case ScriptOp::Type: {
#ifdef SNACK_HAVE_UI
      auto* events = engine_.FindModule<eng::EventSystem>();
      // Text with no focused field is reported as a failure here and not queued. Builds without
      // the UI skip this check and queue it directly.
      if (!events || !events->focusedField()) {
        Fail(l, fmt::format("type {} failed: no text field has focus", Brief(l.text)));
        break;
      }
#endif
      input.QueueText(l.text);
      break;
    }
    case ScriptOp::TapObject: {
      // The position is looked up when the line runs, and press and release both use that point
      // even if the object moves in between.
      TapReach r = locate_(l.text);
      if (r.point)
        tap(*r.point);
      else
        Fail(l, fmt::format("tap-object {} failed: {}", l.text, r.refusal));
      break;
    }
    case ScriptOp::DragObject: {
      TapReach r = locate_(l.text);
      if (!r.point) {
        Fail(l, fmt::format("drag-object {} failed: {}", l.text, r.refusal));
        break;
      }
      // The drag starts where the object is now; from here on it follows the fixed path to l.to,
      // not the object.
      input.QueuePointerDown(*r.point);
      gestures_.push_back({Gesture::Drag, *r.point, l.to, now, l.seconds});
      break;
    }
    case ScriptOp::ExpectScene: {
      eng::Scene* s = engine_.scenes().GetActiveScene();
      // With no active scene the name compared is "none", so "expect-scene none" passes then.
      std::string active = s ? s->name() : std::string("none");
      if (active != l.text)
        Fail(l, fmt::format("expect-scene {} failed: active scene is {}", l.text, active));
      break;
    }
    case ScriptOp::ExpectText: {
      // Asked before this frame's step, so it sees what the previous step left. A match may be
      // part of a text: "Score" is found in "Score: 10".
      std::vector<std::string> shown = texts_();
      if (std::any_of(shown.begin(), shown.end(),
                      [&](const std::string& t) { return t.find(l.text) != std::string::npos; }))
        break;
      if (shown.empty()) {
        Fail(l, fmt::format("expect-text {} failed: no text is shown", Brief(l.text)));
        break;
      }
      // Ranked on their beginnings and each measured once, so long lines stay quick.
      std::vector<std::pair<size_t, std::string>> ranked;
      // Both sides are cut to 256 bytes, so one comparison fills at most 256 x 256 = 65,536 cells.
      for (const std::string& t : shown)
        ranked.emplace_back(Distance(Head(t, kRankedChars), Head(l.text, kRankedChars)), Brief(t));
      // Stable, so texts at equal distance keep the order in which they were collected.
      std::stable_sort(ranked.begin(), ranked.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      // The min matters when fewer than 5 texts are shown: resize would otherwise add empty
      // entries to the message.
      ranked.resize(std::min<size_t>(ranked.size(), 5));
      std::vector<std::string> closest;
      for (auto& r : ranked) closest.push_back(std::move(r.second));
      Fail(l, fmt::format("expect-text {} failed: closest texts shown: \"{}\"", Brief(l.text),
                          fmt::join(closest, "\", \"")));
      break;
    }
  }
}

void ScriptPlayer::Finish() {
  // The last step moved the clock on, so lines that became due in it get their turn before the
  // rest are reported. After a quit this returns at once.
  BeforeFrame();
  double end = engine_.time().unscaledTime;
  for (; next_ < script_.lines.size(); ++next_) {
    const ScriptLine& l = script_.lines[next_];
    std::string what = fmt::format("{} not reached: the run ended at {:.2f} s", NameOf(l.op), end);
    // A check that never ran counts as a failure, so a run that ends early cannot pass by skipping
    // it. Other commands give a warning and stay out of failures_.
    if (l.op == ScriptOp::ExpectScene || l.op == ScriptOp::ExpectText)
      Fail(l, what);
    else
      eng::Log::Warning("{}:{}: {}", script_.file, l.line, what);
  }
}

}  // namespace app
