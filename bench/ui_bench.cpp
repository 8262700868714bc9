// UI hit test over a populated canvas: the walk of the UI tree plus the point tests.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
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

}  // namespace

BENCHMARK_MAIN();
