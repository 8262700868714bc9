// UI cost: a hit test over a populated canvas (the walk of the UI tree plus the point tests), and
// an idle frame of a screen of buttons deep in nested panels, with its heap allocations.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/render/draw_list_module.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"

namespace {

using namespace eng;

// 25 panels of 19 buttons each (an image and a button per element): 500 elements in all.
void BuildScreen() {
  Canvas* canvas = UI::CreateCanvas("Canvas");
  for (int p = 0; p < 25; ++p) {
    RectTransform* panel = UI::CreateElement("panel", canvas->transform());
    panel->set_anchorMin({0, 0});
    panel->set_anchorMax({0, 0});
    panel->set_pivot({0, 0});
    panel->set_sizeDelta({200, 380});
    panel->set_anchoredPosition({float(p % 5) * 210, float(p / 5) * 390});
    panel->gameObject()->AddComponent<Image>();
    for (int i = 0; i < 19; ++i) {
      RectTransform* b = UI::CreateElement("button", panel);
      b->set_anchorMin({0, 0});
      b->set_anchorMax({0, 0});
      b->set_pivot({0, 0});
      b->set_sizeDelta({180, 18});
      b->set_anchoredPosition({10, float(i) * 20});
      b->gameObject()->AddComponent<Image>();
      b->gameObject()->AddComponent<Button>();
    }
  }
}

void BM_UIRaycast500(benchmark::State& state) {
  Engine engine;
  BuildScreen();
  engine.Step(1.0 / 60);
  EventSystem& es = EventSystem::Get();
  Vector2 p{530, 1000};
  for (auto _ : state) {
    auto hits = es.RaycastAll(p);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_UIRaycast500)->Unit(benchmark::kMicrosecond);

constexpr int kColumns = 6, kButtonsPerColumn = 10, kDepth = 8;

// 60 buttons (image, button, label) eight levels below the canvas: six columns of nested panels,
// each with a canvas group near its top, as a real screen's popups and panels nest them.
void BuildDeepButtons() {
  Canvas* canvas = UI::CreateCanvas("Canvas");
  for (int col = 0; col < kColumns; ++col) {
    Transform* parent = canvas->transform();
    for (int level = 1; level < kDepth; ++level) {
      RectTransform* panel = UI::CreateElement("panel", parent);
      panel->StretchToParent();
      if (level == 1) panel->set_anchoredPosition({float(col) * 180, 0});
      if (level == 2) panel->gameObject()->AddComponent<CanvasGroup>();
      parent = panel;
    }
    for (int i = 0; i < kButtonsPerColumn; ++i) {
      RectTransform* b = UI::CreateElement("button", parent);
      b->set_anchorMin({0, 0});
      b->set_anchorMax({0, 0});
      b->set_sizeDelta({160, 80});
      b->set_anchoredPosition({90, 100 + float(i) * 100});
      b->gameObject()->AddComponent<Image>();
      b->gameObject()->AddComponent<Button>();
      RectTransform* label = UI::CreateElement("label", b);
      label->StretchToParent();
      label->gameObject()->AddComponent<Text>()->text = "Button label " + std::to_string(i);
    }
  }
}

// One frame with nothing happening; a window's frame adds the draw list ("draw_allocs").
void BM_IdleFrame60DeepButtons(benchmark::State& state) {
  Engine engine;
  BuildDeepButtons();
  engine.Step(1.0 / 60);
  bench::AllocationScope frames;
  for (auto _ : state) engine.Step(1.0 / 60);
  const uint64_t frameAllocs = frames.count();
  std::vector<DrawCommand> cmds;
  for (int i = 0; i < 3; ++i) DrawList::Get().Build(cmds);  // the kept storage settles
  bench::AllocationScope draws;
  for (int i = 0; i < 10; ++i) {
    engine.Step(1.0 / 60);
    DrawList::Get().Build(cmds);
  }
  const uint64_t drawAllocs = draws.count();  // before the counters allocate their entries
  state.counters["allocs_per_frame"] =
      static_cast<double>(frameAllocs) / static_cast<double>(state.iterations());
  state.counters["draw_allocs"] = static_cast<double>(drawAllocs) / 10;
  state.counters["buttons"] = kColumns * kButtonsPerColumn;
}
// Target: under 10 microseconds median, no allocation.
BENCHMARK(BM_IdleFrame60DeepButtons)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
