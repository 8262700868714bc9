// Rasterizing a busy frame: 500 world sprites and 200 UI-like commands at 540 x 960.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_module.h"
#include "engine/render/rasterizer.h"
#include "engine/render/sprite_renderer.h"

namespace {

using namespace eng;

// The fixed starting state makes each run draw the same numbers, so two runs time the same scene.
// The state wraps modulo 2^32 by unsigned arithmetic.
struct Lcg {
  uint32_t s = 12345;
  // Keeps the top 24 bits and divides by 2^24, so the result lies in [0, 1). A float holds 24 bits
  // exactly, so the largest value cannot round up to 1.
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1 << 24);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

// Buttons, panels, labels and radial timers in canvas space.
class UiSource : public DrawSource {
 public:
  explicit UiSource(const Sprite* button) {
    Lcg rng{99};
    for (int i = 0; i < 200; ++i) {
      DrawCommand c;
      float w = rng.Range(120, 400), h = rng.Range(60, 160);
      // The size is drawn first because it bounds the position: with w = 400, x stays below about
      // 680, so the box ends inside the 1080-wide canvas.
      float x = rng.Range(0, 1080 - w), y = rng.Range(0, 1920 - h);
      c.corners[0] = {x, y};
      c.corners[1] = {x + w, y};
      c.corners[2] = {x + w, y + h};
      c.corners[3] = {x, y + h};
      // Integer division puts 50 commands on each of four layers: i = 49 gets the base key, i = 50
      // the base plus 1, i = 199 the base plus 3.
      c.sortKey = DrawList::kSourceSortBase + i / 50;
      if (i % 3 == 0) {
        c.kind = DrawCommand::Text;
        c.text = fmt::format("Score {}", i * 137);
        c.fontSize = 40;
      } else {
        c.sprite = button;
        c.color = {1, 1, 1, i % 4 == 1 ? 0.7f : 1.0f};
        // Multiples of three have already become text, so i = 2, 22 and 32 turn radial while 12
        // and 42 do not.
        if (i % 10 == 2) {
          c.fill = FillMethod::Radial360;
          c.fillAmount = 0.6f;
        }
      }
      cmds_.push_back(c);
    }
  }
  // Appends copies of commands prepared in the constructor, so a timed build pays for the copying
  // but not for making them.
  void CollectDraws(std::vector<DrawCommand>& out) override {
    out.insert(out.end(), cmds_.begin(), cmds_.end());
  }

 private:
  std::vector<DrawCommand> cmds_;
};

struct Scene {
  Engine engine;
  std::vector<Sprite> sprites;
  Sprite button;
  std::unique_ptr<UiSource> ui;

  Scene() {
    GameObject::Create("camera")->AddComponent<Camera>();
    const SpriteShape shapes[] = {SpriteShape::Rect,    SpriteShape::RoundedRect,
                                  SpriteShape::Ellipse, SpriteShape::Triangle,
                                  SpriteShape::Star,    SpriteShape::Heart};
    // The vector must be complete before the renderers below take addresses into it, since a later
    // push_back could move the sprites.
    for (int i = 0; i < 6; ++i) {
      Sprite s;
      s.name = fmt::format("s{}", i);
      s.shape = shapes[i];
      s.color = {0.3f + 0.1f * i, 0.8f - 0.1f * i, 0.5f, 1};
      sprites.push_back(s);
    }
    button.name = "button";
    button.shape = SpriteShape::RoundedRect;
    button.color = {0.95f, 0.7f, 0.2f, 1};
    button.outline = {0.2f, 0.1f, 0, 1};
    button.label = "Play";
    Lcg rng;
    for (int i = 0; i < 500; ++i) {
      auto* r = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
      r->set_sprite(&sprites[static_cast<size_t>(i) % sprites.size()]);
      r->transform()->set_position({rng.Range(-5, 5), rng.Range(-9, 9), 0});
      // Even sprites stay upright and draw no random number here, so adding a draw would shift
      // every value after it.
      r->transform()->set_eulerAngles({0, 0, i % 2 ? rng.Range(0, 360) : 0});
      float s = rng.Range(0.5f, 1.5f);
      r->transform()->set_localScale({s, s, 1});
      r->sortingOrder = i % 7;
      r->color = {1, 1, 1, i % 5 == 0 ? 0.6f : 1.0f};
    }
    ui = std::make_unique<UiSource>(&button);
    // The list gets a raw pointer, and the scene keeps ownership through ui.
    DrawList::Get().Register(ui.get());
  }
};

void BM_RasterizeFrame(benchmark::State& state) {
  Scene scene;
  // Built once outside the loop, so the timing covers the clear and the drawing alone.
  std::vector<DrawCommand> cmds = DrawList::Get().Build();
  RgbaImage image(540, 960);
  Rasterizer r(image);
  for (auto _ : state) {
    r.Clear({0.2f, 0.2f, 0.25f, 1});
    r.Draw(cmds);
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.counters["commands"] = static_cast<double>(cmds.size());
}
BENCHMARK(BM_RasterizeFrame)->Unit(benchmark::kMillisecond);

void BM_BuildDrawList(benchmark::State& state) {
  Scene scene;
  std::vector<DrawCommand> cmds;
  for (auto _ : state) {
    DrawList::Get().Build(cmds);
    benchmark::DoNotOptimize(cmds.data());
  }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);

// The clear of a 1080 x 1920 picture beside a plain fill of the same bytes: they should cost
// about the same.
void BM_Clear1080p(benchmark::State& state) {
  RgbaImage image(1080, 1920);
  Rasterizer r(image);
  for (auto _ : state) {
    r.Clear({0.2f, 0.2f, 0.25f, 1});
    benchmark::DoNotOptimize(image.pixels.data());
    // Forces the writes out to memory, so a clear that the next pass overwrites cannot be dropped
    // as dead.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Clear1080p)->Unit(benchmark::kMicrosecond);

void BM_Memset1080p(benchmark::State& state) {
  RgbaImage image(1080, 1920);
  for (auto _ : state) {
    // Passing size() as the byte count relies on pixels holding one-byte elements.
    std::memset(image.pixels.data(), 0x40, image.pixels.size());
    benchmark::DoNotOptimize(image.pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Memset1080p)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
