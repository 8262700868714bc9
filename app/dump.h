#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace app {

// One object on screen as a road script sees it.
struct DumpEntry {
  std::string path;  // names from the root down, "HomeCanvas/Panel/PlayButton"
  eng::Rect rect;    // reference pixels, top-left origin
  bool active = false;
  // A tap at the centre of the rectangle reaches it now: it takes taps (an enabled pointer
  // handler, a switched-on widget, or a collider in the world) and nothing covers that point.
  bool interactable = false;
};

// Whether a person could tap an object now, and where (top-left reference pixels): it is active,
// drawn (some picture of it or of its children has opacity above zero), its centre is on screen,
// and the topmost pointer target there is the object or one of its children. Otherwise `refusal`
// says why: not drawn, off screen, or what covers the point.
struct TapReach {
  std::optional<eng::Vector2> point;
  std::string refusal;
};
TapReach ReachForTap(eng::GameObject* go);

// The names from the root down to the object, "HomeCanvas/Panel/PlayButton".
std::string PathOf(const eng::GameObject* go);

// The objects of the active scene, then the kept-alive ones drawn over it (ads, overlays), in
// tree order. Only objects with a place on screen are listed: UI rectangles, world renderers
// and colliders; nameless objects are left out.
std::vector<DumpEntry> DumpObjects(eng::Engine& engine);

// "dump: <path> x=<x> y=<y> w=<w> h=<h> active=<0|1> interactable=<0|1>", whole pixels.
std::string FormatDumpEntry(const DumpEntry& e);

// Logs a header line ("dump at <seconds> s, scene <name>: <count> objects") and one line per
// object.
void LogDump(eng::Engine& engine);

}  // namespace app
