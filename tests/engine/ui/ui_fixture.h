/*
 * Base fixture for UI tests: it owns an engine with a root canvas, places elements by pixel, and
 * turns pointer gestures into queued input followed by engine steps. Gesture helpers take y-up
 * points and flip them just before queueing, while TopHit passes its point to the raycast
 * unflipped.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace uitest {
using namespace eng;

// A root canvas and helpers that place boxes in screen pixels (bottom-left origin) and drive the
// pointer through Input, one transition per frame.
struct UITest : ::testing::Test {
  // Declared before the canvas, so it is constructed first and destroyed last.
  Engine engine;
  ScopedLogCapture log;
  Canvas* canvas = UI::CreateCanvas("Canvas");

  // Anchors and pivot all sit at the bottom-left, so pos is the offset between the two corners and
  // sizeDelta is the size itself. A null parent means the root canvas.
  RectTransform* Box(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    RectTransform* rt = UI::CreateElement(name, parent ? parent : canvas->transform());
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    rt->set_anchoredPosition(pos);
    rt->set_sizeDelta(size);
    return rt;
  }
  Image* ImageBox(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    return Box(name, parent, pos, size)->gameObject()->AddComponent<Image>();
  }
  static Vector2 TopLeft(Vector2 p) { return {p.x, kReferenceHeight - p.y}; }
  void Frame() { engine.Step(1.0 / 60); }
  void Down(Vector2 p) {
    Input::Get().QueuePointerDown(TopLeft(p));
    Frame();
  }
  void Move(Vector2 p) {
    Input::Get().QueuePointerMove(TopLeft(p));
    Frame();
  }
  void Up(Vector2 p) {
    Input::Get().QueuePointerUp(TopLeft(p));
    Frame();
  }
  void Tap(Vector2 p) {
    Down(p);
    Up(p);
  }
  void Drag(Vector2 from, Vector2 to, int steps = 4) {
    Down(from);
    // The last step has t = 1, so the pointer reaches the target before the release.
    for (int i = 1; i <= steps; ++i) Move(Vector2::Lerp(from, to, float(i) / float(steps)));
    Up(to);
  }
  GameObject* TopHit(Vector2 p) {
    auto hits = EventSystem::Get().RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
  }
  std::vector<DrawCommand> Draws() {
    std::vector<DrawCommand> out;
    UISystem::Get().CollectDraws(out);
    return out;
  }
};

}  // namespace uitest
