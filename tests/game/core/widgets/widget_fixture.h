/*
 * Gives widget tests a running engine, a log capture and a canvas, along with helpers that
 * simulate time and pointer input. Input is queued and then consumed by stepping one frame, after
 * which a test can read component state or the labels drawn. Time advances only through these
 * steps, at 60 frames per second.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/draw_list_module.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"

// A root canvas, boxes placed by their centre in screen pixels (bottom-left origin, y up) and a
// pointer driven through Input, one transition per frame.
struct WidgetTest : ::testing::Test {
  // Declared first: members are built in order, so the engine exists before the canvas is created
  // and is destroyed after it.
  eng::Engine engine;
  eng::ScopedLogCapture log;
  eng::Canvas* canvas = eng::UI::CreateCanvas("Canvas");

  // Both anchors sit at the parent's lower-left corner and the pivot is in the middle, so `center`
  // is measured from that corner. A null parent means the canvas.
  eng::RectTransform* Box(const char* name, eng::Transform* parent, eng::Vector2 center,
                          eng::Vector2 size) {
    eng::RectTransform* rt = eng::UI::CreateElement(name, parent ? parent : canvas->transform());
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0.5f, 0.5f});
    rt->set_anchoredPosition(center);
    rt->set_sizeDelta(size);
    rt->gameObject()->AddComponent<eng::Image>();
    return rt;
  }
  // Input counts y from the top, so y is flipped: 0 at the bottom becomes kReferenceHeight.
  static eng::Vector2 TopLeft(eng::Vector2 p) { return {p.x, eng::kReferenceHeight - p.y}; }
  void Frame() { engine.Step(1.0 / 60); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // The press is processed within this call's frame, so that frame already counts towards the time
  // held.
  void Down(eng::Vector2 p) {
    eng::Input::Get().QueuePointerDown(TopLeft(p));
    Frame();
  }
  void Move(eng::Vector2 p) {
    eng::Input::Get().QueuePointerMove(TopLeft(p));
    Frame();
  }
  void Up(eng::Vector2 p) {
    eng::Input::Get().QueuePointerUp(TopLeft(p));
    Frame();
  }
  // Text labels drawn this frame.
  std::vector<eng::DrawCommand> Labels() {
    std::vector<eng::DrawCommand> out;
    for (auto& c : eng::DrawList::Get().Build())
      if (c.kind == eng::DrawCommand::Text) out.push_back(c);
    return out;
  }
};
